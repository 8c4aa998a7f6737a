/*
 * Shows a fighter's state in the level: head display, ground markers, fire line, model visibility
 * and short effects. The set-up methods look up child objects or instantiate templates and keep
 * references, and the later methods mostly skip a reference that is empty. Health and armour
 * updates turn amounts into a fill from 0 to 1, which goes to the head bars and, for the local
 * player, to the level HUD as well. Model changes store the wanted value first and leave it to a
 * routine that waits for the model.
 */
#include "Fighters/G_CharacterState.h"

#include "Data/Settings/Data_Art.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Template.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/TextMesh.h"
#include "Fighters/Companions/G_CharRenderer.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Bomb.h"
#include "UI/Hud/UI_Level.h"
#include "UI/Map/PlayerHP_Chance_Pool.h"

using namespace TAVO_Data;

namespace {

constexpr const char* kHeadDisplay = "Player/UI_Player_Show";
constexpr const char* kBombMarker = "Player/PlayerBomb";
constexpr const char* kBallon = "Player/PlayerBallon";
constexpr const char* kToLife = "Player/PlayerToLife";
constexpr Vector3 kHeadHeight{0, 3.3f, 0};
/// Where the cool-down bar goes while the armour bar is shown.
constexpr Vector3 kCdAboveArmor{0, 0.794f, -0.37f};
constexpr Color kFireLineColor = Color::FromBytes(255, 80, 80, 120);
constexpr float kFireLineWidth = 0.08f;
// Lowering moves the model 100 units down under its parent; the fighter's own position is
// untouched.
constexpr float kModelDown = -100;
constexpr float kAimReach = 2;
constexpr float kToLifeSeconds = 0.5f;

// Accepts an empty reference and calls the object only when its state really changes.
void SetActive(const Ref<Object>& object, bool active) {
    if (object && object->IsActive() != active) object->SetActive(active);
}

bool IsActive(const Ref<Object>& object) {
    return object && object->IsActive();
}

}  // namespace

// Set-up

void G_CharacterState::HUD_Init() {
    obj_shadow = Owner().Find("Shadow");
    obj_lifePos = Owner().Find("LifePos");
    obj_aimShow = Owner().Find("Aim");
    if (obj_aimShow) tf_aimShow = obj_aimShow->Find("Mesh");
    const auto head = Assets::LoadNow<Template>(kHeadDisplay);
    // Without the template the head references stay empty, and the HUD methods below then change
    // nothing on the head.
    if (!head) return;
    tf_hpShow = head->Instantiate(&Owner());
    tf_hpShow->ResetLocalPose();
    tf_hpShow->SetLocalPosition(kHeadHeight);
    if (const Ref<Object> name = tf_hpShow->Find("Name")) hudName = name->GetComponent<TextMesh>();
    if (const Ref<Object> shade = tf_hpShow->Find("Name/Shade")) hudNameShade = shade->GetComponent<TextMesh>();
    // Clears whatever text the template carries until HUD_SetPlayerName supplies the name.
    SetHeadName("");
    hudHp = tf_hpShow->Find("HP");
    hudHpBar = tf_hpShow->Find("HP/Bar");
    tf_armorShow = tf_hpShow->Find("Armor");
    hudArmorBar = tf_hpShow->Find("Armor/Bar");
    // The armour bar's original place is kept because the cool-down bar moves there when no armour
    // is shown.
    if (tf_armorShow) armorShowPos = tf_armorShow->LocalPosition();
    obj_hpShowCD = tf_hpShow->Find("WeaponCD");
    hudCdPos = tf_hpShow->Find("WeaponCD/Pos");
    if (hudCdPos) hudCdShake = hudCdPos->GetComponent<Animation>();
    hudCdBar = tf_hpShow->Find("WeaponCD/Pos/Bar");
    // Applies the visibility last asked for, which HUD_Show may have stored before the display
    // existed.
    tf_hpShow->SetActive(hudShow);
}

void G_CharacterState::FireLineAndBombShow_Init() {
    // The line and the bomb marker have separate guards, so a repeated call does not add a second
    // line but can still create a marker whose template failed to load earlier.
    if (!fireLine) {
        fireLine = Owner().AddComponent<LineRenderer>();
        if (const auto material = Data_Art::Instance().mat_fireLine) fireLine->SetSharedMaterial(material);
        fireLine->GetMaterial().SetColor("_Color", kFireLineColor);
        fireLine->SetCastShadows(false);
        fireLine->SetReceiveShadows(false);
        fireLine->SetWidth(kFireLineWidth, kFireLineWidth);
        // Two points, the start and the end, which FireLineShow fills in.
        fireLine->SetPositionCount(2);
        fireLine->SetEnabled(false);
    }
    if (isBombShowInit) return;
    if (const auto marker = Assets::LoadNow<Template>(kBombMarker)) {
        bombShow = marker->Instantiate(&Owner());
        bombShow->ResetLocalPose();
        bombShow->SetActive(false);
        isBombShowInit = true;
    }
}

