#include "Data/Options/Data_Option.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Fighters/G_CharacterState.h"
#include "UI/Hud/HudFixture.h"
#include "UI/Hud/UI_Level.h"
#include "support/LayoutRules.h"

#include <algorithm>

using namespace TAVO_Data;

namespace {

/// A screen and the interface zoom (0 follows the width, 100 the height): each aspect ratio at its default, and a
/// wide screen matched by its width, which is the shortest screen there is.
struct Screen {
    const char* name;
    Vector2Int size;
    int zoom;
};
constexpr Screen kScreens[] = {{"16x9", {1920, 1080}, 0},
                               {"19.5x9", {2340, 1080}, 100},
                               {"19.5x9-zoom0", {2340, 1080}, 0},
                               {"4x3", {1440, 1080}, 0}};

class HudLayoutTest : public HudFixture {
protected:
    /// Every slot, marker and count in use, as in the middle of a fight.
    void FillHud() {
        const Data_Asset& data = Data_Asset::Instance();
        UI_Level& hud = Hud();
        hud.MyInfo_SetName("Ann", Data_Player::Instance().Char_GetUse());
        hud.Player_SetNum(23, 40);
        hud.MyKill_SetNum(4);
        hud.Net_SetNum(36);
        for (int slot = 0; slot < 3; ++slot) {
            hud.Weapon_Reset(slot, data.list_weapon[std::min<size_t>(slot, data.list_weapon.size() - 1)]);
            hud.Weapon_Update(slot, "24", "90", slot);
        }
        hud.Weapon_ActiveChance(1);
        hud.Bomb_Reset(data.list_bomb[0]);
        hud.Bomb_Update(2, 1);
        for (size_t kind = 0; kind < std::min<size_t>(3, data.list_bullet.size()); ++kind) {
            hud.Bullet_Add(data.list_bullet[kind], 30 * static_cast<int>(kind + 1), static_cast<int>(kind));
        }
        hud.Armor_Reset(data.list_armor[0]);
        hud.Armor_Num(150);
        hud.Blood_Num(200, 500);
        hud.MyInfo_SetHP(0.7f);
        hud.MyInfo_SetArmor(0.4f);
        hud.Player_KillAdd("Bob", "Cid", Sprite::Load("UI/Hud/Kills"));
        hud.Player_KillAdd(" ", "Dee", Sprite::Load("UI/Hud/Fog"));
    }

    /// Each control that a player can use lies on the screen, is large enough for a thumb and is frontmost at its
    /// centre.
    /// No two targets of a thumb overlap either: the controls with a handler, and the aim-cancel area while it
    /// shows.
    void ExpectUsable(Vector2Int size, const std::string& where) {
        std::vector<LayoutRules::Target> targets;
        for (const ControlInfo& control : ControlList::List()) {
            if (!LayoutRules::IsTarget(control)) continue;
            targets.push_back({control.path, control.rect});
            LayoutRules::ExpectOnScreen(control, size, where);
            LayoutRules::ExpectTouchable(control, size, where);
        }
        EXPECT_FALSE(targets.empty()) << where;
        const Object& cancel = Hud().Owner().At("Input/Control/AimNo");
        if (cancel.IsActiveInScene()) {
            targets.push_back({cancel.Path(), ControlList::ToWindow(cancel.Get<WidgetRect>().ScreenBounds())});
        }
        LayoutRules::ExpectApart(targets, where);
    }
};

TEST_F(HudLayoutTest, EveryStateIsUsableByTouchAtThreeAspectRatios) {
    for (const Screen& screen : kScreens) {
        // The zoom is stored for the next start, as the options screen leaves it.
        LaunchHud("game", screen.size);
        Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::UIZOOM, screen.zoom);
        LaunchHud("game", screen.size);
        FillHud();
        for (const CharState state : {CharState::plane, CharState::jump, CharState::battle, CharState::setPos}) {
            Hud().UI_Show(state);
            if (state == CharState::battle) {
                Hud().Weapon_ShowCanChance(true, Data_Asset::Instance().list_weapon[1]);
                Hud().WReload_Show(true);
                Hud().SetAimNoShow(true);
            }
            Step(3);
            const std::string where = std::string(screen.name) + " " + std::string(EnumName(state));
            ExpectUsable(screen.size, where);
            Picture("hud-" + std::string(EnumName(state)) + "-" + screen.name);
        }
    }
}

TEST_F(HudLayoutTest, WithKeyboardAndMouseTheButtonsThatHaveNoKeyStayClickable) {
    options.game.keyboard = true;
    LaunchHud("game", {1920, 1080});
    FillHud();
    struct Case {
        CharState state;
        const char* call;
    };
    for (const Case& c : {Case{CharState::plane, "Btn_Jump"}, Case{CharState::jump, "Btn_JumpQuick"},
                          Case{CharState::setPos, "Btn_ToLife"}, Case{CharState::battle, "Tg_WeaponActiveChance"},
                          Case{CharState::battle, "Btn_MapToBig"}}) {
        Hud().UI_Show(c.state);
        Step(2);
        EXPECT_FALSE(Visible("Input/Control")) << c.call;
        EXPECT_TRUE(FindControl(c.call)) << c.call;
        ExpectUsable({1920, 1080}, std::string("keyboard ") + c.call);
    }
    Picture("hud-battle-keyboard");
}

}  // namespace
