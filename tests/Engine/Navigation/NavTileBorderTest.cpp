/*
 * Tests that the borders between mesh tiles don't show: agents cross them in a straight line
 * without being held, and an indoor area keeps its floor and its door wherever a border cuts it.
 * The tests bake a ground whose borders lie at known coordinates, then place walks or a cottage
 * relative to kBorderX and kBorderZ. Moving the ground or changing the cell or tile size in
 * kSettings moves the borders, and the two constants have to follow.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavigationTest.h"

#include <fmt/core.h>

#include <string>

namespace {

// Ground of 48 x 48 whose corner lies off the cell grid, as an island's does, cut into tiles of 16 cells of 0.4:
// tile borders run at x = -23.7 + 6.4 i and z = -23.9 + 6.4 j.
constexpr float kBorderX = 1.9f;
// Both constants are the border of index 4: -23.7 + 25.6 = 1.9 and -23.9 + 25.6 = 1.7.
constexpr float kBorderZ = 1.7f;
// Two objects without the brackets round them, so that a test can put them into its own list. The
// text is passed to fmt as an argument and not as the format, so its braces stay single.
constexpr const char* kSettings =
    R"({"name": "Settings", "components": {"NavMeshSettings": {"groundLayers": [0], "obstacleLayers": [9],
        "cellSize": 0.4, "tileSize": 16}}},
       {"name": "Ground", "position": [0.3, -0.5, 0.1], "components": {"BoxCollider": {"size": [48, 1, 48]}}})";

constexpr float kSpeed = 5;
// Walking at full speed covers 2.5 in this time; an agent held at a seam covers nothing.
constexpr float kProgressWindow = 0.5f;
// Well under the 2.5 of a free walk, so that speeding up at the start doesn't count as being held.
constexpr float kLeastProgress = 1;

class NavTileBorderTest : public NavigationTest {};

std::string Show(Vector3 p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

float WayLength(const std::vector<Vector3>& way) {
    float length = 0;
    for (size_t i = 1; i < way.size(); ++i) length += Distance(way[i - 1], way[i]);
    return length;
}

/// How far `p` lies from the line through `a` and `b`, seen from above.
float OffLine(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 along = Normalized(Flat(b - a));
    const Vector3 offset = Flat(p - a);
    // Taking away the part of the offset that runs along the line leaves the part across it. The
    // line has no ends here, so a point beyond `b` may still be 0 off it. `a` and `b` must differ
    // in x or z, or there is no direction to normalize.
    return Length(offset - along * glm::dot(offset, along));
}

struct Walk {
    const char* what;
    Vector3 from;
    Vector3 to;
};

TEST_F(NavTileBorderTest, AnAgentWalksStraightOverTileBorders) {
    OpenBaked("navigation/Tiles", fmt::format(R"({{"objects": [{}]}})", kSettings));
    // Between x -20 and 20 the borders are -17.3, -10.9, -4.5, 1.9, 8.3 and 14.7. The diagonal
    // walk has the crossing of both border constants as its middle.
    const Walk walks[] = {
        {"across six borders", {-20, 0, 0}, {20, 0, 0}},
        {"along a border", {kBorderX, 0, -20}, {kBorderX, 0, 20}},
        {"through a tile corner", {kBorderX - 12, 0, kBorderZ - 12}, {kBorderX + 12, 0, kBorderZ + 12}},
        {"back across them", {20, 0, 0.5f}, {-20, 0, 0.5f}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.what);
        // Checked before any agent walks, so that a bent path is told apart from an agent that
        // strays from a straight one.
        EXPECT_NEAR(WayLength(NavMesh::FindPath(walk.from, walk.to)), Distance(walk.from, walk.to), 0.01f)
            << "the way is no straight line";
        NavAgent& agent = SpawnAgent(walk.from, fmt::format(R"("speed": {}, "acceleration": 60)", kSpeed));
        ASSERT_TRUE(agent.SetDestination(walk.to));
        const Ref<NavAgent> ref(agent);
        Vector3 windowStart = walk.from;
        float inWindow = 0;
        // The limit is the time at full speed and 2 more: 40 / 5 + 2 = 10 for the first walk.
        const bool arrived = StepUntil(
            [&] {
                const Vector3 now = ref->Owner().Position();
                EXPECT_LT(OffLine(now, walk.from, walk.to), 0.05f) << "left the straight way at " << Show(now);
                inWindow += kFrameSeconds;
                // Near the goal the agent may cover less than kLeastProgress simply because it
                // arrives, so the last stretch isn't judged.
                if (inWindow >= kProgressWindow && FlatDistance(now, walk.to) > kLeastProgress) {
                    EXPECT_GE(FlatDistance(now, windowStart), kLeastProgress) << "held back at " << Show(now);
                    windowStart = now;
                    inWindow = 0;
                }
                return FlatDistance(now, walk.to) < 0.1f;
            },
            Distance(walk.from, walk.to) / kSpeed + 2);
        EXPECT_TRUE(arrived) << "stands at " << Show(ref->Owner().Position());
        ref->Owner().Destroy();
        Step();
    }
}

// A cottage of 7 x 6 with a door of 3 in its south wall, its floor area exactly under its walls.
std::string Cottage(Vector3 at) {
    struct Wall {
        Vector3 centre;
        Vector3 size;
    };
    // The two south walls cover x -3.5 to -0.7 and 2.3 to 3.5. The door between them is 3 wide
    // with its middle at x 0.8, the x at which the test below samples the door and walks through
    // it.
    const Wall walls[] = {{{-2.1f, 1.5f, -2.8f}, {2.8f, 3, 0.4f}},
                          {{2.9f, 1.5f, -2.8f}, {1.2f, 3, 0.4f}},
                          {{0, 1.5f, 2.8f}, {7, 3, 0.4f}},
                          {{-3.3f, 1.5f, 0}, {0.4f, 3, 5.2f}},
                          {{3.3f, 1.5f, 0}, {0.4f, 3, 5.2f}}};
    std::string objects;
    for (const Wall& wall : walls) {
        const Vector3 p = at + wall.centre;
        // Each wall ends with a comma and the floor, added last, has none, so the result can stand
        // at the end of a JSON list.
        objects += fmt::format(
            R"({{"name": "Wall", "layer": 9, "position": [{}, {}, {}], "components": {{"BoxCollider": {{"size": [{}, {}, {}]}}}}}},)",
            p.x, p.y, p.z, wall.size.x, wall.size.y, wall.size.z);
    }
    objects += fmt::format(
        R"({{"name": "Floor", "position": [{}, 0, {}], "components": {{"NavArea": {{"area": "InDoorF1", "centre": [0, 0.5, 0], "size": [7, 2, 6]}}}}}})",
        at.x, at.z);
    return objects;
}

struct Placing {
    const char* what;
    Vector3 at;
};

TEST_F(NavTileBorderTest, AFloorAreaAtATileBorderLeavesNoGap) {
    // Where the door opens (x 0.1 to 1.5 once the agent's radius is kept from its jambs) and the floor ends.
    const Placing placings[] = {
        {"a border through the door", {kBorderX - 0.8f, 0, 4}},
        {"a border along the floor's edge at the door", {0, 0, kBorderZ + 3}},
        {"a border along the wall's inside", {0, 0, kBorderZ + 2.6f}},
        {"a border along the floor's side edge", {kBorderX - 3.5f, 0, 4}},
        {"a border through the room", {kBorderX, 0, kBorderZ + 0.6f}},
    };
    for (const Placing& placing : placings) {
        SCOPED_TRACE(placing.what);
        // The borders stay with the ground while the cottage moves, so each placing needs a bake
        // of its own.
        OpenBaked("navigation/Cottage", fmt::format(R"({{"objects": [{}, {}]}})", kSettings, Cottage(placing.at)));
        const NavAreaMask indoor = NavMesh::AreaMask("InDoorF1");
        ASSERT_NE(indoor, 0u);
        // The room as far as an agent of radius 0.5 reaches, less what simplifying the outline may cut off.
        for (float x = -1.8f; x <= 1.8f; x += 0.1f) {
            for (float z = -1.3f; z <= -0.2f; z += 0.1f) {
                const Vector3 point = placing.at + Vector3(x, 0, z);
                // The radius is kept small so that a sample can't bridge a gap by finding ground
                // on its far side.
                const std::optional<NavHit> hit = NavMesh::Sample(point, 0.05f);
                ASSERT_TRUE(hit) << "a gap in the room at " << Show(point);
                EXPECT_EQ(hit->mask, indoor) << Show(point);
            }
        }
        // Runs from outside, over the floor's edge at -3 and past the wall's inner face at -2.6,
        // into the room. The area changes on the way, so only the presence of ground is checked.
        for (float z = -3.6f; z <= -2.0f; z += 0.1f) {
            const Vector3 point = placing.at + Vector3(0.8f, 0, z);
            EXPECT_TRUE(NavMesh::Sample(point, 0.05f)) << "a gap in the door at " << Show(point);
        }
        const Vector3 outside = placing.at + Vector3(0.8f, 0, -7);
        const Vector3 inside = placing.at + Vector3(0.8f, 0, -0.5f);
        const std::vector<Vector3> way = NavMesh::FindPath(outside, inside);
        ASSERT_FALSE(way.empty());
        EXPECT_LT(FlatDistance(way.back(), inside), 0.01f) << "the room can't be reached from outside";
        // Straight through the door it is 7 - 0.5 = 6.5, which leaves 0.5 for small bends.
        EXPECT_LT(WayLength(way), 7) << "the way goes round rather than through the door";
    }
}

}  // namespace
