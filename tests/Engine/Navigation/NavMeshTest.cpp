/*
 * Tests what a baked mesh answers and how bad input is refused. Most tests open the wall field
 * through the fixture, which bakes it and loads it again, and then query NavMesh at points whose
 * answers follow from the field's measures. The others write scenes of their own to reach the
 * failures: no mesh, no ground, and mesh files that are cut, too long or hold unusable tiles.
 */
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMeshFile.h"
#include "Engine/Navigation/NavSceneBake.h"
#include "Engine/Navigation/NavigationTest.h"

namespace {

constexpr float kGroundTolerance = 0.01f;

using NavMeshTest = NavigationTest;

TEST_F(NavMeshTest, SamplesFindTheGroundWithinTheirRadiusAndNothingBeyond) {
    OpenWallField();
    ASSERT_TRUE(NavMesh::IsLoaded());
    // The wall fills z -0.5 to 0.5 and the agent's radius of 0.5 is kept from it, so ground starts
    // at z 1 and -1. From (3, 0, 0) a radius of 0.5 falls short of it, while from z 0.2 the nearer
    // side is 0.8 away. The field's edge at 20 likewise leaves ground up to 19.5, which is 5.5
    // from x 25: out of reach for 3, within reach for 6.
    struct Case {
        const char* where;
        Vector3 point;
        float radius;
        std::optional<Vector3> expected;  // x and z; y is always the ground's 0
    };
    const Case cases[] = {
        {"on open ground, from a little above", {5, 0.3f, -5}, 1, Vector3(5, 0, -5)},
        {"on open ground, at its height", {-4, 0, 6}, 0.5f, Vector3(-4, 0, 6)},
        {"inside the wall, too close", {3, 0, 0}, 0.5f, std::nullopt},
        {"inside the wall, far enough", {3, 0, 0.2f}, 1.5f, Vector3(3, 0, 1)},
        {"beyond the field's edge", {25, 0, 0}, 3, std::nullopt},
        {"beyond the field's edge, reaching it", {25, 0, 0}, 6, Vector3(19.5f, 0, 0)},
        {"high above the ground", {0, 5, 10}, 2, std::nullopt},
        {"beside an object on a layer that isn't baked", {-15, 0, -15}, 0.1f, Vector3(-15, 0, -15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::optional<NavHit> hit = NavMesh::Sample(c.point, c.radius);
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->position.y, 0, kGroundTolerance);
        // The outline follows cells of 0.25, so a position at an edge may be off by about one
        // cell.
        EXPECT_NEAR(hit->position.x, c.expected->x, 0.3f);
        EXPECT_NEAR(hit->position.z, c.expected->z, 0.3f);
        EXPECT_NEAR(hit->distance, Distance(hit->position, c.point), 1e-4f);
        EXPECT_LE(hit->distance, c.radius);
    }
}

TEST_F(NavMeshTest, AreasAreNamedBitsThatSamplesReportAndFilter) {
    OpenWallField();
    const NavAreaMask walkable = NavMesh::AreaMask("Walkable");
    const NavAreaMask indoor = NavMesh::AreaMask("InDoorF1");
    EXPECT_EQ(walkable, 1u);
    EXPECT_EQ(indoor, 2u);
    // A name that no area of this scene uses gives an empty mask rather than an error.
    EXPECT_EQ(NavMesh::AreaMask("InBlendArea"), 0u);

    const Vector3 hallCentre(10, 0, 10);
    EXPECT_EQ(NavMesh::Sample(hallCentre, 0.5f)->mask, indoor);
    EXPECT_EQ(NavMesh::Sample({-10, 0, 10}, 0.5f)->mask, walkable);
    // The hall is a square of 6, so plain ground is at least 3 from its centre and a radius of 2
    // can't reach it.
    EXPECT_FALSE(NavMesh::Sample(hallCentre, 2, walkable));
    // The plain ground nearest to the hall's centre lies in the middle of a side; its corners lie further, along x.
    const std::optional<NavHit> outside = NavMesh::Sample(hallCentre, 5, walkable);
    ASSERT_TRUE(outside);
    EXPECT_NEAR(outside->distance, 3, 0.35f);
    // Turned by 45 degrees, the hall has its corners 3 * sqrt(2) = 4.24 from the centre along x.
    // So 4.5 is outside and 3.8 inside; without the turn the hall would end at 3 and the second
    // sample would fail.
    EXPECT_EQ(NavMesh::Sample({10 + 4.5f, 0, 10}, 0.5f)->mask, walkable);
    EXPECT_TRUE(NavMesh::Sample({10 + 3.8f, 0, 10}, 0.3f, indoor));
}

TEST_F(NavMeshTest, PathsGoRoundTheWall) {
    OpenWallField();
    const std::vector<Vector3> path = NavMesh::FindPath({0, 0, -5}, {0, 0, 5});
    ASSERT_GE(path.size(), 3u);
    EXPECT_NEAR(Distance(path.front(), Vector3(0, 0, -5)), 0, 0.01f);
    EXPECT_NEAR(Distance(path.back(), Vector3(0, 0, 5)), 0, 0.01f);
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    // Round one end of the wall, half a unit off it: from the middle to (10.5, 0, -1), across, and back.
    EXPECT_NEAR(length, 2 * Length(Vector3(10.5f, 0, 4)) + 2, 1.0f);
    // The goal lies 40 beyond the ground's edge, and the answer is an empty path, not one that
    // leads part of the way.
    EXPECT_TRUE(NavMesh::FindPath({0, 0, -5}, {0, 0, 60}).empty());
}

TEST_F(NavMeshTest, ASceneThatWasNotBakedHasNoMesh) {
    WriteContent("scenes/navigation/Bare.json", R"({"objects": [{"name": "Nothing"}]})");
    Scene::Load("navigation/Bare");
    Step();
    EXPECT_FALSE(NavMesh::IsLoaded());
    EXPECT_FALSE(NavMesh::Sample({0, 0, 0}, 100));
    EXPECT_EQ(NavMesh::AreaMask("Walkable"), 0u);
    EXPECT_THROW(GatherNavBake(), std::runtime_error);
}

TEST_F(NavMeshTest, ABakeWithoutGroundFails) {
    // The box names no layer and so isn't on layer 3, the only one that counts as ground here.
    WriteContent("scenes/navigation/NoGround.json", R"({"objects": [
        {"name": "Settings", "components": {"NavMeshSettings": {"groundLayers": [3]}}},
        {"name": "Box", "components": {"BoxCollider": {}}}]})");
    Scene::Load("navigation/NoGround");
    Step();
    EXPECT_THROW(BakeNavMesh(GatherNavBake()), std::runtime_error);
}

