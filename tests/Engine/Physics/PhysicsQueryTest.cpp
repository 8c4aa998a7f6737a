/*
 * Tests rays, sphere sweeps and sphere overlaps against a row of colliders, and the bounds and
 * triangles of the collider shapes. The fixture's constructor spawns five objects along +z, and
 * most tests shoot down that lane and compare the names or distances of the hits with the row's
 * measures. Others move, disable or destroy members of the row first, to show that queries follow
 * such changes. The shape tests spawn objects of their own and compare world bounds.
 */
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsComponents.h"
#include "Engine/Physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace {

constexpr int kFighterLayer = 8;
// The mask of kFighterLayer alone: 1 << 8 = 256.
constexpr LayerMask kFighters = 256;
constexpr LayerMask kObstacles = 0x8600;    // layers 9, 10 and 15
constexpr LayerMask kSightBlockers = 1536;  // layers 9 and 10
constexpr float kExact = 1e-4f;

/// A lane along +z: a fighter's capsule at the start, a wall at 3, a ball at 5.5, a second fighter at 8 and a low
/// wall on layer 15 at 11.
class PhysicsQueryTest : public EngineTest {
protected:
    // The expected distances come from these numbers, as position less half the depth: the wall
    // starts at 3.5 - 0.5 = 3, the ball at 6 - 0.5 = 5.5, the second fighter at 8 - 0.5 = 7.5 and
    // the low wall at 11.5 - 0.5 = 11. Both walls reach from y 0 to 2.
    PhysicsQueryTest() {
        AddPhysicsComponents(components);
        me = Spawn(R"({"name": "Me", "layer": 8, "position": [0, 0, 0],
                       "components": {"CapsuleCollider": {"center": [0, 1, 0], "radius": 0.5, "height": 2}}})");
        wall = Spawn(R"({"name": "Wall", "layer": 9, "position": [0, 1, 3.5],
                         "components": {"BoxCollider": {"size": [4, 2, 1]}}})");
        ball = Spawn(R"({"name": "Ball", "layer": 10, "position": [0, 1, 6],
                         "components": {"SphereCollider": {"radius": 0.5}}})");
        other = Spawn(R"({"name": "Other", "layer": 8, "position": [0, 0, 8],
                          "components": {"CapsuleCollider": {"center": [0, 1, 0], "radius": 0.5, "height": 2}}})");
        low = Spawn(R"({"name": "Low", "layer": 15, "position": [0, 1, 11.5],
                        "components": {"BoxCollider": {"size": [4, 2, 1]}}})");
    }

    // At height 1 the ray runs through the middle of all five objects. It starts inside the
    // capsule of `me`.
    static Ray Lane(float height = 1) { return {{0, height, 0}, kForward}; }

    // Keeps the order of the hits, so that a comparison with ElementsAre checks the order as well
    // as the names.
    static std::vector<std::string> Names(const std::vector<PhysicsHit>& hits) {
        std::vector<std::string> names;
        for (const PhysicsHit& hit : hits) names.push_back(hit.object->Name());
        return names;
    }

    Ref<Object> me, wall, ball, other, low;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PhysicsQueryTest, RayReportsTheNearestHitButNotTheColliderItStartsIn) {
    // The mask includes the fighters' layer, so `me` is missing from the result because the ray
    // starts in it and not because it is masked out.
    const auto hit = Physics::Raycast(Lane(), 20, kFighters | kObstacles);
    ASSERT_TRUE(hit);
    EXPECT_EQ(wall, hit->object);
    EXPECT_EQ(wall->GetComponent<BoxCollider>(), hit->collider);
    EXPECT_NEAR(3, hit->distance, kExact);
    EXPECT_NEAR(3, hit->point.z, kExact);
    // The normal points out of the surface, back towards the ray's start.
    EXPECT_EQ(Vector3(0, 0, -1), hit->normal);
}