void G_CharacterState::HUD_SetPlayerName() {
    // Shown as written: the head's text reads no tags.
    SetHeadName(CharId < kBossCharId ? PlayerName : "");
}

void G_CharacterState::SetHeadName(const std::string& name) {
    if (hudName) hudName->SetText(name);
    if (hudNameShade) hudNameShade->SetText(name);
}

void G_CharacterState::Move_Awake() {
    // Takes the agent's configured speed as the base; without an agent MoveSpeedBase keeps its
    // value.
    if (CurrentNavAgent) MoveSpeedBase = CurrentNavAgent->Speed();
}

// The head display

void G_CharacterState::HUD_Show(HUDShowType type, bool show) {
    switch (type) {
        case HUDShowType::all:
            // Only the whole display's visibility is remembered; the parts are switched directly.
            hudShow = show;
            SetActive(tf_hpShow, show);
            break;
        case HUDShowType::name:
            if (hudName) SetActive(&hudName->Owner(), show);
            break;
        case HUDShowType::hp:
            SetActive(hudHp, show);
            break;
        case HUDShowType::armor:
            SetActive(tf_armorShow, show);
            break;
        case HUDShowType::wCd:
            SetActive(obj_hpShowCD, show);
            break;
    }
}

void G_CharacterState::HUD_SetHP(float f) {
    // The bar disappears at zero; above it, the fill is the bar's horizontal scale, so 0.5 is half
    // its full width.
    SetActive(hudHp, f > 0);
    if (hudHpBar) hudHpBar->SetLocalScale(Vector3(f, 1, 1));
}

void G_CharacterState::HUD_SetArmor(float f) {
    SetActive(tf_armorShow, f > 0);
    // The cool-down bar makes room for the armour bar and takes over its place once the armour is
    // gone.
    if (IsActive(obj_hpShowCD)) obj_hpShowCD->SetLocalPosition(f > 0 ? kCdAboveArmor : armorShowPos);
    if (f > 0 && hudArmorBar) hudArmorBar->SetLocalScale(Vector3(f, 1, 1));
}

void G_CharacterState::HUD_SetWeaponCD(float f) {
    // The bar runs opposite to f: 0 gives a full bar, 0.25 three quarters and 1 an empty one.
    // Values outside 0 to 1 are clamped.
    if (IsActive(obj_hpShowCD) && hudCdBar) hudCdBar->SetLocalScale(Vector3(Clamp01(1 - f), 1, 1));
}

void G_CharacterState::HUD_SetWeaponShark() {
    if (Identity != NetIdentity::owner || !IsActive(tf_hpShow) || !IsActive(obj_hpShowCD)) return;
    // A shake already playing is left to finish, so repeated calls do not restart it.
    if (hudCdShake && !hudCdShake->IsPlaying()) hudCdShake->Play();
}

void G_CharacterState::HUD_HPChance(int amount, bool isAtk, bool isArmor) {
    // No number pops up over a fighter whose model is hidden.
    if (modelShow) PlayerHP_Chance_Pool::Instance().HPChance_ShowOne(&Owner(), amount, isAtk, isArmor);
}

void G_CharacterState::UpdateHPShow() {
    // HP 150 of 200 gives 0.75. An HPMax of 0 gives an empty bar instead of a division by zero.
    const float fill = HPMax > 0 ? Clamp(static_cast<float>(HP) / HPMax, 0, 1) : 0;
    HUD_SetHP(fill);
    // Everyone's head bar is updated above; the level HUD below belongs to the local player alone.
    if (Identity != NetIdentity::owner) return;
    if (const Ref<UI_Level> ui = mLvMgr ? mLvMgr->UILevel() : Ref<UI_Level>()) ui->MyInfo_SetHP(fill);
    if (mPack) mPack->UI_ResetBloodNum();
}

void G_CharacterState::UpdateArmorShow() {
    if (mPack && mPack->armor) {
        // Armor on the fighter is the leading value and the worn item copies it. At zero or less
        // the item is told to destroy itself before the HUD's armour count is refreshed.
        mPack->armor->amount = Armor;
        if (Armor <= 0) mPack->armor->ToDestory();
        mPack->UI_ResetArmorNum();
    }
    const float fill = ArmorMax > 0 ? Clamp(static_cast<float>(Armor) / ArmorMax, 0, 1) : 0;
    HUD_SetArmor(fill);
    if (Identity != NetIdentity::owner) return;
    if (const Ref<UI_Level> ui = mLvMgr ? mLvMgr->UILevel() : Ref<UI_Level>()) ui->MyInfo_SetArmor(fill);
}

void G_CharacterState::UI_ResetRollShow() {
    // A rollCD of zero or less is refused because the next step divides by it; 1 left of 4 passes
    // on 0.25.
    if (Identity != NetIdentity::owner || rollCD <= 0) return;
    if (const Ref<UI_Level> ui = mLvMgr->UILevel()) ui->Roll_Update(Clamp01(rollCDNow / rollCD));
}

// Markers

void G_CharacterState::Shadow_Show(bool show) {
    SetActive(obj_shadow, show);
}

