/*
 * Lays out the HUD for each state of the local fighter and runs the end of the battle. UI_Show
 * combines small helpers for the roots, map mode, panels, combat controls and jump buttons. The
 * dead, buy and over layouts hide the roots without setting the combat or jump controls, so every
 * layout that shows the roots again has to set both itself. ToGameOver works outside UI_Show: it
 * hides the roots at once and fills the result panel after a short delay, guarded by isOver.
 */
#include "UI/Hud/UI_Level.h"
#include "Engine/Widgets/Image.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "UI/Framework/UI_Input_DirFree.h"
#include "UI/Framework/UI_TouchOn.h"
#include "UI/Hud/Panel_GameOver.h"
#include "UI/Hud/Panel_LifeBuy.h"
#include "UI/Hud/Panel_LifePos.h"
#include "UI/Hud/Panel_MyDeadShow.h"
#include "UI/Hud/Panel_TextInfo.h"
#include "UI/Map/Panel_Map.h"

namespace {

constexpr float kOverDelaySeconds = 0.1f;
// The count is 0 when this is used, so any positive maximum gives the same empty bar.
constexpr float kDeadBloodMax = 1000;

template <class Panel>
void Close(const Ref<Panel>& panel, bool close) {
    if (close && panel) panel->PanelClose(false);
}

}  // namespace

void UI_Level::UI_Show(CharState state) {
    switch (state) {
        case CharState::wait:
        case CharState::battle:
            ShowRoots(true);
            MapToMini();
            ClosePanels({});
            ShowCombat(true);
            ShowJump(false, false);
            obj_live->SetActive(false);
            // Without a fog controller the battle layout leaves the block as Poison_Init set it,
            // which is hidden; the waiting room hides it in either case.
            if (poisonInit || state == CharState::wait) obj_poison->SetActive(state == CharState::battle);
            // A state can change after this frame's refresh of the timer: refresh it now, or it shows for a frame
            // without its seconds, or through the fog's opening wait.
            if (poisonInit && state == CharState::battle) Poison_Update();
            return;
        case CharState::plane:
        case CharState::jump:
            ShowRoots(true);
            MapToMini();
            ClosePanels({});
            ShowCombat(false);
            ShowJump(state == CharState::plane, state == CharState::jump);
            obj_live->SetActive(false);
            return;
        case CharState::dead:
            ShowRoots(false);
            MapToDead();
            // The panel about the killer is left alone here, so it stays open if it was already
            // showing; the other four close.
            ClosePanels({.killedYou = false});
            Dead_Clear();
            return;
        case CharState::buy:
            ShowRoots(false);
            MapToDead();
            ClosePanels({.lifeBuy = false, .info = false});
            return;
        case CharState::setPos:
            ShowRoots(true);
            MapToMini();
            ClosePanels({.respawn = false, .info = false});
            if (panelLifePos) panelLifePos->PanelShow();
            // The flags follow the member order of PanelsToClose, so this closes just the text
            // info panel, and does so after the respawn panel has been shown.
            ClosePanels({false, false, false, false, true});
            ShowCombat(false);
            ShowJump(false, false);
            obj_live->SetActive(true);
            return;
        case CharState::over:
            ShowRoots(false);
            MapToDead();
            ClosePanels({.result = false});
            return;
        default:
            return;
    }
}

void UI_Level::ShowRoots(bool show) {
    obj_input->SetActive(show);
    obj_main->SetActive(show);
}

void UI_Level::ShowCombat(bool show) {
    dirAim->Owner().SetActive(show);
    obj_btnRoll->SetActive(show);
    obj_wParent->SetActive(show);
    // The pack shows the reload button for the weapons that can reload.
    if (!show) obj_btnWReload->SetActive(false);
    tf_armor->SetActive(show);
    tf_blood->SetActive(show);
    // The cancel area is hidden whether combat is shown or not; it appears only through a separate
    // SetAimNoShow call.
    SetAimNoShow(false);
}

void UI_Level::ShowJump(bool jump, bool jumpQuick) {
    obj_btnJump->SetActive(jump);
    obj_btnJumpQuick->SetActive(jumpQuick);
}

void UI_Level::MapToMini() {
    // Only the dead mode is left for the small map. A big map the player has opened stays big when
    // the state changes, for example from jump to battle.
    if (mapIsInit && panelMap->CurrentMode() == Panel_Map::Mode::dead) panelMap->ShowMode(Panel_Map::Mode::mini);
}

void UI_Level::MapToDead() {
    if (mapIsInit) panelMap->ShowMode(Panel_Map::Mode::dead);
}

void UI_Level::ClosePanels(PanelsToClose panels) {
    Close(panelGameOver, panels.result);
    Close(panelMyDeadShow, panels.killedYou);
    Close(panelLifeBuy, panels.lifeBuy);
    Close(panelLifePos, panels.respawn);
    Close(panelTextInfo, panels.info);
}

void UI_Level::Dead_Clear() {
    // A held aim is dropped without an aimed shot.
    for (const Ref<UI_Input_DirFree>& stick : {dirMove, dirAim}) {
        stick->IsActive(false);
        stick->IsActive(true);
    }
    // Slot 0 stays visible after death, while the other weapon slots and the throwable stay hidden
    // until their reset calls show them again.
    tf_listWeapon[0]->SetActive(true);
    for (size_t slot = 1; slot < tf_listWeapon.size(); ++slot) tf_listWeapon[slot]->SetActive(false);
    tf_bomb->SetActive(false);
    obj_btnWReload->SetActive(false);
    for (const auto& [id, entry] : tf_dicBullet) {
        if (entry) entry->Destroy();
    }
    // The destroyed entries must leave the map too. Otherwise the next Bullet_Add with the same id
    // would find the old key and update it instead of creating a new entry.
    tf_dicBullet.clear();
    Armor_Num(0);
    Blood_Num(0, kDeadBloodMax);
}

void UI_Level::SetAimNoShow(bool show) {
    if (ui_aimNo) ui_aimNo->Owner().SetActive(show);
}

void UI_Level::ToGameOver(int rank) {
    // isOver is set further down before the routine starts, so a second call during the delay
    // stops here and cannot start a second result.
    if (!InBattle() || isOver) return;
    if (mLvMgr->IsNet()) N_NetworkCtrl::Instance().Close();
    ShowRoots(false);
    MapToDead();
    isOver = true;
    realOver = false;
    StartRoutine(GameOverDelay(rank));
}

// The rank is taken by value, so the routine has its own copy after the wait.
Routine UI_Level::GameOverDelay(int rank) {
    co_await Seconds(kOverDelaySeconds);
    realOver = true;
    // The fighter is looked up after the delay, not when the battle ended. realOver is already
    // true while the panel fills, and it becomes true even if there is no panel.
    if (panelGameOver) panelGameOver->ToGameOver(LocalFighter(), rank);
}