TEST_F(PhysicsQueryTest, RayAllReportsEveryColliderOnceNearestFirst) {
    const auto hits = Physics::RaycastAll(Lane(), 20, kAllLayers);
    EXPECT_THAT(Names(hits), ElementsAre("Wall", "Ball", "Other", "Low"));
    ASSERT_EQ(4u, hits.size());
    const float entries[] = {3, 5.5f, 7.5f, 11};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(entries[i], hits[i].distance, kExact) << hits[i].object->Name();
        EXPECT_NEAR(entries[i], hits[i].point.z, kExact) << hits[i].object->Name();
    }
}

TEST_F(PhysicsQueryTest, MasksAndReachChooseWhatARayMeets) {
    struct Case {
        LayerMask mask;
        float reach;
        std::vector<std::string> names;
    };
    // The reaches 5.49 and 5.5 lie on either side of the ball's surface at 5.5 and show that a hit
    // exactly at the end of the reach counts. A mask of 0 meets nothing.
    const Case cases[] = {
        {kFighters, 20, {"Other"}},
        {kObstacles, 20, {"Wall", "Ball", "Low"}},
        {kSightBlockers, 20, {"Wall", "Ball"}},
        {LayerBit(15), 20, {"Low"}},
        {kAllLayers, 5.49f, {"Wall"}},
        {kAllLayers, 5.5f, {"Wall", "Ball"}},
        {0, 20, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << test.mask << " reach " << test.reach);
        EXPECT_EQ(test.names, Names(Physics::RaycastAll(Lane(), test.reach, test.mask)));
        // The single query has to agree with the first entry of the full one, and has to find
        // nothing where no names are expected.
        const auto nearest = Physics::Raycast(Lane(), test.reach, test.mask);
        EXPECT_EQ(test.names.empty() ? "" : test.names.front(), nearest ? nearest->object->Name() : "");
    }
}

TEST_F(PhysicsQueryTest, WithoutAMaskRaysPassByTheLayerLeftOutOfThem) {
    Spawn(R"({"name": "Glass", "layer": 2, "position": [0, 1, 1.5], "components": {"BoxCollider": {}}})");
    // The glass stands before the wall, so the wall can be the nearest hit only if layer 2 is left
    // out when no mask is given. Naming kAllLayers brings it back, and the overlap at the glass's
    // own middle shows that the same default holds for spheres.
    EXPECT_EQ("Wall", Physics::Raycast(Lane(), 20)->object->Name());
    EXPECT_EQ("Glass", Physics::Raycast(Lane(), 20, kAllLayers)->object->Name());
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 1, 1.5f}, 0.1f)), IsEmpty());
}

TEST_F(PhysicsQueryTest, RayOverTheLowWallOrWithNoDirectionHitsNothing) {
    // The lane at 2.5 passes above both walls, whose tops are at 2, and above the ball and the
    // fighters. The two queries after it have no usable direction or a negative reach, and give no
    // hit rather than an error.
    EXPECT_FALSE(Physics::Raycast(Lane(2.5f), 20, kAllLayers));
    EXPECT_FALSE(Physics::Raycast({{0, 1, 0}, Vector3()}, 20, kAllLayers));
    EXPECT_FALSE(Physics::Raycast(Lane(), -1, kAllLayers));
    // A direction of any length is taken as its direction alone.
    const auto hit = Physics::Raycast({{0, 1, 0}, {0, 0, 7}}, 20, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(3, hit->distance, kExact);
}

TEST_F(PhysicsQueryTest, SphereOfNoLengthFindsWhatItOverlaps) {
    // From the fighter's middle: its own capsule, the wall 3 away, and not the ball 5.5 away.
    const auto hits = Physics::OverlapSphere({0, 1, 0}, 3.2f, kAllLayers);
    EXPECT_THAT(Names(hits), ElementsAre("Me", "Wall"));
    for (const PhysicsHit& hit : hits) EXPECT_EQ(0, hit.distance);
    // An overlap has no way travelled, so its distance is 0, but its point is still the nearest
    // one on the collider: here the wall's face at z 3.
    EXPECT_NEAR(3, hits[1].point.z, kExact);
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 1, 0}, 3.2f, kFighters)), ElementsAre("Me"));
    // A sweep of length 0 is a plain overlap test, and a radius of 0.5 doesn't reach the wall 3
    // away.
    EXPECT_THAT(Names(Physics::SphereCastAll({{0, 1, 0}, kForward}, 0.5f, 0, kObstacles)), IsEmpty());
}