TEST_F(NavMeshTest, ABrokenMeshFileIsAContentError) {
    OpenWallField();
    NavMeshFile file = BakeNavMesh(GatherNavBake());
    const std::string bytes = file.Write();
    EXPECT_EQ(NavMeshFile::Read(bytes, "whole").tiles, file.tiles);
    // The cuts leave nothing, a few bytes, a little more, and the whole file but its last byte.
    for (const size_t cut : {size_t(0), size_t(3), size_t(20), bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(NavMeshFile::Read(bytes.substr(0, cut), "cut"), ContentError);
    }
    EXPECT_THROW(NavMeshFile::Read(bytes + "x", "long"), ContentError);

    // Tiles that Detour would read beyond are a fault when the scene opens; the scene then has no mesh.
    ASSERT_TRUE(NavMesh::IsLoaded());
    // The copy has to be taken before the last tile of `file` is shortened, so that each of the
    // two files carries one kind of damage. Both are written by Write, so the damage lies inside a
    // tile and not in the layout of the file round it.
    NavMeshFile foreign = file;
    foreign.tiles[0] = "not a tile";
    file.tiles.back().pop_back();
    for (const auto& [scene, broken] :
         {std::pair("navigation/Short", file), std::pair("navigation/Foreign", foreign)}) {
        SCOPED_TRACE(scene);
        WriteContent("scenes/" + std::string(scene) + ".json", R"({"objects": []})");
        WriteContent("navmesh/" + std::string(scene) + ".bin", broken.Write());
        Scene::Load(scene);
        Step();
        ExpectFaults(1);
        EXPECT_TRUE(log.Contains("cut short or foreign"));
        // Without this the second scene could pass on the message that the first one left.
        log.Clear();
        EXPECT_FALSE(NavMesh::IsLoaded());
    }
}

}  // namespace
