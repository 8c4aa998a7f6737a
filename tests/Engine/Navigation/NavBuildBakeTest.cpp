/*
 * Checks the mesh that navigation/Courtyard opens with when the test itself does no baking. SetUp
 * loads the scene and steps once, so both tests start with it open. One samples points to learn
 * where ground is, the other sends an agent from the yard to a point beyond its wall and watches
 * the way it takes.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavigationTest.h"

namespace {

// The courtyard of the tests' content is baked by the build, as the game's scenes are.
class NavBuildBakeTest : public NavigationTest {
protected:
    void SetUp() override {
        Scene::Load("navigation/Courtyard");
        Step();
    }
};

TEST_F(NavBuildBakeTest, TheBuildBakesTheCourtyardWithItsHutAndBarrel) {
    ASSERT_TRUE(NavMesh::IsLoaded());
    const std::optional<NavHit> hut = NavMesh::Sample({-8, 0, 8}, 0.5f);
    ASSERT_TRUE(hut);
    EXPECT_EQ(hut->mask, NavMesh::AreaMask("InDoorF1"));
    EXPECT_NEAR(hut->position.y, 0, 0.01f);
    EXPECT_FALSE(NavMesh::Sample({4, 0, 4}, 0.5f)) << "the barrel blocks the ground round it";
    EXPECT_FALSE(NavMesh::Sample({0, 0, 15}, 0.5f)) << "the north wall blocks the ground under it";
}

TEST_F(NavBuildBakeTest, AnAgentLeavesTheYardThroughTheGate) {
    NavAgent& agent = SpawnAgent({0, 0, 10}, R"("speed": 6)");
    const Vector3 outside(12, 0, -18);
    ASSERT_TRUE(agent.SetDestination(outside));
    const Ref<NavAgent> ref(agent);
    Vector3 last = agent.Owner().Position();
    EXPECT_TRUE(StepUntil([&] {
        const Vector3 now = ref->Owner().Position();
        // A frame that takes z from -14.9 to -15.1 makes the two comparisons differ, so x is
        // checked only in frames that pass the wall's line.
        const bool crossed = (last.z > -15) != (now.z > -15);
        EXPECT_FALSE(crossed && std::abs(now.x) >= 3) << "left the yard through a wall at x " << now.x;
        last = now;
        return FlatDistance(now, outside) < 0.3f;
    }));
}

}  // namespace
