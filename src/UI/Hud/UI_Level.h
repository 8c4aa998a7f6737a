#pragma once

// The battle HUD of the waiting room, the battle and the guide level. It keeps no game state: the level manager, the
// local fighter and its pack push values into it, and its handlers call back into the local fighter. Pushing a value
// costs a label or image change, which the canvas redraws in the next frame; icons arrive a frame or more later.
// Late in every frame it refreshes the poison timer and arrow, and hands the fog's circles to the map.
//
// Where it bites: the operations trust the screen's content. A slot index beyond the slots is ignored, but a HUD
// whose template lacks a named child throws from the call that needs it.

#include "Data/Tables/ItemRecords.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

template <class T>
class Schema;
struct Sprite;
class Image;
class Label;
class WidgetRect;
class G_LevelMgr;
class G_PoisonFogCtrl;
class G_CharacterState;
class UI_Scaler;
class UI_Button;
class UI_Input_DirFree;
class UI_TouchOn;
class Panel_Map;
class Panel_GameOver;
class Panel_MyDeadShow;
class Panel_LifeBuy;
class Panel_LifePos;
class Panel_TextInfo;
class Panel_EndVS;
enum class CharState;

class UI_Level : public Component {
public:
    /// How a count is coloured: full, in between, or empty.
    enum class NumColor { max = 0, normal = 1, zero = 2 };

    static void Describe(Schema<UI_Level>& schema);

    // Set-up and state

    /// Lays the HUD out for a state of the local fighter; values past over do nothing.
    void UI_Show(CharState state);
    /// The end of the battle for the local player; only the first call in a battle scene counts.
    void ToGameOver(int rank);
    /// The area that cancels an aimed shot or throw.
    void SetAimNoShow(bool show);

    // The local player's own information and the counters

    void MyInfo_SetHP(float fill);
    void MyInfo_SetArmor(float fill);
    /// The name is shown as written. A char id below 0 leaves its avatar empty.
    void MyInfo_SetName(const std::string& name, const std::array<int, 3>& charIds);
    /// Marks a team character as lost.
    void MyInfo_KillChar(int index);
    void Player_SetNum(int now, int max);
    void MyKill_SetNum(int num);
    void Net_SetNum(int num);

    // Waiting room

    void Wait_SetState(bool toGame);
    void Wait_SetTime(float seconds);

    // Movement buttons

    void Roll_Update(float fill);
    void JumpQuick_BtnNoActive();

    // Weapon slots (0 to 2) and the throwable slot

    void Weapon_Reset(int index, const TAVO_Data::WeaponInfo& weapon);
    /// `colour` is a NumColor.
    void Weapon_Update(int index, const std::string& now, const std::string& have, int colour);
    void Weapon_ShowDelay(int index, bool show);
    void Weapon_UpdateDelay(int index, float fill);
    /// Offers the weapon at the player's feet in place of slot 1 or 2.
    void Weapon_ShowCanChance(bool show, const TAVO_Data::WeaponInfo& weapon);
    /// Highlights a weapon slot, or the throwable slot for 3.
    void Weapon_ActiveChance(int index);
    void WReload_Show(bool show);
    void WReload_Update(float fill);
    void Bomb_Reset(const TAVO_Data::BombInfo& bomb);
    void Bomb_Update(int count, int colour);
    void Bomb_UpdateDelay(float fill);

    // Ammunition, armour and healing

    /// The first call for a bullet id adds its entry.
    void Bullet_Add(const TAVO_Data::BulletInfo& bullet, int count, int colour);
    /// Ignored for a bullet id without an entry.
    void Bullet_Update(int id, int count, int colour);
    void Armor_Reset(const TAVO_Data::ArmorInfo& armor);
    void Armor_Num(int num);
    void Blood_Num(float count, float max);
    /// Disabling while pressed releases the button without an event.
    void Blood_SetActive(bool active);
    /// False: the button only shows released. True (its release): the healing stops.
    void Blood_UseEnd(bool byUI);

    // Kill feed

    /// Names are shown as written. A killer of " " is a death without one.
    void Player_KillAdd(const std::string& killer, const std::string& victim, std::shared_ptr<Sprite> weapon);

    // Handlers of the HUD's controls; those that act on the local fighter do nothing without one.

    void Btn_Jump();
    void Btn_JumpQuick();
    void Btn_Roll();
    /// The pressed slot is the selected control: weapon slots 0 to 2, or the throwable slot.
    void Tg_WeaponActiveChance();
    /// The pressed swap marker is the selected control.
    void Btn_WeaponChance();
    void Btn_WReload();
    void Btn_PickArmor();
    /// False: the button only shows pressed. True (its press): the healing starts.
    void Blood_UseStart(bool byUI);
    void Btn_MapToBig();
    /// The respawn request, in the battle scene only.
    void Btn_ToLife();