TEST_F(PhysicsQueryTest, SphereSweepMeetsCollidersWhereItFirstTouchesThem) {
    const auto hits = Physics::SphereCastAll({{0, 1, 0}, kForward}, 0.75f, 6, kObstacles);
    EXPECT_THAT(Names(hits), ElementsAre("Wall", "Ball"));
    ASSERT_EQ(2u, hits.size());
    // The distance is how far the sphere's centre travels until it touches: 3 - 0.75 = 2.25 for
    // the wall and 4.75 for the ball. The point lies on the collider's surface, at 3 and 5.5. The
    // low wall would be touched at 11 - 0.75 = 10.25, beyond the sweep's 6.
    EXPECT_NEAR(2.25f, hits[0].distance, kExact);
    EXPECT_NEAR(3, hits[0].point.z, kExact);
    EXPECT_NEAR(6 - 0.5f - 0.75f, hits[1].distance, kExact);
    EXPECT_NEAR(5.5f, hits[1].point.z, kExact);
    EXPECT_EQ(Vector3(0, 0, -1), hits[1].normal);
}

TEST_F(PhysicsQueryTest, QueriesSeeAMoveMadeEarlierInTheFrame) {
    // Without this query the colliders might be read for the first time after the move, and the
    // test would pass even if later changes went unnoticed. No Step runs between the changes and
    // the queries below.
    ASSERT_TRUE(Physics::Raycast(Lane(), 20, kObstacles));  // brings every collider up to date
    const Vector3 aside(10, 0, 0);
    // The wall is 4 wide, so at x 10 it covers 8 to 12 and is clear of the lane.
    wall->SetPosition(wall->Position() + aside);
    EXPECT_EQ("Ball", Physics::Raycast(Lane(), 20, kObstacles)->object->Name());

    // Moving a parent moves the colliders under it.
    wall->SetPosition(wall->Position() - aside);
    // Keeping the world pose leaves the ball at z 6, so the row has to read the same before the
    // parent moves.
    ball->SetParent(wall, Object::Keep::worldPose);
    EXPECT_THAT(Names(Physics::RaycastAll(Lane(), 20, kObstacles)), ElementsAre("Wall", "Ball", "Low"));
    wall->SetPosition(wall->Position() + aside);
    EXPECT_THAT(Names(Physics::RaycastAll(Lane(), 20, kObstacles)), ElementsAre("Low"));

    // A change of layer or of size counts as well.
    low->SetLayer(kFighterLayer);
    EXPECT_THAT(Names(Physics::RaycastAll(Lane(), 20, kObstacles)), IsEmpty());
    other->Get<CapsuleCollider>().SetRadius(0.25f);
    // The thinner capsule starts at 8 - 0.25 = 7.75. The low wall is now on the fighters' layer
    // too, but lies behind it at 11.
    EXPECT_NEAR(7.75f, Physics::Raycast(Lane(), 20, kFighters)->distance, kExact);
}

