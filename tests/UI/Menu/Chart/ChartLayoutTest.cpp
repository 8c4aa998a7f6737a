#include "Data/Options/Data_Option.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/EventSystem.h"
#include "UI/Framework/SkinRules.h"
#include "UI/Menu/Chart/ChartFixture.h"
#include "UI/Menu/Chart/PanelChild_TeamInfo.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Chart/UI_Char.h"

namespace {

/// A fingertip on a phone is about this share of the screen's height.
constexpr float kThumbShare = 0.07f;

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
        const float thumb = kThumbShare * static_cast<float>(size.y);
        std::vector<ControlInfo> targets;
        for (const ControlInfo& control : ControlList::List()) {
            const Rect& r = control.rect;
            EXPECT_GE(r.min.x, -0.5f) << where << " " << control.path;
            EXPECT_GE(r.min.y, -0.5f) << where << " " << control.path;
            EXPECT_LE(r.Max().x, size.x + 0.5f) << where << " " << control.path;
            EXPECT_LE(r.Max().y, size.y + 0.5f) << where << " " << control.path;
            if (!control.interactable || control.call.empty()) continue;
            // A backdrop that puts away what lies over it is meant to be covered.
            if (r.size.x >= size.x - 0.5f && r.size.y >= size.y - 0.5f) continue;
            // Under a card that lies over the screen, only the card's own controls count.
            if (!front.empty() && control.path.find(front) == std::string::npos) continue;
            targets.push_back(control);
            EXPECT_GE(std::min(r.size.x, r.size.y), thumb) << where << " " << control.path;
            const Vector2 centre = r.Centre();
            const Ref<Object> hit = EventSystem::Current().Raycast({centre.x, size.y - centre.y});
            ASSERT_TRUE(hit) << where << " " << control.path;
            EXPECT_EQ(hit->Path().rfind(control.path, 0), 0u)
                << where << ": " << control.path << " is covered by " << hit->Path();
        }
        EXPECT_FALSE(targets.empty()) << where;
        for (size_t a = 0; a < targets.size(); ++a) {
            for (size_t b = a + 1; b < targets.size(); ++b) {
                const Rect& p = targets[a].rect;
                const Rect& q = targets[b].rect;
                const bool apart = p.Max().x <= q.min.x + 0.5f || q.Max().x <= p.min.x + 0.5f ||
                                   p.Max().y <= q.min.y + 0.5f || q.Max().y <= p.min.y + 0.5f;
                const bool nested = targets[b].path.rfind(targets[a].path + "/", 0) == 0 ||
                                    targets[a].path.rfind(targets[b].path + "/", 0) == 0;
                EXPECT_TRUE(apart || nested) << where << ": " << targets[a].path << " overlaps " << targets[b].path;
            }
        }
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
