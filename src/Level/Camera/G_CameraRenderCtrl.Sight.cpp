#include "Level/Camera/G_CameraRenderCtrl.h"

#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

#include <algorithm>

namespace {

/// The composition counts a place as seen from this much of the view light on; darker is out of sight.
constexpr float kSeenFrom = 0.02f;

}  // namespace

bool G_CameraRenderCtrl::OutOfSight(const Object& fighter) const {
    const Vector3 screen = CurrentCam->WorldToScreenPoint(fighter.Position());
    const Vector2Int size = SceneViewRT->Size();
    if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(size.x) ||
        screen.y >= static_cast<float>(size.y)) {
        return false;  // off the screen it draws nothing either way
    }
    const Color lit = SceneViewRT->ReadPixel({static_cast<int>(screen.x), static_cast<int>(screen.y)});
    return std::max({lit.r, lit.g, lit.b}) < kSeenFrom;
}

void G_CameraRenderCtrl::HideFightersOutOfSight() {
    if (!pLvMgr || RenderPlayerOnMapView || !SceneViewRT) return;
    const auto hide = [this](const Ref<G_CharacterState>& fighter) {
        if (!fighter || !OutOfSight(fighter->Owner())) return;
        for (const Ref<Renderer>& renderer : fighter->Owner().GetComponentsInTree<Renderer>()) {
            if (!renderer->IsEnabled()) continue;
            renderer->SetEnabled(false);
            hiddenRenderers_.push_back(renderer);
        }
    };
    for (const Ref<G_CharacterState>& bot : pLvMgr->AIPlayers) hide(bot);
    for (const Ref<G_CharacterState>& boss : pLvMgr->list_boss) hide(boss);
}

void G_CameraRenderCtrl::ShowHiddenFighters() {
    for (const Ref<Renderer>& renderer : hiddenRenderers_) {
        if (renderer) renderer->SetEnabled(true);
    }
    hiddenRenderers_.clear();
}