TEST_F(PhysicsQueryTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    // Disabling one collider and deactivating a whole object both have to work at once, so the
    // query follows without a Step.
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    ball->SetActive(false);
    EXPECT_THAT(Names(Physics::RaycastAll(Lane(), 20, kAllLayers)), ElementsAre("Other", "Low"));
    other->GetComponent<CapsuleCollider>()->Destroy();
    low->Destroy();
    // The destroyed collider and the destroyed object are looked for only after a frame has
    // passed.
    Step();
    EXPECT_THAT(Names(Physics::RaycastAll(Lane(), 20, kAllLayers)), IsEmpty());

    // Disabling and deactivating can be undone: both objects come back at their old places, again
    // without a Step.
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    ball->SetActive(true);
    EXPECT_THAT(Names(Physics::RaycastAll(Lane(), 20, kAllLayers)), ElementsAre("Wall", "Ball"));
}

TEST_F(PhysicsQueryTest, ColliderMadeInCodeIsHitAtOnce) {
    const Ref<Object> post = Object::Create("Post");
    post->SetPosition({0, 0, 1.5f});
    post->SetLayer(9);
    // The post's near face is at 1.5 - 0.1 = 1.4. It stands 4 high round y 0, so it reaches up to
    // 2 and crosses the lane at height 1. No Step runs before the query.
    post->AddComponent<BoxCollider>()->SetSize({0.2f, 4, 0.2f});
    EXPECT_NEAR(1.4f, Physics::Raycast(Lane(), 20, kObstacles)->distance, kExact);
}

TEST_F(PhysicsQueryTest, BoundsOfATurnedScaledBox) {
    const Ref<Object> crate = Spawn(R"({"name": "Crate", "position": [1, 0, 2], "rotation": [0, 90, 0], "scale": 2,
                                        "components": {"BoxCollider": {"center": [0, 0.5, 1], "size": [1, 1, 3]}}})");
    const BoxCollider& box = crate->Get<BoxCollider>();
    // Scale comes first, then the turn, then the position: the centre (0, 0.5, 1) becomes (0, 1,
    // 2), then (2, 1, 0), then (3, 1, 2). The size doubles to (2, 2, 6), whose half extents are
    // (3, 1, 1) after the turn.
    const Bounds bounds = box.WorldBounds();
    // Turned a quarter clockwise seen from above, the box's length along z lies along x.
    const Vector3 centre(1 + 2, 1, 2);
    EXPECT_NEAR(0, Distance(centre - Vector3(3, 1, 1), bounds.min), kExact);
    EXPECT_NEAR(0, Distance(centre + Vector3(3, 1, 1), bounds.max), kExact);
    // The bounds span x 0 to 6, so a ray from x -1 enters after 1. From the centre the entry lies
    // behind the start, which gives a negative distance and not a missing one. The ray at y 5
    // passes over the top at 2 and has no entry at all.
    EXPECT_NEAR(1, *Physics::BoundsEntryDistance(box, {{-1, 1, 2}, kRight}), kExact);
    EXPECT_LT(*Physics::BoundsEntryDistance(box, {centre, kRight}), 0);
    EXPECT_FALSE(Physics::BoundsEntryDistance(box, {{-1, 5, 2}, kRight}));
}

TEST_F(PhysicsQueryTest, ContentNamesTheShapeFields) {
    // A list under a component's name gives the object several components of that class, and Get
    // returns the first of them.
    const Ref<Object> pole = Spawn(R"({"name": "Pole", "position": [20, 0, 0], "components": {
        "CapsuleCollider": {"center": [1, 2, 3], "radius": 0.25, "height": 4, "axis": "x"},
        "SphereCollider": [{"center": [0, 1, 0], "radius": 2}, {"enabled": false}]}})");
    const CapsuleCollider& capsule = pole->Get<CapsuleCollider>();
    EXPECT_EQ(Vector3(1, 2, 3), capsule.Center());
    EXPECT_EQ(0.25f, capsule.Radius());
    EXPECT_EQ(4, capsule.Height());
    EXPECT_EQ(CapsuleAxis::x, capsule.Axis());
    const Bounds bounds = capsule.WorldBounds();
    // The capsule's middle is (20, 0, 0) + (1, 2, 3) = (21, 2, 3). It reaches half its height, 2,
    // along x and its radius, 0.25, along y and z. The height therefore includes the round ends.
    EXPECT_EQ(Vector3(19, 1.75f, 2.75f), bounds.min);
    EXPECT_EQ(Vector3(23, 2.25f, 3.25f), bounds.max);
    EXPECT_EQ(2, pole->Get<SphereCollider>().Radius());
    EXPECT_THAT(Names(Physics::OverlapSphere({20, 1, 0}, 0.1f)), ElementsAre("Pole"));
}

