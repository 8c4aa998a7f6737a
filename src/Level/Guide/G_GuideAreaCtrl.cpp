/*
 * Each frame in its range of guide steps, the area tests the local player's distance and turns the
 * result into showing, cycling or closing a hint. IsActive carries the state between frames:
 * ShowWords runs only while it is false, and the panel is closed only while it is true. Working
 * comes first in OnFrame because the later code indexes and divides by the size of a hint list
 * that must not be empty.
 */
#include "Level/Guide/G_GuideAreaCtrl.h"

#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Guide/G_GuideMgr.h"
#include "UI/Hud/Panel_TextInfo.h"
#include "UI/Hud/UI_Level.h"

namespace {

/// The information line's own close timer, which an earlier self-closing hint may have left running.
constexpr const char* kPanelCloseTimer = "CloseDelay";

}  // namespace

void G_GuideAreaCtrl::Describe(Schema<G_GuideAreaCtrl>& schema) {
    schema.Field("ChackRadius", &G_GuideAreaCtrl::ChackRadius);
    schema.Field("CenterTran", &G_GuideAreaCtrl::CenterTran);
    schema.Field("ActiveIdx", &G_GuideAreaCtrl::ActiveIdx);
    schema.Field("DisplayWords", &G_GuideAreaCtrl::DisplayWords);
    schema.Field("KeyMouseWords", &G_GuideAreaCtrl::KeyMouseWords);
    schema.Field("LoopWords", &G_GuideAreaCtrl::LoopWords);
    schema.Field("DisplayTime", &G_GuideAreaCtrl::DisplayTime);
    schema.Field("CurrentDisplayIdx", &G_GuideAreaCtrl::CurrentDisplayIdx);
    schema.Field("IsTirggerStep", &G_GuideAreaCtrl::IsTirggerStep);
    schema.Field("RelateStep", &G_GuideAreaCtrl::RelateStep);
}

G_GuideAreaCtrl::G_GuideAreaCtrl() = default;
G_GuideAreaCtrl::~G_GuideAreaCtrl() = default;

float G_GuideAreaCtrl::CircleRadius() const {
    return ChackRadius;
}

Vector3 G_GuideAreaCtrl::CircleCentre() const {
    return CenterTran ? CenterTran->Position() : Owner().Position();
}

void G_GuideAreaCtrl::OnFirstFrame() {
    if (const Ref<Object> tagged = Scene::FindWithTag("LevelMgr")) pLvMgr = tagged->GetComponent<G_LevelMgr>();
    IsActive = false;
}

void G_GuideAreaCtrl::OnFrame() {
    // PlayerInside and InfoPanel use the level manager and the player's state without testing
    // them, so this line has to stay ahead of both.
    if (!pLvMgr || !pLvMgr->pGuideMgr || !pLvMgr->MainPlayerState) return;
    G_GuideMgr& guide = *pLvMgr->pGuideMgr;
    if (!Working(guide.GuideStep)) return;
    const Ref<Panel_TextInfo> panel = InfoPanel();
    if (PlayerInside()) {
        if (!IsActive) {
            if (panel) ShowWords(*panel);
            IsActive = true;
        } else if (LoopWords && (!panel || !panel->IsOpen())) {
            // The timed hint has closed, so the next one is chosen and clearing IsActive lets the
            // following frame show it. With three hints, index 2 gives (2 + 1) % 3 = 0, the first
            // again.
            CurrentDisplayIdx = (CurrentDisplayIdx + 1) % static_cast<int>(Words().size());
            IsActive = false;
        }
        // This doesn't depend on the panel, so the step moves on even without a HUD. IsTirgger is
        // not cleared on leaving, so coming back does not set the step again.
        if (IsTirggerStep && !IsTirgger) {
            guide.GuideStep = RelateStep;
            IsTirgger = true;
        }
    } else if (IsActive) {
        IsActive = false;
        if (panel) panel->PanelClose(false);
    }
}

// Both lists share CurrentDisplayIdx though their lengths may differ, which is why ShowWords
// checks the index against the list chosen here.
const std::vector<std::string>& G_GuideAreaCtrl::Words() const {
    const bool keyMouse = TAVO_Data::Data_Build::Instance().CheakControl(TAVO_Data::BuildControl::KeyMouse);
    return keyMouse && !KeyMouseWords.empty() ? KeyMouseWords : DisplayWords;
}

// Both ends count: with ActiveIdx (2, 4) the area works in steps 2, 3 and 4.
bool G_GuideAreaCtrl::Working(int step) const {
    return ActiveIdx.x <= step && step <= ActiveIdx.y && !Words().empty();
}

bool G_GuideAreaCtrl::PlayerInside() const {
    const Vector3 player = pLvMgr->MainPlayerState->Owner().Position();
    return Distance(player, Owner().Position()) <= ChackRadius;
}

void G_GuideAreaCtrl::ShowWords(Panel_TextInfo& panel) {
    // An index written out of range in the scene starts the round from the first hint.
    const std::vector<std::string>& hints = Words();
    if (CurrentDisplayIdx < 0 || CurrentDisplayIdx >= static_cast<int>(hints.size())) CurrentDisplayIdx = 0;
    const std::string& words = hints[static_cast<size_t>(CurrentDisplayIdx)];
    if (LoopWords) {
        panel.PanelShow(words, DisplayTime);
    } else {
        // A hint that stays must not be closed by the timer of a cycling one shown just before it.
        panel.StopRoutine(kPanelCloseTimer);
        panel.PanelShow(words);
    }
}

Ref<Panel_TextInfo> G_GuideAreaCtrl::InfoPanel() const {
    const Ref<UI_Level> hud = pLvMgr->UILevel();
    return hud ? hud->panelTextInfo : Ref<Panel_TextInfo>();
}
