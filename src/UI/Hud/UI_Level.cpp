/*
 * Registers the HUD's fields and handlers by name and sets the screen up once on creation.
 * OnCreate first finds the level manager, whose scene decides which panels and labels are
 * prepared. The set-up steps then look up child widgets and store the references that later pushes
 * write to, and raise bloodIsInit, poisonInit and mapIsInit when those parts can be used. The last
 * layout step goes through UI_Show, which reads two of these flags, so it has to follow the steps
 * that set them.
 */
#include "UI/Hud/UI_Level.h"

#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "UI/Framework/UI_Button.h"
#include "UI/Framework/UI_Input_DirFree.h"
#include "UI/Framework/UI_Scaler.h"
#include "UI/Framework/UI_TouchOn.h"
#include "UI/Hud/Panel_EndVS.h"
#include "UI/Hud/Panel_GameOver.h"
#include "UI/Hud/Panel_LifeBuy.h"
#include "UI/Hud/Panel_LifePos.h"
#include "UI/Hud/Panel_MyDeadShow.h"
#include "UI/Hud/Panel_TextInfo.h"
#include "UI/Map/Panel_Map.h"
#include "UI/Sound/SoundManager.h"

using namespace TAVO_Data;

// Each member is registered under a text name. The compiler checks the member pointer but not the
// text, so a renamed member needs its string considered separately. References such as img_roll,
// txt_blood and tf_poisonPos are not listed, because the set-up steps find them below registered
// objects.
void UI_Level::Describe(Schema<UI_Level>& schema) {
    schema.Field("color_numColor", &UI_Level::color_numColor);
    schema.Field("hex_numColor", &UI_Level::hex_numColor);
    schema.Field("obj_input", &UI_Level::obj_input);
    schema.Field("obj_main", &UI_Level::obj_main);
    schema.Field("obj_control", &UI_Level::obj_control);
    schema.Field("obj_wParent", &UI_Level::obj_wParent);
    schema.Field("panelGameOver", &UI_Level::panelGameOver);
    schema.Field("panelMyDeadShow", &UI_Level::panelMyDeadShow);
    schema.Field("panelLifeBuy", &UI_Level::panelLifeBuy);
    schema.Field("panelLifePos", &UI_Level::panelLifePos);
    schema.Field("panelTextInfo", &UI_Level::panelTextInfo);
    schema.Field("panelEndVS", &UI_Level::panelEndVS);
    schema.Field("panelMap", &UI_Level::panelMap);
    schema.Field("rect_btnMap", &UI_Level::rect_btnMap);
    schema.Field("tf_myInfo", &UI_Level::tf_myInfo);
    schema.Field("txt_rank", &UI_Level::txt_rank);
    schema.Field("txt_myKill", &UI_Level::txt_myKill);
    schema.Field("txt_net", &UI_Level::txt_net);
    schema.Field("obj_kill", &UI_Level::obj_kill);
    schema.Field("tf_wait", &UI_Level::tf_wait);
    schema.Field("waitString", &UI_Level::waitString);
    schema.Field("dirMove", &UI_Level::dirMove);
    schema.Field("dirAim", &UI_Level::dirAim);
    schema.Field("obj_btnJump", &UI_Level::obj_btnJump);
    schema.Field("obj_btnJumpQuick", &UI_Level::obj_btnJumpQuick);
    schema.Field("obj_live", &UI_Level::obj_live);
    schema.Field("obj_btnRoll", &UI_Level::obj_btnRoll);
    schema.Field("obj_btnWReload", &UI_Level::obj_btnWReload);
    schema.Field("ui_aimNo", &UI_Level::ui_aimNo);
    schema.Field("tf_listWeapon", &UI_Level::tf_listWeapon);
    schema.Field("tf_bomb", &UI_Level::tf_bomb);
    schema.Field("obj_bullet", &UI_Level::obj_bullet);
    schema.Field("tf_armor", &UI_Level::tf_armor);
    schema.Field("tf_blood", &UI_Level::tf_blood);
    schema.Field("btn_blood", &UI_Level::btn_blood);
    schema.Field("obj_poison", &UI_Level::obj_poison);

    // These names belong to handlers rather than fields. Blood_UseStart and Blood_UseEnd are a
    // pair for press and release, and both take a bool, unlike the others.
    schema.Handler("Btn_Jump", &UI_Level::Btn_Jump);
    schema.Handler("Btn_JumpQuick", &UI_Level::Btn_JumpQuick);
    schema.Handler("Btn_Roll", &UI_Level::Btn_Roll);
    schema.Handler("Tg_WeaponActiveChance", &UI_Level::Tg_WeaponActiveChance);
    schema.Handler("Btn_WeaponChance", &UI_Level::Btn_WeaponChance);
    schema.Handler("Btn_WReload", &UI_Level::Btn_WReload);
    schema.Handler("Btn_PickArmor", &UI_Level::Btn_PickArmor);
    schema.Handler("Blood_UseStart", &UI_Level::Blood_UseStart);
    schema.Handler("Blood_UseEnd", &UI_Level::Blood_UseEnd);
    schema.Handler("Btn_MapToBig", &UI_Level::Btn_MapToBig);
    schema.Handler("Btn_ToLife", &UI_Level::Btn_ToLife);
}