TEST_F(PhysicsQueryTest, ScaleAndAxisShapeRoundColliders) {
    struct Case {
        const char* json;
        Bounds bounds;
    };
    // For the ball the scale of 3 gives a radius of 1.5 and moves its centre to y 3, hence 1.5 to
    // 4.5. For the capsule along z the height is 2 * 3 = 6 and the radius 0.5 * 2 = 1, as 2 is the
    // larger of the scales across the axis.
    const Case cases[] = {
        // A ball keeps round at its largest scale.
        {R"({"scale": [1, 3, 2], "components": {"SphereCollider": {"center": [0, 1, 0], "radius": 0.5}}})",
         {{-1.5f, 1.5f, -1.5f}, {1.5f, 4.5f, 1.5f}}},
        // The height scales along the axis, the radius by the larger scale across it.
        {R"({"scale": [2, 1, 3], "components": {"CapsuleCollider": {"radius": 0.5, "height": 2, "axis": "z"}}})",
         {{-1, -1, -3}, {1, 1, 3}}},
        // Too short for its radius, a capsule is a ball.
        {R"({"components": {"CapsuleCollider": {"radius": 1, "height": 1}}})", {{-1, -1, -1}, {1, 1, 1}}},
        // Turned a quarter about z, a capsule standing along y lies along x.
        {R"({"rotation": [0, 0, 90], "components": {"CapsuleCollider": {"radius": 0.5, "height": 3}}})",
         {{-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        const Ref<Object> object = Spawn(test.json);
        // Asking for the base class finds the collider whichever shape the case holds.
        const Bounds bounds = object->Get<Collider>().WorldBounds();
        EXPECT_NEAR(0, Distance(test.bounds.min, bounds.min), kExact);
        EXPECT_NEAR(0, Distance(test.bounds.max, bounds.max), kExact);
        object->Destroy();
    }
}

TEST_F(PhysicsQueryTest, EveryColliderWrapsItsBoundsInTriangles) {
    const Ref<Object> turned = Spawn(R"({"name": "Turned", "position": [5, 0, 5], "rotation": [10, 30, 20],
        "scale": [1, 2, 0.5], "components": {"BoxCollider": {"size": [1, 2, 3]}, "SphereCollider": {"radius": 1},
        "CapsuleCollider": {"radius": 0.5, "height": 3, "axis": "z"}}})");
    // The three colliders share one object, so they are checked under the same uneven scale and
    // turn.
    for (const auto& collider : turned->GetComponentsInTree<Collider>()) {
        SCOPED_TRACE(collider->TypeName());
        std::vector<Vector3> triangles;
        collider->AppendWorldTriangles(triangles);
        // Each triangle is three points in a row, and a box has 6 faces of 2 triangles: 6 * 2 * 3
        // = 36. The check also guards the reading of triangles[0] below.
        ASSERT_GE(triangles.size(), 36u);
        Bounds around{triangles[0], triangles[0]};
        for (const Vector3& point : triangles) {
            around.min = glm::min(around.min, point);
            around.max = glm::max(around.max, point);
        }
        const Bounds bounds = collider->WorldBounds();
        // The check is one-sided: the triangles may reach beyond the bounds, as a coarse hull
        // round a curved shape can, but they may not fall short of them by more than kExact.
        EXPECT_TRUE(glm::all(glm::lessThanEqual(around.min, bounds.min + kExact)));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(around.max, bounds.max - kExact)));
    }
}

}  // namespace
