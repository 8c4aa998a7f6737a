/*
 * Spawns G_LevelPlane from JSON, with known roads or none, and checks where it starts, how it
 * flies and when it goes. The plane stays put until SetCreateTime gives it a road and the seconds
 * of flight already behind it; stepping the engine then moves it. The tests watch it through one
 * shared handle, which turns false once the plane is removed.
 */
#include "Level/G_LevelPlane.h"
#include "support/EngineTest.h"

namespace {

class LevelPlaneTest : public EngineTest {
protected:
    LevelPlaneTest() { components.Add<G_LevelPlane>(); }

    /// A plane of speed 5 with a road 400 long, one that climbs, and one short one.
    G_LevelPlane& MakePlane() {
        planeObject = Spawn(R"({"name": "Plane", "components": {"G_LevelPlane": {"list_road": [
            {"start": [-200, 0, 0], "end": [200, 0, 0]},
            {"start": [0, 30, -150], "end": [0, -10, 150]},
            {"start": [10, 0, 10], "end": [-10, 0, -10]}]}}})");
        return planeObject->Get<G_LevelPlane>();
    }

    Ref<Object> planeObject;
};

TEST_F(LevelPlaneTest, LateStartBeginsPartWayAndTheEndRemovesThePlane) {
    G_LevelPlane& plane = MakePlane();
    plane.SetCreateTime(10, 0);
    EXPECT_TRUE(plane.isInit);
    // At speed 5, 10 s are 50 units, so the plane starts at x = -200 + 50 = -150.
    EXPECT_LT(Distance(planeObject->Position(), Vector3(-150, 120, 0)), 1e-3f);
    EXPECT_LT(AngleBetween(planeObject->Forward(), kRight), 0.01f);

    // 350 of the 400 units remain, which is 70 s: still flying after 69, gone after 70.5.
    StepSeconds(69);
    ASSERT_TRUE(planeObject);
    EXPECT_TRUE(plane.fly);
    StepSeconds(1.5f);
    EXPECT_FALSE(planeObject);
}

TEST_F(LevelPlaneTest, RoadsAreFlownLevelAndKeptInsideTheList) {
    struct Case {
        int road;
        Vector3 start;
        Vector3 end;
    };
    // Heights 30 and -10 both become 120; road 7 is past the end and falls to the last, -3 to the
    // first.
    const Case cases[] = {
        {1, {0, 120, -150}, {0, 120, 150}},
        {7, {10, 120, 10}, {-10, 120, -10}},
        {-3, {-200, 120, 0}, {200, 120, 0}},
    };
    for (const Case& c : cases) {
        G_LevelPlane& plane = MakePlane();
        plane.SetCreateTime(0, c.road);
        EXPECT_EQ(plane.startPos, c.start) << c.road;
        EXPECT_EQ(plane.endPos, c.end) << c.road;
        Step(30);
        EXPECT_FLOAT_EQ(planeObject->Position().y, 120);
        planeObject->Destroy();
        Step();
    }
}

TEST_F(LevelPlaneTest, StartsOnceAndWaitsUntilStarted) {
    G_LevelPlane& plane = MakePlane();
    planeObject->SetPosition({5, 5, 5});
    StepSeconds(1);
    EXPECT_EQ(planeObject->Position(), Vector3(5, 5, 5));
    plane.SetCreateTime(0, 0);
    // Road 1 would end at (0, 120, 150); the end of road 0 below shows that this second call
    // changed nothing.
    plane.SetCreateTime(30, 1);
    EXPECT_EQ(plane.endPos, Vector3(200, 120, 0));
}

TEST_F(LevelPlaneTest, APlaneWithoutRoadsStaysPut) {
    planeObject = Spawn(R"({"name": "Plane", "components": {"G_LevelPlane": {}}})");
    G_LevelPlane& plane = planeObject->Get<G_LevelPlane>();
    plane.SetCreateTime(3, 0);
    EXPECT_FALSE(plane.isInit);
    Step(10);
    EXPECT_EQ(planeObject->Position(), Vector3(0));
    EXPECT_TRUE(log.Contains("has no road"));
}

}  // namespace
