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

#include <algorithm>
#include <string>
#include <vector>

using namespace TAVO_Data;

namespace {

/// A fingertip on a phone of 1080 pixels' height is about this share of the screen's height.
constexpr float kThumbShare = 0.07f;
constexpr float kSlack = 0.5f;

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

    void ExpectUsable(Vector2Int size, const std::string& where) const {
        const float thumb = kThumbShare * static_cast<float>(size.y);
        std::vector<const ControlInfo*> targets;
        const std::vector<ControlInfo> controls = ControlList::List();
        for (const ControlInfo& control : controls) {
            ExpectOnScreen(control, size, where);
            if (!control.interactable || control.call.empty()) continue;
            targets.push_back(&control);
            const Rect& r = control.rect;
            EXPECT_GE(std::min(r.size.x, r.size.y), thumb) << where << " " << control.path;
            const Vector2 centre = r.Centre();
            const Ref<Object> hit = EventSystem::Current().Raycast({centre.x, size.y - centre.y});
            ASSERT_TRUE(hit) << where << " " << control.path;
            EXPECT_EQ(hit->Path().rfind(control.path, 0), 0u)
                << where << ": " << control.path << " is covered by " << hit->Path();
        }
        EXPECT_GE(targets.size(), 2u) << where;
        for (size_t a = 0; a < targets.size(); ++a) {
            for (size_t b = a + 1; b < targets.size(); ++b) ExpectApart(*targets[a], *targets[b], where);
        }
    }

    static void ExpectOnScreen(const ControlInfo& control, Vector2Int size, const std::string& where) {
        const Rect& r = control.rect;
        EXPECT_GE(r.min.x, -kSlack) << where << " " << control.path;
        EXPECT_GE(r.min.y, -kSlack) << where << " " << control.path;
        EXPECT_LE(r.Max().x, size.x + kSlack) << where << " " << control.path;
        EXPECT_LE(r.Max().y, size.y + kSlack) << where << " " << control.path;
    }

    static void ExpectApart(const ControlInfo& a, const ControlInfo& b, const std::string& where) {
        const Rect& p = a.rect;
        const Rect& q = b.rect;
        const bool apart = p.Max().x <= q.min.x + kSlack || q.Max().x <= p.min.x + kSlack ||
                           p.Max().y <= q.min.y + kSlack || q.Max().y <= p.min.y + kSlack;
        // A control on another one (the name's button on the player's card) is the same target.
        const bool nested = b.path.rfind(a.path + "/", 0) == 0 || a.path.rfind(b.path + "/", 0) == 0;
        EXPECT_TRUE(apart || nested) << where << ": " << a.path << " overlaps " << b.path;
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
