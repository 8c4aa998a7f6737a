// The battle island as a player meets it: every place reachable, a gun never far, no way into the sea, a fog that
// starts round the whole island and closes on nobody's side. Read from the real scene, its baked navigation mesh
// and the tables; and the waiting island, open ground wherever a fighter appears.

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Level/G_LevelPlane.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Scenery/G_PathArea.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "playtest/GameTest.h"

#include <algorithm>
#include <optional>

namespace {

using namespace TAVO_Data;

constexpr float kIslandHalfWidth = 300;
// A fighter walks 6 units a second: about 15 s of walking.
constexpr float kGunWalk = 90;
// Beside its gun, as the scatter lays it.
constexpr Vector3 kAmmunitionBeside{2.5f, 0, 0};
constexpr float kReached = 1;
constexpr float kOnMesh = 0.5f;
// Wider than a fighter: a circle this small holds nobody.
constexpr float kDeadlyRadius = 2;

float PathLength(const std::vector<Vector3>& path) {
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

/// A convex outline on the ground, from the up-facing corners of a flat round shape.
struct Outline {
    std::vector<Vector2> corners;  // in order round it

    bool Contains(Vector2 p) const {
        int sign = 0;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const int side = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
            if (side == 0) continue;
            if (sign == 0) sign = side;
            if (side != sign) return false;
        }
        return true;
    }
};

class MapTest : public GameTest {
protected:
    void SetUp() override {
        Launch("GameField_Battle");
        ASSERT_TRUE(StepUntil([] { return Data_Asset::Instance().isInit && Scene::Name() == "GameField_Battle"; }, 5));
        ASSERT_TRUE(NavMesh::IsLoaded());
        const std::optional<NavHit> centre = NavMesh::Sample({0, 0, 0}, 10);
        ASSERT_TRUE(centre) << "the island's middle is not walkable";
        middle = centre->position;
    }

    /// The walkable points of a grid over the island, each moved onto the mesh.
    static std::vector<Vector3> WalkableGrid(float step) {
        std::vector<Vector3> points;
        for (float z = -kIslandHalfWidth; z <= kIslandHalfWidth; z += step) {
            for (float x = -kIslandHalfWidth; x <= kIslandHalfWidth; x += step) {
                const std::optional<NavHit> hit = NavMesh::Sample({x, 0, z}, kOnMesh);
                if (hit) points.push_back(hit->position);
            }
        }
        return points;
    }

    bool Reachable(Vector3 to) const {
        const std::vector<Vector3> path = NavMesh::FindPath(middle, to);
        return !path.empty() && Distance(path.back(), to) <= kReached;
    }

    template <class T>
    static std::vector<Ref<T>> All() {
        std::vector<Ref<T>> found;
        for (const auto& root : Scene::Roots()) {
            for (const Ref<T>& component : root->GetComponentsInTree<T>()) found.push_back(component);
        }
        return found;
    }

    /// Where the scatter may lay each gun: the places of the groups of weapons.
    static std::vector<Vector3> GunPlaces() {
        std::vector<Vector3> places;
        for (const SceneItemInfo& group : Data_Asset::Instance().list_sceneItem) {
            if (group.type != ItemType::weapon) continue;
            for (const Vector2& pos : group.pos) places.push_back({pos.x, 0, pos.y});
        }
        return places;
    }

    /// The sand of every lobe of the island: the shore.
    static std::vector<Outline> Shores() {
        std::vector<Outline> shores;
        const Ref<Object> island = Scene::Roots().empty() ? Ref<Object>() : Scene::Roots().front()->Find("/Island");
        if (!island) return shores;
        for (const auto& child : island->Children()) {
            if (child->Name().rfind("Sand", 0) != 0) continue;
            const Ref<MeshRenderer> renderer = child->GetComponent<MeshRenderer>();
            if (!renderer || !renderer->GetMesh()) continue;
            Outline outline;
            const Matrix4& world = child->LocalToWorld();
            std::vector<Vector2> top;
            for (const auto& vertex : renderer->GetMesh()->Vertices()) {
                if (vertex.position.y <= 0 || Length(Vector2(vertex.position.x, vertex.position.z)) < 1e-3f) continue;
                const Vector3 at = Vector3(world * Vector4(vertex.position, 1));
                top.push_back({at.x, at.z});
            }
            // Round the middle, in order of angle.
            Vector2 centre{child->Position().x, child->Position().z};
            std::sort(top.begin(), top.end(), [&](Vector2 a, Vector2 b) {
                return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
            });
            top.erase(std::unique(top.begin(), top.end(), [](Vector2 a, Vector2 b) { return Distance(a, b) < 1e-2f; }),
                      top.end());
            outline.corners = top;
            shores.push_back(outline);
        }
        return shores;
    }

