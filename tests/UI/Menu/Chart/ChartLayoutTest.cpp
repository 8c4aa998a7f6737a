#include "Data/Options/Data_Option.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/EventSystem.h"
#include "UI/Framework/SkinRules.h"
#include "UI/Menu/Chart/ChartFixture.h"
#include "UI/Menu/Chart/PanelChild_TeamInfo.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Chart/UI_Char.h"
#include "support/LayoutRules.h"

namespace {

/// A screen and its interface zoom: each shape at the zoom that it starts with (-1), and a wide screen matched by its
/// width, which the options allow and which gives the lowest canvas there is.
struct Shape {
    const char* name;
    Vector2Int size;
    int zoom;
};
constexpr Shape kShapes[] = {
    {"16x9", {1280, 720}, -1}, {"19.5x9", {1560, 720}, -1}, {"19.5x9-zoom0", {1560, 720}, 0}, {"4x3", {960, 720}, -1}};

class ChartLayoutTest : public ChartFixture {
protected:
    /// Every control that a player can use lies on the screen, is large enough for a thumb, is frontmost at its
    /// centre and overlaps no other; every text lies on the screen.
    void ExpectUsable(Vector2Int size, const std::string& where, const std::string& front = "") {
        std::vector<LayoutRules::Target> targets;
        for (const ControlInfo& control : ControlList::List()) {
            LayoutRules::ExpectOnScreen(control, size, where);
            if (!LayoutRules::IsTarget(control)) continue;
            const Rect& r = control.rect;
            // A backdrop that puts away what lies over it is meant to be covered.
            if (r.size.x >= size.x - LayoutRules::kSlack && r.size.y >= size.y - LayoutRules::kSlack) continue;
            // Under a card that lies over the screen, only the card's own controls count.
            if (!front.empty() && control.path.find(front) == std::string::npos) continue;
            targets.push_back({control.path, r});
            LayoutRules::ExpectTouchable(control, size, where);
        }
        EXPECT_FALSE(targets.empty()) << where;
        LayoutRules::ExpectApart(targets, where);
    }
};

TEST_F(ChartLayoutTest, BothScreensAreUsableByTouchAtThreeShapes) {
    for (const Shape& shape : kShapes) {
        // The zoom is stored for the next start, as the options screen leaves it.
        LaunchChart(shape.size);
        TAVO_Data::Data_Option::Instance().ChanceIntOne(TAVO_Data::Data_Option::TypeInt::UIZOOM, shape.zoom);
        // Some of a family owned, so that stars, show buttons and get texts all appear.
        LaunchChart(shape.size, [] {
            TAVO_Data::Data_Player::Instance().Net_Char_AddById(1, {});
            TAVO_Data::Data_Player::Instance().Net_Char_AddById(2, {});
        });
        const std::string name = shape.name;
        Chart().ModuleOpen(false);
        Settle();
        ExpectUsable(shape.size, name + " chart home");
        Picture("chart-home-" + name);
        Chart().Btn_ShowChance();
        Settle();
        ExpectUsable(shape.size, name + " chart members");
        Picture("chart-members-" + name);

        Chart().ModuleClose(false);
        Team().PanelShow();
        Settle();
        ExpectUsable(shape.size, name + " team");
        Picture("team-" + name);
        Tap(WindowCentre(TeamAt("Back/HomeList/Move").Children()[1]->At("Btn_Info")));
        Settle();
        ASSERT_TRUE(Team().GetComponent<PanelChild_TeamInfo>()->IsShown());
        ExpectUsable(shape.size, name + " team info", "/Show/Info/");
        Picture("team-info-" + name);
    }
}

TEST_F(ChartLayoutTest, EveryPictureIsSharpAndKeepsItsShape) {
    LaunchChart({1920, 1080});
    Chart().ModuleOpen(false);
    Team().PanelShow();
    Settle();
    SkinRules::ExpectSharp(Chart().Owner());
    SkinRules::ExpectSharp(Team().Owner());
}

}  // namespace
