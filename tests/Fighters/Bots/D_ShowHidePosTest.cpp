/*
 * Checks a component that shows the cover points found against a marked object, and the circles it
 * draws round them. The view searches as frames are stepped, so the tests move the mark, step, and
 * then read MarkHidePos. DrawCircles works from the points of the last search.
 */
#include "PerceptionYard.h"

#include "Engine/Core/Object.h"
#include "Fighters/Bots/BotSight.h"
#include "Fighters/Bots/D_ShowHidePos.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include <cmath>

namespace {

// Uses the same yard as the bot perception tests, so the wall at the origin gives the four points
// expected here.
class ShowHidePosTest : public PerceptionYard {
protected:
    ShowHidePosTest() : PerceptionYard("bots/SightYard") {}
};

TEST_F(ShowHidePosTest, ShowsTheCoverABotWouldFindWhileTheMarkIsNear) {
    const Ref<Object> mark = Spawn(R"({"name": "Mark", "position": [0, 0, 12]})");
    const Ref<D_ShowHidePos> view = Spawn(R"({"name": "View", "position": [0, 0, -6], "children": [{"name": "Marker"}],
                  "components": {"D_ShowHidePos": {"MarkObj": "/Mark", "m_Transform": "Marker", "m_Radius": 0.5}}})")
                                        ->GetComponent<D_ShowHidePos>();
    Step();
    EXPECT_EQ(view->CheckPlayerLayer, G_AI_CharacterCtrl::kObstacleLayers);
    ASSERT_EQ(view->MarkHidePos.size(), 4u);
    for (const Vector3& point : view->MarkHidePos) {
        EXPECT_TRUE(BotSight::Between(mark->Position(), point, G_AI_CharacterCtrl::kObstacleLayers));
    }

    // Out of reach the search rests, and the last points stay.
    const std::vector<Vector3> last = view->MarkHidePos;
    mark->SetPosition({0, 0, 14.5f});  // 20.5 away
    // Emptied by hand so that a search would show: had one run in the next frame, the points would
    // be back.
    view->MarkHidePos.clear();
    Step();
    EXPECT_TRUE(view->MarkHidePos.empty());
    // From z = -6 this is 19.5 away, back within reach, and one frame is enough to find the points
    // again.
    mark->SetPosition({0, 0, 13.5f});
    Step();
    EXPECT_EQ(view->MarkHidePos.size(), last.size());

    const std::vector<std::vector<Vector3>> circles = view->DrawCircles();
    ASSERT_EQ(circles.size(), last.size());
    for (size_t i = 0; i < circles.size(); ++i) {
        // A full turn of 6.283 in steps of 0.25 takes 25.13, rounded up to 26 points, and one more
        // repeats the first to close the circle.
        ASSERT_EQ(circles[i].size(), 27u);  // steps of 0.25 round, closed
        EXPECT_EQ(circles[i].front(), circles[i].back());
        for (const Vector3& p : circles[i]) {
            EXPECT_NEAR(Distance(p, view->MarkHidePos[i] + kUp * D_ShowHidePos::kDrawHeight), 0.5f, 1e-4f);
        }
    }
    // The child named as m_Transform is left on the last point of the list.
    EXPECT_EQ(view->Owner().At("Marker").Position(), view->MarkHidePos.back());

    // A step of 0 would never get round the circle, so kMinTheta must take its place; the count is
    // worked out from it in the same way.
    view->m_Theta = 0;  // drawn with the smallest step, not forever
    EXPECT_EQ(view->DrawCircles()[0].size(), static_cast<size_t>(std::ceil(2 * kPi / D_ShowHidePos::kMinTheta)) + 1);
}

}  // namespace