void G_CharacterState::LifePos_Show(bool show) {
    if (Identity == NetIdentity::owner) SetActive(obj_lifePos, show);
}

void G_CharacterState::Aim_Show(bool show) {
    if (Identity != NetIdentity::owner) return;
    SetActive(obj_aimShow, show);
    // The aim starts centred and unrotated each time it is shown. This must follow the activation,
    // since Aim_Show_Num ignores a hidden aim.
    if (show) Aim_Show_Num(0, 0);
}

void G_CharacterState::Aim_Show_Num(float ro, float num) {
    if (Identity != NetIdentity::owner || !IsActive(obj_aimShow)) return;
    obj_aimShow->SetLocalRotation(Euler(0, ro, 0));
    // The parent turns to the direction and the mesh slides along its forward axis: num 0.5 puts
    // it 1 unit out, and anything from 1 up stays at 2.
    if (tf_aimShow) tf_aimShow->SetLocalPosition(Vector3(0, 0, kAimReach * Clamp01(num)));
}

void G_CharacterState::FireLineShow(bool show, float range) {
    if (!fireLine) return;
    fireLine->SetEnabled(show);
    if (!show) return;
    const Ref<Object> anchor = mModel->GetWeaponParent();
    // The line starts at the weapon's anchor, or at the fighter's position if the model has none.
    const Vector3 start = anchor ? anchor->Position() : Owner().Position();
    fireLine->SetPosition(0, start);
    fireLine->SetPosition(1, start + CurrentAim * range);
}

void G_CharacterState::BombShow(bool show, Ref<G_Item_Bomb> bomb) {
    SetActive(bombShow, show);
    if (!show || !bomb || !bombShow) return;
    // The radius is doubled into a diameter: a bombRadius of 3 gives a scale of 6.
    if (const Ref<Object> size = bombShow->Find("Size")) size->SetLocalScale(2 * bomb->bomb.bombRadius);
    // A local position, because the marker is a child of the fighter.
    bombShow->SetLocalPosition(GetBombLocalPos(bomb->bomb));
}

// The model

void G_CharacterState::SetModeUp(bool up) {
    // The height is stored before the routine starts, and the routine reads it only after its
    // wait, so the latest request decides where the model ends up.
    modelY = up ? 0 : kModelDown;
    RestartRoutine("ModelUpDelay", ModelUpDelay());
}

Routine G_CharacterState::ModelUpDelay() {
    if (!mModel->modelIsInit || !mModel->tf_model) {
        co_await Until([this] { return mModel->modelIsInit && mModel->tf_model; });
    }
    mModel->tf_model->SetLocalPosition(Vector3(0, modelY, 0));
}

void G_CharacterState::SetModeShow1(bool show) {
    // Calls before IsInit are dropped, not remembered. A request for the current state does
    // nothing.
    if (!IsInit || modelShow == show) return;
    modelShow = show;
    RestartRoutine("ModelShowDelay", ModelShowDelay());
}

Routine G_CharacterState::ModelShowDelay() {
    if (!mModel->modelIsInit) co_await Until([this] { return mModel->modelIsInit; });
    // Uses modelShow as it stands after the wait, not as it was when the routine began.
    if (const Ref<G_CharRenderer> renderer = mModel->Model_Renderer())
        G_CharacterModel::ShowRenderers(*renderer, modelShow);
}

// Balloon, respawn effect and debugging

void G_CharacterState::Ballon_CreateAndShow() {
    // Removes the previous balloon first, so the fighter holds at most one. The new one is placed
    // at the fighter's current position and not made its child.
    Ballon_Destroy();
    ballonIsUp = false;
    if (const auto ballon = Assets::LoadNow<Template>(kBallon)) {
        obj_ballon = ballon->Instantiate(Owner().Position(), Quaternion());
    }
}

void G_CharacterState::Ballon_Destroy() {
    if (obj_ballon) obj_ballon->Destroy();
    // Clearing the reference makes a second call harmless.
    obj_ballon = {};
}

void G_CharacterState::Owner_Debug(const std::string& text) const {
    // The text is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    if (Identity == NetIdentity::owner) Log::Error("{}", text);
}

void G_CharacterState::ToLife_Show() {
    if (!obj_toLife) {
        const auto effect = Assets::LoadNow<Template>(kToLife);
        // After a failed load obj_toLife stays empty, so the next call tries again; once created,
        // the effect is reused.
        if (!effect) return;
        obj_toLife = effect->Instantiate(&Owner());
        obj_toLife->ResetLocalPose();
        ani_tolife = obj_toLife->GetComponent<Animation>();
    }
    obj_toLife->SetActive(true);
    if (ani_tolife) ani_tolife->Play();
    // Restarting the delay counts the half second from the latest call, so an earlier call does
    // not hide the effect too soon.
    RestartRoutine("ToLife_ShowDelay", ToLife_ShowDelay());
}

Routine G_CharacterState::ToLife_ShowDelay() {
    co_await Seconds(kToLifeSeconds);
    SetActive(obj_toLife, false);
}