    Vector3 middle;
};

TEST_F(MapTest, EveryItemPlaceAndBossZoneIsReachableFromTheMiddleOfTheIsland) {
    const Data_Asset& data = Data_Asset::Instance();
    ASSERT_FALSE(data.list_sceneItem.empty());
    int places = 0;
    for (size_t g = 0; g < data.list_sceneItem.size(); ++g) {
        const SceneItemInfo& group = data.list_sceneItem[g];
        const bool extras =
            std::any_of(group.item.begin(), group.item.end(), [](const SceneItemOne& one) { return one.ChildID >= 0; });
        for (const Vector2& pos : group.pos) {
            const Vector3 place{pos.x, 0, pos.y};
            EXPECT_TRUE(Reachable(place)) << "group " << g << " place (" << pos.x << ", " << pos.y << ")";
            if (extras) {
                EXPECT_TRUE(Reachable(place + kAmmunitionBeside))
                    << "group " << g << " ammunition beside (" << pos.x << ", " << pos.y << ")";
            }
            ++places;
        }
    }
    for (const SceneBossInfo& zone : data.list_sceneBoss) {
        EXPECT_TRUE(Reachable({zone.pos.x, 0, zone.pos.z})) << "boss zone (" << zone.pos.x << ", " << zone.pos.z << ")";
    }
    EXPECT_GT(places, 100);
}

TEST_F(MapTest, MapAreasCoverAllWalkableGroundAndEverySeededItemFallsToOneThatShowsIt) {
    Step();
    const Ref<G_AI_MapDataMgr> registry = G_AI_MapDataMgr::Instance();
    ASSERT_GE(registry->AllAreas.size(), 20u);
    int outside = 0;
    for (const Vector3& point : WalkableGrid(6)) {
        if (!registry->CheckArea(point) && ++outside <= 10) {
            ADD_FAILURE() << "(" << point.x << ", " << point.z << ") lies in no map area";
        }
    }
    EXPECT_EQ(outside, 0);
    // An item is filed into the first area within its radius + 10; the registry hides every seeded item once they
    // all lie, and only an area that hides and shows its scenery brings an item back when the player comes near.
    constexpr float kFiledWithin = 10;
    for (const SceneItemInfo& group : Data_Asset::Instance().list_sceneItem) {
        for (const Vector2& pos : group.pos) {
            const Vector3 place{pos.x, 0, pos.y};
            const auto filed =
                std::find_if(registry->AllAreas.begin(), registry->AllAreas.end(), [&](const Ref<G_PathArea>& a) {
                    return Distance(a->Owner().Position(), place) < a->CheckRadius + kFiledWithin;
                });
            ASSERT_NE(filed, registry->AllAreas.end()) << "(" << pos.x << ", " << pos.y << ")";
            EXPECT_TRUE((*filed)->AutoHide)
                << "(" << pos.x << ", " << pos.y << ") falls to " << (*filed)->Owner().Name();
        }
    }
}

TEST_F(MapTest, WhatAnAreaSwitchesLiesWellInsideItSoThatNothingAppearsOrVanishesOnTheScreen) {
    // An area reaches 15 beyond its radius, and the screen shows some 30 round the player: whatever an area switches
    // must lie 15 inside its radius, or the player would see it come and go.
    constexpr float kInside = 15;
    Step();
    const Ref<G_AI_MapDataMgr> registry = G_AI_MapDataMgr::Instance();
    int switched = 0;
    for (const Ref<G_PathArea>& area : registry->AllAreas) {
        if (!area->AutoHide) continue;
        const Vector3 centre = area->Owner().Position();
        std::vector<Ref<Object>> objects;
        for (const char* tag : {"AlphaObjs", "DetailObjs"}) {
            for (const Ref<Object>& object : Scene::FindAllWithTag(tag)) {
                if (FlatDistance(object->Position(), centre) <= area->CheckRadius) objects.push_back(object);
            }
        }
        for (const Ref<G_buildingCtrl>& building : area->RelateBuildings) objects.push_back(&building->Owner());
        for (const Ref<Object>& object : objects) {
            ++switched;
            EXPECT_LE(FlatDistance(object->Position(), centre), area->CheckRadius - kInside)
                << object->Parent()->Name() << " at the edge of " << area->Owner().Name();
        }
    }
    EXPECT_GT(switched, 50);
}

TEST_F(MapTest, FromAnyWalkableGroundAGunAndItsAmmunitionAreWithinFifteenSecondsOfWalking) {
    const Data_Asset& data = Data_Asset::Instance();
    // Every place of a group of guns is filled, whatever the battle's seed, and each gun has its rounds beside it.
    for (const SceneItemInfo& group : data.list_sceneItem) {
        if (group.type != ItemType::weapon) continue;
        EXPECT_GE(group.item.size(), group.pos.size()) << "a seed would leave gun places empty";
        for (const SceneItemOne& one : group.item) EXPECT_GE(one.ChildID, 0) << "gun " << one.ItemID;
    }
    const std::vector<Vector3> guns = GunPlaces();
    const std::vector<Vector3> samples = WalkableGrid(12);
    ASSERT_GT(samples.size(), 1000u);
    int far = 0;
    for (const Vector3& from : samples) {
        std::vector<Vector3> near = guns;
        std::sort(near.begin(), near.end(),
                  [&](Vector3 a, Vector3 b) { return Distance(a, from) < Distance(b, from); });
        bool found = false;
        for (const Vector3& gun : near) {
            if (Distance(gun, from) + Length(kAmmunitionBeside) > kGunWalk) break;
            const std::vector<Vector3> path = NavMesh::FindPath(from, gun);
            if (path.empty() || Distance(path.back(), gun) > kReached) continue;
            if (PathLength(path) + Length(kAmmunitionBeside) <= kGunWalk) {
                found = true;
                break;
            }
        }
        if (!found && ++far <= 10) ADD_FAILURE() << "no gun within 15 s of (" << from.x << ", " << from.z << ")";
    }
    EXPECT_EQ(far, 0);
}

TEST_F(MapTest, NothingIsWalkableBeyondTheShoreSaveThePiers) {
    const std::vector<Outline> shores = Shores();
    ASSERT_GE(shores.size(), 3u);
    std::vector<Bounds> piers;
    for (const Ref<BoxCollider>& box : All<BoxCollider>()) {
        if (box->Owner().Name().rfind("Pier", 0) == 0) piers.push_back(box->WorldBounds());
    }
    int beyond = 0;
    for (const Vector3& point : WalkableGrid(4)) {
        const Vector2 ground{point.x, point.z};
        const bool onLand =
            std::any_of(shores.begin(), shores.end(), [&](const Outline& o) { return o.Contains(ground); });
        const bool onPier = std::any_of(piers.begin(), piers.end(), [&](const Bounds& b) {
            return point.x >= b.min.x && point.x <= b.max.x && point.z >= b.min.z && point.z <= b.max.z;
        });
        if (!onLand && !onPier && ++beyond <= 10)
            ADD_FAILURE() << "walkable sea at (" << point.x << ", " << point.z << ")";
    }
    EXPECT_EQ(beyond, 0);
    // And the land is walkable: most of a shore's middle is ground.
    EXPECT_TRUE(NavMesh::Sample({0, 0, 0}, 3));
}

TEST_F(MapTest, TheFogStartsRoundTheWholeIslandAndClosesToACircleTooSmallToSurviveIn) {
    Step();
    const Ref<G_PoisonFogCtrl> fog = Scene::FindComponent<G_PoisonFogCtrl>();
    ASSERT_TRUE(fog);
    ASSERT_EQ(fog->nShrink, 10);
    ASSERT_GE(fog->ShrinkRate.size(), 10u);
    ASSERT_GE(fog->FogDamge.size(), 10u);
    // Nobody lands in the fog: the first circle holds every walkable point wherever the fog stands.
    float farthest = 0;
    for (const Vector3& point : WalkableGrid(10)) farthest = std::max(farthest, Length(Flat(point - fog->FogCenter)));
    EXPECT_LT(farthest, fog->MapRadius);
    // Each circle is smaller than the one before it and the last one holds nobody; the fog hurts more each time.
    for (int k = 1; k < fog->nShrink; ++k) {
        EXPECT_LT(fog->ShrinkRate[k], fog->ShrinkRate[k - 1]) << k;
        EXPECT_GE(fog->FogDamge[k], fog->FogDamge[k - 1]) << k;
    }
    EXPECT_LE(fog->MapRadius * fog->ShrinkRate[fog->nShrink - 1], kDeadlyRadius);
}

TEST_F(MapTest, TheFivePlaneRoadsCrossTheIslandAndAJumpAtEitherEndLandsOnIt) {
    constexpr int kSteps = 60;
    constexpr float kOverLand = 0.75f;
    constexpr float kLongestLeap = 3;
    const Ref<G_LevelPlane> plane = Scene::FindComponent<G_LevelPlane>();
    ASSERT_TRUE(plane);
    ASSERT_EQ(plane->RoadCount(), 5);
    for (int r = 0; r < plane->RoadCount(); ++r) {
        const G_LevelPlane::RoadInfo& road = plane->list_road[r];
        EXPECT_TRUE(NavMesh::Sample(Flat(road.start), kLongestLeap)) << "road " << r << " starts over the sea";
        EXPECT_TRUE(NavMesh::Sample(Flat(road.end), kLongestLeap)) << "road " << r << " ends over the sea";
        int land = 0;
        for (int i = 0; i <= kSteps; ++i) {
            const Vector3 at = Lerp(Flat(road.start), Flat(road.end), static_cast<float>(i) / kSteps);
            land += NavMesh::Sample(at, kLongestLeap).has_value();
        }
        EXPECT_GE(land, kOverLand * kSteps) << "road " << r << " flies mostly over the sea";
        for (int other = 0; other < r; ++other) {
            const G_LevelPlane::RoadInfo& o = plane->list_road[other];
            EXPECT_GT(Distance(o.start, road.start) + Distance(o.end, road.end), 100) << r << " repeats " << other;
        }
    }
}

TEST_F(MapTest, EveryBuildingCanBeEnteredAndItsFloorIsIndoors) {
    const NavAreaMask indoors = NavMesh::AreaMask("InDoorF1");
    ASSERT_NE(indoors, 0u);
    const std::vector<Ref<Object>> buildings = Scene::FindAllWithTag("Building");
    ASSERT_GE(buildings.size(), 30u);
    for (const Ref<Object>& building : buildings) {
        const Vector3 centre = building->Position();
        const std::optional<NavHit> floor = NavMesh::Sample(centre, 2.5f);
        ASSERT_TRUE(floor) << building->Parent()->Name() << " has no floor at (" << centre.x << ", " << centre.z << ")";
        EXPECT_EQ(floor->mask, indoors) << building->Parent()->Name();
        EXPECT_TRUE(Reachable(floor->position))
            << building->Parent()->Name() << " at (" << centre.x << ", " << centre.z << ")";
    }
}

TEST_F(MapTest, BehindEverySeeThroughObjectLiesGroundFromWhichItTurnsSeeThrough) {
    constexpr float kReach = 10;
    constexpr float kStep = 1;
    const NavAreaMask behind = NavMesh::AreaMask("InBlendArea");
    ASSERT_NE(behind, 0u);
    const std::vector<Ref<Object>> objects = Scene::FindAllWithTag("AlphaObjs");
    ASSERT_GE(objects.size(), 8u);
    for (const Ref<Object>& object : objects) {
        const Vector3 at = object->Position();
        bool found = false;
        for (float z = -kReach; z <= kReach && !found; z += kStep) {
            for (float x = -kReach; x <= kReach && !found; x += kStep) {
                const std::optional<NavHit> hit = NavMesh::Sample(at + Vector3(x, 0, z), 0.2f);
                found = hit && hit->mask == behind && Reachable(hit->position);
            }
        }
        EXPECT_TRUE(found) << object->Parent()->Name() << " at (" << at.x << ", " << at.z << ")";
    }
}

}  // namespace

