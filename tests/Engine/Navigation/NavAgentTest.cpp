/*
 * Walks agents over a field divided by a wall and checks their way, speed, stopping and place on
 * the mesh. The field is opened before each test, which then spawns agents with settings given as
 * JSON, sets destinations and steps until they arrive or the time runs out. Walking happens during
 * steps only, while warping, enabling and disabling show their effect at once.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavigationTest.h"

namespace {

// The longest a single walk may take before the test gives up on it.
constexpr float kWalkSeconds = 20;

class NavAgentTest : public NavigationTest {
protected:
    void SetUp() override { OpenWallField(); }

    /// Steps until the agent is within `reach` of `point` on the ground, failing on the way if it passes through the
    /// wall.
    bool WalkUntilNear(NavAgent& agent, Vector3 point, float reach = 0.3f) {
        // Held as a Ref because frames run between the calls of the lambda, and an agent gone by
        // then should raise an error instead of being read.
        const Ref<NavAgent> ref(agent);
        Vector3 last = agent.Owner().Position();
        return StepUntil(
            [&] {
                const Vector3 now = ref->Owner().Position();
                // The wall lies along z = 0 between x -10 and 10. A change of sign in z is a
                // crossing, and it is allowed only beyond the ends.
                const bool crossed = (last.z < 0) != (now.z < 0);
                EXPECT_FALSE(crossed && std::abs(now.x) < 10) << "went through the wall at x " << now.x;
                last = now;
                return FlatDistance(now, point) <= reach;
            },
            kWalkSeconds);
    }
};

TEST_F(NavAgentTest, WalksRoundTheWallToItsDestination) {
    // Start and goal lie on opposite sides of the wall, so the straight line is blocked.
    NavAgent& agent = SpawnAgent({2, 0, -6}, R"("speed": 5)");
    const Vector3 goal(-2, 0, 6);
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.HasDestination());
    EXPECT_EQ(agent.Destination(), goal);
    // Ten frames give the agent time to plan and pick up speed.
    Step(10);
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_GT(Length(agent.Velocity()), 1);
    EXPECT_LE(Length(agent.Velocity()), 5.01f);
    // Round an end of the wall, the way is much longer than the straight line.
    EXPECT_GT(agent.RemainingDistance(), Distance(agent.Owner().Position(), goal) + 3);

    ASSERT_TRUE(WalkUntilNear(agent, goal, 0.1f));
    EXPECT_NEAR(agent.Owner().Position().y, 0, 0.01f);
    // It came within reach while still moving, so it gets a second to brake before its speed is
    // checked.
    StepSeconds(1);
    EXPECT_LT(Length(agent.Velocity()), 0.1f);
    EXPECT_LT(agent.RemainingDistance(), 0.1f);
}

TEST_F(NavAgentTest, ADestinationSetEveryFrameIsFollowedAsOne) {
    NavAgent& agent = SpawnAgent({-5, 0, -5});
    const Ref<NavAgent> ref(agent);
    const Vector3 goal(5, 0, -5);
    // What bots do: the same point, and points that move a little, every frame.
    int frame = 0;
    EXPECT_TRUE(StepUntil([&] {
        // The remainder runs 1, 2, 0, so the goal shifts by 0.01, 0.02 and nothing in turn. Being
        // given a new destination in each frame must not keep the agent from getting on.
        ref->SetDestination(goal + Vector3(0, 0, 0.01f * (++frame % 3)));
        return FlatDistance(ref->Owner().Position(), goal) < 0.3f;
    }));
    // A small move of the destination slides the end of the way, and is reached as exactly as a new one.
    const Vector3 beside = goal + Vector3(0.6f, 0, -0.4f);
    EXPECT_TRUE(agent.SetDestination(beside));
    EXPECT_TRUE(WalkUntilNear(agent, beside, 0.05f));
}

TEST_F(NavAgentTest, ADestinationThatMovesEveryFrameIsChasedRoundTheWall) {
    NavAgent& agent = SpawnAgent({0, 0, -3}, R"("speed": 6)");
    const Ref<NavAgent> ref(agent);
    float seconds = 0;
    Vector3 quarry;
    const bool caught = StepUntil([&] {
        seconds += kFrameSeconds;
        // The quarry starts at x -6 and passes the middle after three seconds. At 2 against 6 it
        // is slower, but the agent has to get round the wall first while its goal keeps moving.
        quarry = Vector3(-6 + 2 * seconds, 0, 4);  // walking along the far side of the wall
        ref->SetDestination(quarry);
        return FlatDistance(ref->Owner().Position(), quarry) < 1;
    });
    EXPECT_TRUE(caught) << "the quarry got to x " << quarry.x;
}

TEST_F(NavAgentTest, ADestinationOffTheMeshIsRefused) {
    NavAgent& agent = SpawnAgent({-5, 0, -5});
    // Much too far from the ground to be taken to its edge. A refused destination leaves the agent
    // standing where it is.
    EXPECT_FALSE(agent.SetDestination({0, 0, 60}));
    StepSeconds(1);
    EXPECT_NEAR(Distance(agent.Owner().Position(), Vector3(-5, 0, -5)), 0, 0.01f);
    // One near the edge is taken to the edge.
    EXPECT_TRUE(agent.SetDestination({22, 0, -5}));
}

TEST_F(NavAgentTest, StopsAtItsStoppingDistanceAndTurnsToItsWay) {
    NavAgent& turning = SpawnAgent({-8, 0, -6}, R"("stoppingDistance": 2)");
    NavAgent& still = SpawnAgent({-8, 0, 6}, R"("turnsBody": false)");
    turning.SetDestination({8, 0, -6});
    still.SetDestination({8, 0, 6});
    StepSeconds(2);
    // Both walk towards +x, but only the first turns: 0.95 allows it about 18 degrees off its way,
    // while the other still faces as it was spawned.
    EXPECT_GT(glm::dot(turning.Owner().Forward(), kRight), 0.95f);
    EXPECT_GT(glm::dot(still.Owner().Forward(), kForward), 0.999f);

    StepSeconds(6);
    // It aims to stop 2 short of the goal, and anything from 1.5 to 2.5 will do.
    EXPECT_NEAR(FlatDistance(turning.Owner().Position(), Vector3(8, 0, -6)), 2, 0.5f);
    EXPECT_LT(Length(turning.Velocity()), 0.1f);
}

TEST_F(NavAgentTest, AnAgentEnabledOffTheMeshFindsItsWayOntoIt) {
    // Spawned beyond the edge and 3 above the ground. It is moved to the mesh before any Step, to
    // a point close by, which is why z hardly changes.
    NavAgent& agent = SpawnAgent({30, 3, -4});
    EXPECT_TRUE(agent.IsOnMesh());
    const Vector3 placed = agent.Owner().Position();
    EXPECT_LT(placed.x, 20);
    EXPECT_NEAR(placed.z, -4, 0.3f);
    EXPECT_NEAR(placed.y, 0, 0.01f);
    EXPECT_TRUE(agent.SetDestination({0, 0, -4}));
    ASSERT_TRUE(WalkUntilNear(agent, {0, 0, -4}));

    // Disabled, moved off the mesh by other code, and enabled again.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnMesh());
    // In the middle of the wall, where there is no mesh.
    agent.Owner().SetPosition({-4, 0, 0});
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnMesh());
    // Pushed out of the wall to either side, far enough from its middle line to stand clear of it.
    EXPECT_GE(std::abs(agent.Owner().Position().z), 0.9f);
}

TEST_F(NavAgentTest, AnAgentMovedByOtherCodeWalksOnFromThere) {
    NavAgent& agent = SpawnAgent({-5, 0, -5});
    agent.SetDestination({-5, 0, -15});
    Step(5);
    // The jump lands on the other side of the wall, so the old way is of no use. WalkUntilNear
    // reads its start afterwards and does not take the jump for a crossing.
    agent.Owner().SetPosition({10, 0, 10});
    ASSERT_TRUE(WalkUntilNear(agent, {-5, 0, -15}));
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
    NavAgent& agent = SpawnAgent({-5, 0, -5});
    const Vector3 goal(15, 0, 15);
    agent.SetDestination(goal);
    Step(5);
    // Checked without a Step in between: the agent is there at once, on the mesh and at rest.
    ASSERT_TRUE(agent.Warp({12, 0, 8}));
    EXPECT_LT(Distance(agent.Owner().Position(), Vector3(12, 0, 8)), 1e-4f);
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_EQ(Length(agent.Velocity()), 0);
    // The goal was not set again, so arriving shows that it outlived the warp.
    ASSERT_TRUE(WalkUntilNear(agent, goal));

    // Off the mesh the object goes there all the same, and is put back on the mesh at the next step.
    EXPECT_FALSE(agent.Warp({30, 0, 15}));
    EXPECT_LT(Distance(agent.Owner().Position(), Vector3(30, 0, 15)), 1e-4f);
    EXPECT_FALSE(agent.IsOnMesh());
    Step();
    EXPECT_TRUE(agent.IsOnMesh());
    EXPECT_LT(agent.Owner().Position().x, 20);
}

TEST_F(NavAgentTest, StopHaltsTheAgentUntilResume) {
    NavAgent& agent = SpawnAgent({-8, 0, -5}, R"("acceleration": 20)");
    const Vector3 goal(8, 0, -5);
    agent.SetDestination(goal);
    StepSeconds(1);
    agent.Stop();
    EXPECT_TRUE(agent.IsStopped());
    StepSeconds(1);
    EXPECT_LT(Length(agent.Velocity()), 0.01f);
    const Vector3 halted = agent.Owner().Position();
    // A destination given to a stopped agent is remembered, but does not set it going.
    agent.SetDestination(goal);
    StepSeconds(1);
    EXPECT_LT(Distance(agent.Owner().Position(), halted), 0.01f);
    EXPECT_EQ(agent.Destination(), goal);

    agent.Resume();
    EXPECT_FALSE(agent.IsStopped());
    ASSERT_TRUE(WalkUntilNear(agent, goal));
}

TEST_F(NavAgentTest, SpeedChangesTakeEffectAtTheNextStep) {
    NavAgent& agent = SpawnAgent({-15, 0, -5}, R"("speed": 2, "acceleration": 100)");
    agent.SetDestination({15, 0, -5});
    StepSeconds(1);
    EXPECT_NEAR(Length(agent.Velocity()), 2, 0.1f);
    agent.SetSpeed(6);
    EXPECT_EQ(agent.Speed(), 6);
    // At an acceleration of 100, going from 2 to 6 takes 0.04 seconds, so half a second is ample.
    StepSeconds(0.5f);
    EXPECT_NEAR(Length(agent.Velocity()), 6, 0.1f);
}

TEST_F(NavAgentTest, AnAgentOfSomeAreasKeepsOffTheOthers) {
    NavAgent& agent = SpawnAgent({4, 0, 10}, R"("areas": ["Walkable"])");
    // Straight through the hall would be the shortest way.
    const Vector3 goal(16, 0, 10);
    agent.SetDestination(goal);
    const Ref<NavAgent> ref(agent);
    EXPECT_TRUE(StepUntil([&] {
        // Looks at the ground under the agent in each step, so cutting even a corner of another
        // area fails. Finding no mesh there fails as well.
        const std::optional<NavHit> under = NavMesh::Sample(ref->Owner().Position(), 0.1f);
        EXPECT_TRUE(under && under->mask == NavMesh::AreaMask("Walkable"));
        return FlatDistance(ref->Owner().Position(), goal) < 0.3f;
    }));
}

TEST_F(NavAgentTest, ManyAgentsGrowTheCrowdAndAllWalk) {
    std::vector<Ref<NavAgent>> agents;
    for (int i = 0; i < 100; ++i) {
        // Ten columns and ten rows, 1.5 apart: i = 23 stands in column 3 and row 2, at x -13.5 and
        // z -15.
        NavAgent& agent = SpawnAgent({-18 + (i % 10) * 1.5f, 0, -18 + (i / 10) * 1.5f}, R"("speed": 6)");
        // The same column mirrored across the wall, so agent 23 heads for z 15 and the whole block
        // has to cross over.
        agent.SetDestination({-18 + (i % 10) * 1.5f, 0, 18 - (i / 10) * 1.5f});
        agents.emplace_back(agent);
    }
    StepSeconds(1);
    for (const Ref<NavAgent>& agent : agents) {
        EXPECT_TRUE(agent->IsOnMesh());
        EXPECT_GT(Length(agent->Velocity()), 0.5f);
    }
}

TEST_F(NavAgentTest, AnAgentKeptAcrossScenesWalksTheNewScenesMesh) {
    // A field further along x, whose ground starts beyond the end of the wall field's.
    Bake("navigation/Beyond", R"({"objects": [
        {"name": "Settings", "components": {"NavMeshSettings": {}}},
        {"name": "Ground", "position": [30, -0.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}}]})");
    // Starts over with a new runtime, so the wall field has to be loaded again here.
    Restart();
    Scene::Load("navigation/WallField");
    Step();
    NavAgent& agent = SpawnAgent({-5, 0, -5});
    // Without this the agent would go with its scene, and the reference to it would dangle after
    // the next load.
    agent.Owner().KeepAcrossScenes();
    agent.SetDestination({5, 0, -5});
    Step(10);

    Scene::Load("navigation/Beyond");
    Step();
    // The new ground reaches from x 20 to 40, while the agent stood near 0. It has to be put on
    // the new mesh with no call from the test.
    ASSERT_TRUE(agent.IsOnMesh());
    EXPECT_GT(agent.Owner().Position().x, 20);
    EXPECT_TRUE(agent.SetDestination({35, 0, 5}));
    const Ref<NavAgent> ref(agent);
    EXPECT_TRUE(StepUntil([&] { return FlatDistance(ref->Owner().Position(), Vector3(35, 0, 5)) < 0.3f; }));
}

TEST_F(NavAgentTest, WithoutAMeshAnAgentWaitsOffIt) {
    // An empty scene brings no mesh with it, so there is nothing to put the agent on.
    WriteContent("scenes/navigation/Elsewhere.json", R"({"objects": []})");
    Scene::Load("navigation/Elsewhere");
    Step();
    NavAgent& agent = SpawnAgent({1, 0, 1});
    EXPECT_FALSE(agent.IsOnMesh());
    EXPECT_FALSE(agent.SetDestination({3, 0, 3}));
    StepSeconds(0.5f);
    // Compared exactly, because an agent without a mesh is not to be moved at all.
    EXPECT_EQ(agent.Owner().Position(), Vector3(1, 0, 1));
    EXPECT_EQ(agent.Velocity(), Vector3(0));
}

}  // namespace
