/*
 * Drives the hub by taps and drags as a player would, with no direct call to open or close the
 * chart or the editor. One test goes to the chart and back by its button; the other adds a
 * character, drags it into the team and closes the editor. Some frames follow each tap, to give
 * the screens time to change before the checks.
 */
#include "Data/Player/Data_Player.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Chart/UI_Char.h"
#include "UI/Menu/HubFixture.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"

namespace {

/// The chart and the team editor where the player meets them: in the hub of the selection scene.
class ChartInHubTest : public HubFixture {
protected:
    static Vector2 WindowCentre(const Object& object) {
        const Vector2 centre = object.Get<WidgetRect>().ScreenBounds().Centre();
        // Turns y over for touch input: at a height of 720, a centre 100 from the bottom lies 620
        // from the top.
        return {centre.x, static_cast<float>(Screen::Height()) - centre.y};
    }
    Panel_Team& Team() const { return *Hub().panelTeam; }
    Object& TeamAt(std::string_view path) const { return Team().Owner().At("Show").At(path); }
};

TEST_F(ChartInHubTest, TheChartOpensFromTheHubAndItsBackButtonReturns) {
    LaunchHub();
    Tap("Btn_ToChar");
    Step(10);
    const UI_Char& chart = *Hub().Char;
    ASSERT_TRUE(chart.IsOpen());
    EXPECT_TRUE(chart.IsInit());
    EXPECT_FALSE(Main().IsOpen());
    EXPECT_TRUE(Shows("疾风家族"));
    Picture("hub-chart");
    Tap("Btn_Back");
    Step(10);
    EXPECT_FALSE(chart.IsOpen());
    EXPECT_TRUE(Main().IsOpen());
}

TEST_F(ChartInHubTest, ACharacterDraggedIntoTheFirstPlaceLeadsTheTeamThatTheHubShows) {
    LaunchHub();
    // Added before the editor opens, since the drag below needs an icon for character 1.
    Player().Net_Char_AddById(1, {});
    Tap("Btn_OpenTeam");
    Step(20);
    ASSERT_TRUE(Team().IsOpen());
    Picture("hub-team");
    Drag(WindowCentre(Team().IconOf(1)->Owner()), WindowCentre(TeamAt("Back/Team/List/Char0")), 40);
    EXPECT_EQ(Player().Char_GetUse()[0], 1);
    Step(10);
    Tap("Panel_Team/Show/Back/Btn_Close");
    Step(20);
    EXPECT_FALSE(Team().IsOpen());
    EXPECT_TRUE(Main().IsOpen());
}

}  // namespace
