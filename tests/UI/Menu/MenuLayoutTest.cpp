// The hub's screens at the three shapes of phone screen: every control is on the screen, large enough for a thumb,
// frontmost at its centre and clear of the others; every label lies on the screen; every picture is sharp.

#include "Data/Options/Data_Option.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/EventSystem.h"
#include "UI/Framework/SkinRules.h"
#include "UI/Menu/HubFixture.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Menu/UI_Task.h"
#include "support/LayoutRules.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace TAVO_Data;

namespace {

/// A screen and the interface zoom (0 follows the width, 100 the height): each shape at its default, and a wide
/// screen matched by its width, which is the shortest canvas there is.
struct Shape {
    const char* name;
    Vector2Int size;
    int zoom;
};
constexpr Shape kShapes[] = {
    {"16x9", {1280, 720}, 0}, {"19.5x9", {1560, 720}, 100}, {"19.5x9-zoom0", {1560, 720}, 0}, {"4x3", {960, 720}, 0}};

class MenuLayoutTest : public HubFixture {
protected:
    /// As a player who has played a little: a name, coins for an egg, a finished task.
    void FillProfile() {
        bool named = false;
        Player().PlayerName_Set("雾中行者七号", {&Main(), [&](bool) { named = true; }});
        ASSERT_TRUE(StepUntil([&] { return named; }));
        Coin().Local_Coin_Set(123456);
        Player().Task_AddByType(TaskType::killOneGame, 3, 0);
        StepSeconds(0.5f);  // the pictures arrive
    }

    static void ExpectUsable(Vector2Int size, const std::string& where) {
        std::vector<LayoutRules::Target> targets;
        for (const ControlInfo& control : ControlList::List()) {
            LayoutRules::ExpectOnScreen(control, size, where);
            if (!LayoutRules::IsTarget(control)) continue;
            targets.push_back({control.path, control.rect});
            LayoutRules::ExpectTouchable(control, size, where);
        }
        EXPECT_GE(targets.size(), 2u) << where;
        // A control on another one (the name's button on the player's card) is the same target.
        LayoutRules::ExpectApart(targets, where);
    }
};

TEST_F(MenuLayoutTest, TheMainAndTaskModulesAreUsableAtThreeShapes) {
    for (const Shape& shape : kShapes) {
        // The zoom is stored for the next start, as the options panel leaves it.
        LaunchHub(shape.size);
        Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::UIZOOM, shape.zoom);
        LaunchHub(shape.size);
        FillProfile();
        const std::string where = shape.name;
        ExpectUsable(shape.size, where + " main");
        Picture(std::string("menu-main-") + shape.name);

        Hub().Moudle_Show(UI_Selection::Module::task);
        StepSeconds(0.5f);  // the list has grown into place
        ExpectUsable(shape.size, where + " tasks");
        Picture(std::string("menu-tasks-") + shape.name);
    }
}

TEST_F(MenuLayoutTest, EveryPictureOfTheHubIsSharp) {
    LaunchHub({1920, 1080});
    FillProfile();
    // Portraits and pictures of characters arrive at run time in their own sizes.
    SkinRules::ExpectSharp(Main().Owner(), {"Avatar/Image", "CharShow/Show1", "List/Char"});
    SkinRules::ExpectSharp(Task().Owner(), {"Reward/Image"});
}

}  // namespace
