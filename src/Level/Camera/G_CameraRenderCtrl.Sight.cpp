#include "Level/Camera/G_CameraRenderCtrl.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Fighters/G_CharacterState.h"
#include "Fighters/G_HeadDisplaySight.h"
#include "Level/G_LevelMgr.h"

namespace {

constexpr const char* kAreaLightMark = "_AreaLightMark";
/// No camera draws this layer. Moving a fighter's drawn parts onto it for a pass, rather than switching their
/// renderers off, keeps the order of the renderers, on which the merges of small meshes that are found again rely.
constexpr int kUndrawnLayer = 31;

}  // namespace

bool G_CameraRenderCtrl::ShowsEverything() const {
    return !ViewLight || RenderPlayerOnMapView || (CombineFinal && CombineFinal->GetFloat(kAreaLightMark) > 0);
}

bool G_CameraRenderCtrl::OutOfSight(Object& fighter) const {
    if (ShowsEverything()) return false;
    // The head display asks late in the frame and the scene pass again before it draws; nothing moves between.
    if (sightFrame_ != Time::Frame()) {
        sightThisFrame_.clear();
        sightFrame_ = Time::Frame();
    }
    for (const auto& [asked, hidden] : sightThisFrame_) {
        if (asked.Get() == &fighter) return hidden;
    }
    const bool hidden = G_HeadDisplaySight::SightBlocked(ViewLight->Owner().Position(), fighter.Position());
    sightThisFrame_.emplace_back(fighter, hidden);
    return hidden;
}

void G_CameraRenderCtrl::HideFightersOutOfSight() {
    if (!pLvMgr || ShowsEverything()) return;
    const auto hide = [this](const Ref<G_CharacterState>& fighter) {
        if (!fighter || !OutOfSight(fighter->Owner())) return;
        for (const Ref<Renderer>& renderer : fighter->Owner().GetComponentsInTree<Renderer>()) {
            Object& part = renderer->Owner();
            if (part.Layer() == kUndrawnLayer) continue;  // a second renderer on one object
            hiddenParts_.emplace_back(part, part.Layer());
            part.SetLayer(kUndrawnLayer);
        }
    };
    for (const Ref<G_CharacterState>& bot : pLvMgr->AIPlayers) hide(bot);
    for (const Ref<G_CharacterState>& boss : pLvMgr->list_boss) hide(boss);
}

void G_CameraRenderCtrl::ShowHiddenFighters() {
    for (const auto& [part, layer] : hiddenParts_) {
        if (part) part->SetLayer(layer);
    }
    hiddenParts_.clear();
}