    // Read by others

    Ref<G_LevelMgr> mLvMgr;
    Ref<UI_Scaler> scaler;
    std::array<Color, 3> color_numColor{Color{0.1f, 1, 0.1f, 1}, Color{1, 1, 1, 1}, Color{1, 0.28f, 0.28f, 1}};
    std::array<std::string, 3> hex_numColor{"#1AFF1A", "white", "#FF4747"};

    Ref<UI_Input_DirFree> dirMove;
    Ref<UI_Input_DirFree> dirAim;
    Ref<UI_TouchOn> ui_aimNo;
    std::array<Ref<Object>, 3> tf_listWeapon;

    Ref<Panel_GameOver> panelGameOver;
    Ref<Panel_MyDeadShow> panelMyDeadShow;
    Ref<Panel_LifeBuy> panelLifeBuy;
    Ref<Panel_LifePos> panelLifePos;
    Ref<Panel_TextInfo> panelTextInfo;
    Ref<Panel_EndVS> panelEndVS;
    Ref<Panel_Map> panelMap;
    Ref<WidgetRect> rect_btnMap;
    bool mapIsInit = false;

    /// Set by the first game over of the battle.
    bool isOver = false;
    /// Set 0.1 s later, once the result panel is filled.
    bool realOver = false;

private:
    void OnCreate() override;
    void OnLateFrame() override;

    // Set-up, in the order in which OnCreate runs it
    void Main_Init();
    void Wait_Init();
    void Control_Init();
    void Weapon_Init();
    void Item_Init();
    void Poison_Init();
    void Map_Init();
    void ShowStartState();
    Routine MyInfo_Avatars(std::array<int, 3> charIds);
    bool InBattle() const;
    bool InWaitingRoom() const;
    Ref<G_CharacterState> LocalFighter() const;

    // States
    void ShowRoots(bool show);
    void ShowCombat(bool show);
    void ShowJump(bool jump, bool jumpQuick);
    void MapToMini();
    void MapToDead();
    struct PanelsToClose {
        bool result = true, killedYou = true, lifeBuy = true, respawn = true, info = true;
    };
    void ClosePanels(PanelsToClose panels);
    void Dead_Clear();
    Routine GameOverDelay(int rank);

    // Slots
    /// Empty for an index beyond the slots.
    Ref<Object> WeaponSlot(int index) const;
    static void SetFill(Object& parent, std::string_view child, float fill);
    /// Loads an icon into the image; a missing one leaves the image as it was.
    void LoadIcon(const std::string& address, Ref<Image> image, bool showOnLoad);
    const std::string& HexColor(int colour) const;
    Color NumColorOf(int colour) const;

    // Kill feed
    Routine KillLine(Ref<Object> line);
    static void KillLine_Layout(Object& line);

    // Poison
    void Poison_Update();
    void Poison_Arrow();

    Ref<Object> obj_input;
    Ref<Object> obj_main;
    Ref<Object> obj_control;
    Ref<Object> obj_wParent;

    Ref<Object> tf_myInfo;
    Ref<Label> txt_rank;
    Ref<Label> txt_myKill;
    Ref<Label> txt_net;

    Ref<Object> obj_kill;
    std::vector<Ref<Object>> list_kill;

    Ref<Object> tf_wait;
    Ref<Label> txt_waitState;
    Ref<Label> txt_waitTime;
    std::array<std::string, 2> waitString{"战场集结", "即将进入战场"};

    Ref<Object> obj_btnJump;
    Ref<Object> obj_btnJumpQuick;
    Ref<Object> obj_jumpQuickNo;
    Ref<Object> obj_live;
    Ref<Object> obj_btnRoll;
    Ref<Image> img_roll;
    Ref<Object> obj_btnWReload;

    std::array<Ref<Object>, 3> weapon_canChanceObj;
    bool weapon_showCanChance = true;
    int weapon_lastCanChance = -1;

    Ref<Object> tf_bomb;

    Ref<Object> obj_bullet;
    std::map<int, Ref<Object>> tf_dicBullet;

    Ref<Object> tf_armor;
    Ref<Object> tf_blood;
    Ref<UI_Button> btn_blood;
    Ref<Image> img_blood;
    Ref<Label> txt_blood;
    bool bloodIsInit = false;

    Ref<Object> obj_poison;
    Ref<Image> img_poison;
    Ref<Label> txt_poisonTime;
    Ref<Object> tf_poisonPos;
    Ref<G_PoisonFogCtrl> poisonCtrl;
    bool poisonInit = false;
};