void UI_Level::OnCreate() {
    // The manager must be found before the steps below: Main_Init and Wait_Init ask for its scene,
    // and the panels for buying a life and respawning receive the reference. If no object has the
    // tag, mLvMgr stays empty and both scene tests give false.
    if (const Ref<Object> levelObject = Scene::FindWithTag("LevelMgr"))
        mLvMgr = levelObject->GetComponent<G_LevelMgr>();
    scaler = GetComponent<UI_Scaler>();
    Main_Init();
    Wait_Init();
    Control_Init();
    Weapon_Init();
    Item_Init();
    Poison_Init();
    Map_Init();
    // This runs after Poison_Init and Map_Init because UI_Show skips the fog refresh and the map
    // modes while their flags are false.
    ShowStartState();
    SoundManager::Instance().SetBGMVolume(0);
}

bool UI_Level::InBattle() const {
    return mLvMgr && mLvMgr->scene == G_LevelMgr::SceneType::game;
}

bool UI_Level::InWaitingRoom() const {
    return mLvMgr && mLvMgr->scene == G_LevelMgr::SceneType::wait;
}

// The result is empty without a manager as well as without a fighter, so one check by the caller
// covers both.
Ref<G_CharacterState> UI_Level::LocalFighter() const {
    return mLvMgr ? mLvMgr->MainPlayerState : Ref<G_CharacterState>();
}

void UI_Level::Main_Init() {
    obj_input->SetActive(true);
    obj_main->SetActive(true);
    // These five panels are initialised in the battle scene alone, while the text info panel is
    // initialised in every scene.
    if (InBattle()) {
        panelGameOver->Init();
        panelMyDeadShow->Init({});
        panelLifeBuy->SetInit(mLvMgr);
        panelLifePos->SetInit(mLvMgr);
        panelEndVS->Init({});
    }
    panelTextInfo->Init({});
    isOver = realOver = false;
    // The bars start at full health and no armour, and hold these values until the first push.
    MyInfo_SetHP(1);
    MyInfo_SetArmor(0);
    // Names are players' own texts: tags in them are shown, not obeyed.
    tf_myInfo->Get<Label>("Name").richText = false;
    obj_kill->SetActive(false);
}

void UI_Level::Wait_Init() {
    const bool waiting = InWaitingRoom();
    tf_wait->SetActive(waiting);
    // Outside the waiting room the two label references stay empty, so they may be used only after
    // a check or in that scene.
    if (!waiting) return;
    txt_waitTime = &tf_wait->Get<Label>();
    txt_waitState = &tf_wait->Get<Label>("Text");
}

void UI_Level::Control_Init() {
    // The on-screen controls depend on the build settings, not on the scene or the fighter's
    // state.
    obj_control->SetActive(Data_Build::Instance().CheakControl(BuildControl::Touch));
    dirMove->SetMode(UI_Input_DirFree::Mode::free);
    dirAim->SetMode(UI_Input_DirFree::Mode::freeShow);
    obj_jumpQuickNo = obj_btnJumpQuick->Find("Delay");
    obj_jumpQuickNo->SetActive(false);
    obj_live->SetActive(false);
    img_roll = &obj_btnRoll->Get<Image>("Delay");
    Roll_Update(0);
}

void UI_Level::Weapon_Init() {
    // The loop starts at 1 because slot 0 offers no swap, which leaves weapon_canChanceObj[0]
    // empty.
    for (int slot = 1; slot < static_cast<int>(tf_listWeapon.size()); ++slot) {
        weapon_canChanceObj[slot] = tf_listWeapon[slot]->Find("Chance");
    }
    // weapon_showCanChance starts as true, so this call counts as a change and really hides the
    // markers. If it started as false, they would keep whatever visibility the screen was saved
    // with.
    Weapon_ShowCanChance(false, WeaponInfo{});
}

void UI_Level::Item_Init() {
    obj_bullet->SetActive(false);
    // Just the picture is hidden; the armour block itself is switched by ShowCombat.
    tf_armor->At("Image").SetActive(false);
    img_blood = &tf_blood->Get<Image>("Back/Bar");
    txt_blood = &tf_blood->Get<Label>("Text");
    // Raised last, because Blood_Num uses both references above as soon as it sees the flag.
    bloodIsInit = true;
}

void UI_Level::Poison_Init() {
    poisonCtrl = Scene::FindComponent<G_PoisonFogCtrl>();
    img_poison = obj_poison->GetComponent<Image>();
    txt_poisonTime = &obj_poison->Get<Label>("Text");
    tf_poisonPos = obj_poison->Find("Pos");
    obj_poison->SetActive(static_cast<bool>(poisonCtrl));
    // A level without a fog controller keeps this false, so OnLateFrame never starts a refresh and
    // the block remains hidden.
    poisonInit = static_cast<bool>(poisonCtrl);
}

void UI_Level::Map_Init() {
    // Without a map panel mapIsInit stays false, and the mode changes and the handover of the fog
    // circles are skipped.
    if (!panelMap) return;
    panelMap->Init(rect_btnMap, this);
    mapIsInit = true;
}

void UI_Level::ShowStartState() {
    // A screen without a level manager still gets a usable layout, with the combat controls shown.
    if (!mLvMgr) return UI_Show(CharState::battle);
    switch (mLvMgr->scene) {
        case G_LevelMgr::SceneType::wait:
            return UI_Show(CharState::wait);
        case G_LevelMgr::SceneType::game:
            // A battle begins in the plane, so the jump button is shown and the combat controls
            // are hidden until a later UI_Show call.
            return UI_Show(CharState::plane);
        default:
            return UI_Show(CharState::battle);
    }
}
