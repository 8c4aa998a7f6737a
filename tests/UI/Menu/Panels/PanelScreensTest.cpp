#include "Data/Options/Data_Option.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Graphic.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/SkinRules.h"
#include "UI/Menu/Panels/Panel_Delay.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/Panels/Panel_Option.h"
#include "UI/Menu/Panels/Panel_PlayerName.h"
#include "UI/Menu/Panels/Panel_StartGame.h"
#include "UI/Menu/Panels/PanelsFixture.h"
#include "UI/Menu/UI_Selection.h"
#include "support/LayoutRules.h"

#include <functional>

using namespace TAVO_Data;

namespace {

struct Shape {
    const char* name;
    Vector2Int size;
    int zoom;  // the interface size: 0 follows the width, 100 the height
};
constexpr Shape kShapes[] = {
    {"16x9", {1280, 720}, 0}, {"19.5x9", {1560, 720}, 100}, {"19.5x9-zoom0", {1560, 720}, 0}, {"4x3", {960, 720}, 0}};

class PanelScreensTest : public PanelsFixture {
protected:
    /// Every visible label and control lies on the screen; each control that a player can use is large enough for a
    /// thumb and frontmost at its centre.
    /// `within` keeps to the controls whose path holds it: the panels', over a screen that they cover.
    void ExpectUsable(Vector2Int size, const std::string& where, const std::string& within = "") {
        int usable = 0;
        for (const ControlInfo& control : ControlList::List()) {
            const Rect& r = control.rect;
            if (control.text.empty() && control.call.empty()) continue;
            if (control.path.find(within) == std::string::npos) continue;
            LayoutRules::ExpectOnScreen(control, size, where);
            if (!LayoutRules::IsTarget(control)) continue;
            ++usable;
            // A dimmed background that closes its panel lies behind the card by design, and a choice that is
            // already made takes no touch.
            const Object& object = Find<Panel_Delay>().Owner().At("/" + control.path);
            const Ref<Graphic> graphic = object.GetComponent<Graphic>();
            const bool backdrop = r.size.x >= size.x - 1 && r.size.y >= size.y - 1;
            if (backdrop || (graphic && !graphic->raycastTarget)) {
                EXPECT_GE(std::min(r.size.x, r.size.y), LayoutRules::Thumb(size)) << where << " " << control.path;
                continue;
            }
            LayoutRules::ExpectTouchable(control, size, where);
        }
        EXPECT_GT(usable, 0) << where;
    }
    void CloseAll() {
        for (UI_Panel* panel : std::initializer_list<UI_Panel*>{&Find<Panel_PlayerName>(), &Find<Panel_Option>(),
                                                                &Find<Panel_StartGame>(), &Find<Panel_OpenBox>()}) {
            if (panel->IsOpen()) panel->PanelClose(false);
        }
        Find<Panel_Delay>().ShowDelayResult("");
        Step();
    }
};

TEST_F(PanelScreensTest, EveryPanelIsUsableAndSharpAtThreeAspectRatios) {
    struct Open {
        const char* name;
        std::function<void()> show;
    };
    const Open panels[] = {
        {"name", [this] { Find<Panel_PlayerName>().PanelShow(true); }},
        {"options", [this] { Find<Panel_Option>().PanelShow(); }},
        {"start", [this] { Find<Panel_StartGame>().PanelOpen(false); }},
        {"egg",
         [this] {
             Find<Panel_OpenBox>().OpenBox(3, true);
             StepSeconds(0.6f);
         }},
        {"egg-burst",
         [this] {
             Find<Panel_OpenBox>().OpenBox(3, true);
             StepSeconds(0.6f);
             Find<Panel_OpenBox>().Btn_NextStep();
             StepSeconds(0.5f);
         }},
        {"egg-clip",
         [this] {
             Find<Panel_OpenBox>().OpenBox(3, false);
             StepSeconds(0.6f);
             Find<Panel_OpenBox>().Btn_NextStep();
             StepSeconds(2);
         }},
        {"busy", [this] { Find<Panel_Delay>().PanelShow(false, 0, {}); }},
    };
    for (const Shape& shape : kShapes) {
        LaunchPanels(shape.size);
        Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::UIZOOM, shape.zoom);
        LaunchPanels(shape.size);
        for (const Open& panel : panels) {
            panel.show();
            Step(12);  // the cards' pop; the burst's confetti spread
            const std::string where = std::string(panel.name) + " " + shape.name;
            // The busy overlay and the bursting egg take no touch.
            if (where.rfind("busy", 0) != 0 && where.rfind("egg-burst", 0) != 0) ExpectUsable(shape.size, where);
            Picture("panel-" + std::string(panel.name) + "-" + shape.name);
            CloseAll();
        }
        Find<Panel_Delay>().ShowDelayResult("名字已保存");
        Find<Panel_Delay>().ShowDelayResult1("服务器维护中，请稍后再试");
        Step(6);
        Picture("panel-notices-" + std::string(shape.name));
    }
    // Pictures that arrive at run time (the character's) are left out.
    SkinRules::ExpectSharp(*Find<Panel_Option>().Owner().Parent(), {"Clip/Clip/Image", "Clip/Clip/Star"});
}

TEST_F(PanelScreensTest, InTheHubEachPanelOpensByItsButtonOverTheMainScreen) {
    for (const Shape& shape : kShapes) {
        // A player with a name and coins for an egg, at this interface size, from the next start on.
        options.game.size = shape.size;
        Launch("Selection");
        Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::UIZOOM, shape.zoom);
        Data_Player::Instance().PlayerName_Set("雾落", {});
        Data_Player::Instance().Coin().Local_Coin_Set(5000);
        Launch("Selection");
        ASSERT_TRUE(StepUntil([] {
            const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
            return hub && hub->isInit;
        }));
        Step(6);
        const auto look = [&](const std::string& name, bool usable) {
            Step(12);
            if (usable) ExpectUsable(shape.size, "hub " + name + " " + shape.name, "/Panels/");
            Picture("hub-" + name + "-" + shape.name);
        };

        Tap("Btn_OpenOption");
        look("options", true);
        Tap("Btn_Close");
        EXPECT_FALSE(Find<Panel_Option>().IsOpen());

        Tap("Btn_OpenPlayerName");
        look("name", true);
        Tap("Btn_Close");
        EXPECT_FALSE(Find<Panel_PlayerName>().IsOpen());

        Tap("Btn_OpenBox");
        ASSERT_TRUE(Find<Panel_OpenBox>().IsOpen());
        StepSeconds(0.6f);
        look("egg", true);
        Tap("Btn_Back");
        StepSeconds(0.3f);
        look("egg-burst", false);
        StepSeconds(1.2f);
        look("egg-clip", true);
        Tap("Btn_Back");
        EXPECT_FALSE(Find<Panel_OpenBox>().IsOpen());

        Find<Panel_Delay>().PanelShow(false, 0, {});
        look("busy", false);
        Find<Panel_Delay>().ShowDelayResult("已保存");
        look("notice", false);
    }
}

}  // namespace