namespace {

class WaitingIslandTest : public GameTest {};

TEST_F(WaitingIslandTest, FightersAppearingAnywhereWithin100OfTheMiddleStandOnGroundThatAMapAreaCovers) {
    // Bots appear up to 100 from the middle without being moved onto the mesh; a tree or a rock may stand there,
    // open ground never lies far.
    constexpr float kAppearWithin = 100;
    constexpr float kStep = 5;
    constexpr float kNearGround = 3;
    Launch("GameField_Wait");
    ASSERT_TRUE(StepUntilScene("GameField_Wait"));
    Step();
    ASSERT_TRUE(NavMesh::IsLoaded());
    const Ref<G_AI_MapDataMgr> registry = G_AI_MapDataMgr::Instance();
    int points = 0;
    for (float z = -kAppearWithin; z <= kAppearWithin; z += kStep) {
        for (float x = -kAppearWithin; x <= kAppearWithin; x += kStep) {
            if (Length(Vector2(x, z)) > kAppearWithin) continue;
            const std::optional<NavHit> ground = NavMesh::Sample({x, 0, z}, kNearGround);
            ++points;
            ASSERT_TRUE(ground) << "(" << x << ", " << z << ")";
            EXPECT_TRUE(registry->CheckArea(ground->position)) << "(" << x << ", " << z << ") lies in no map area";
        }
    }
    EXPECT_GT(points, 1000);
}

}  // namespace
