// The battle island's scenery answering the player: every roof fades while the player stands inside its house,
// every see-through object while the player stands behind it, and grass bends round the player. The player lands
// from the plane and is then set down where each check needs it. Set FOGFALL_SHOTS to a folder to keep a picture of
// each place.

#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMesh.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Scenery/G_BlendObjCtrl.h"
#include "Level/Scenery/G_GrassCtrl.h"
#include "Level/Scenery/G_PathArea.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "playtest/GameTest.h"

#include <cstdlib>
#include <optional>

namespace {

// A fade takes 0.2 s.
constexpr float kSettle = 0.4f;

class MapLookTest : public GameTest {
protected:
    // Leaves the player in the battle state, which the tests rely on. The manager, its player and
    // the jump button must exist before the tap, and the manager is checked first because the
    // later conditions read through it.
    void SetUp() override {
        Launch("GameField_Battle");
        ASSERT_TRUE(StepUntil([&] { return Manager() && Manager()->MainPlayerState && FindControl("Btn_Jump"); }, 10));
        Tap("Btn_Jump");
        ASSERT_TRUE(StepUntil([&] { return Manager()->MainPlayerState->State == CharState::battle; }, 60));
    }

    Ref<G_LevelMgr> Manager() const { return Scene::FindComponent<G_LevelMgr>(); }

    // Sets the player down and then waits 0.4 s, twice the length of a fade, so that callers read
    // a finished fade and not one under way. It needs the player that SetUp waited for.
    void StandAt(Vector3 point) {
        Manager()->Obj_SetPos(*Manager()->MainPlayerState, point);
        StepSeconds(kSettle);
    }

    // Does nothing unless FOGFALL_SHOTS is set. With the folder "out" and the name "Grass" the
    // picture is out/MapGrass.png.
    void Keep(const std::string& name) {
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/Map" + name + ".png");
    }

    template <class T>
    static std::vector<Ref<T>> All() {
        std::vector<Ref<T>> found;
        for (const auto& root : Scene::Roots()) {
            for (const Ref<T>& component : root->GetComponentsInTree<T>()) found.push_back(component);
        }
        return found;
    }

    /// A walkable point of the given area within `reach` of `centre`, nearest to it; none when there is none.
    static std::optional<Vector3> GroundOf(NavAreaMask area, Vector3 centre, float reach, float from = 0) {
        // Tries a square grid of points 0.5 apart and skips those outside the ring between `from`
        // and `reach`. With a reach of 2 that is 9 by 9 points, of which the corners drop out.
        constexpr float kStep = 0.5f;
        std::optional<Vector3> best;
        for (float z = -reach; z <= reach; z += kStep) {
            for (float x = -reach; x <= reach; x += kStep) {
                const float distance = Length(Vector2(x, z));
                if (distance > reach || distance < from) continue;
                // The short sampling distance keeps each hit beside its grid point.
                const std::optional<NavHit> hit = NavMesh::Sample(centre + Vector3(x, 0, z), 0.1f);
                // The masks must be equal, not merely overlap, so a caller passes the mask of one
                // area.
                if (!hit || hit->mask != area) continue;
                if (!best || Distance(hit->position, centre) < Distance(*best, centre)) best = hit->position;
            }
        }
        return best;
    }
};

TEST_F(MapLookTest, EveryRoofFadesWhileThePlayerStandsInItsHouseAndComesBackOutside) {
    const NavAreaMask indoors = NavMesh::AreaMask("InDoorF1");
    const NavAreaMask outdoors = NavMesh::AreaMask("Walkable");
    const std::vector<Ref<G_buildingCtrl>> buildings = All<G_buildingCtrl>();
    ASSERT_GE(buildings.size(), 30u);
    bool kept = false;
    for (const Ref<G_buildingCtrl>& building : buildings) {
        const std::string name = building->Owner().Parent()->Name();
        const Vector3 centre = building->CenterTran ? building->CenterTran->Position() : building->Owner().Position();
        const std::optional<Vector3> floor = GroundOf(indoors, centre, 2);
        ASSERT_TRUE(floor) << name;
        StandAt(*floor);
        EXPECT_TRUE(building->RoofHidden()) << name << " inside";
        // One picture of an interior is enough; a further one would have the same name.
        if (!kept) Keep("Indoors");
        kept = true;
        // For a radius of 6 the ring runs from 6 to 10. Without the inner limit the search could
        // return a point just outside the wall but still within the radius.
        const std::optional<Vector3> yard =
            GroundOf(outdoors, centre, building->ChackRadius + 4, building->ChackRadius);
        ASSERT_TRUE(yard) << name;
        StandAt(*yard);
        EXPECT_FALSE(building->RoofHidden()) << name << " outside";
    }
}

TEST_F(MapLookTest, EverySeeThroughObjectTurnsSeeThroughWhileThePlayerStandsBehindIt) {
    const NavAreaMask behind = NavMesh::AreaMask("InBlendArea");
    const std::vector<Ref<G_BlendObjCtrl>> objects = All<G_BlendObjCtrl>();
    ASSERT_GE(objects.size(), 8u);
    for (const Ref<G_BlendObjCtrl>& object : objects) {
        const std::string name = object->Owner().Parent()->Name();
        // Half a unit less than the radius, so that the spot is not on its very edge.
        const std::optional<Vector3> spot = GroundOf(behind, object->Owner().Position(), object->ChackRadius - 0.5f);
        ASSERT_TRUE(spot) << name;
        StandAt(*spot);
        EXPECT_TRUE(object->Blended()) << name;
        // Cuts the name at its first digit, so Tree12 gives BehindTree and other numbered trees
        // share that picture. A name without digits stays whole, since substr accepts npos as a
        // length.
        Keep("Behind" + name.substr(0, name.find_first_of("0123456789")));
        // Toward -z and 3 beyond the radius: with a radius of 5 the player is set down 8 away.
        StandAt(object->Owner().Position() + Vector3(0, 0, -object->ChackRadius - 3));
        EXPECT_FALSE(object->Blended()) << name;
    }
}

TEST_F(MapLookTest, GrassBendsAwayFromThePlayerInTheTownTheFarmAndTheVillage) {
    const std::vector<Ref<G_GrassCtrl>> patches = All<G_GrassCtrl>();
    ASSERT_GE(patches.size(), 10u);
    int bent = 0;
    for (const Ref<G_GrassCtrl>& patch : patches) {
        const std::optional<NavHit> ground = NavMesh::Sample(patch->Owner().Position(), 1);
        // A patch with no ground within 1 of it is passed over; the final count of at least 10
        // keeps the test from passing when too many are.
        if (!ground) continue;
        StandAt(ground->position);
        // Offsets may have either sign, so the largest size counts, and one bent entry is enough
        // for the patch.
        float most = 0;
        for (int i = 0; i < static_cast<int>(patch->RelateMRs.size()); ++i)
            most = std::max(most, std::abs(patch->Offset(i)));
        EXPECT_GT(most, 0.1f) << patch->Owner().Parent()->Name();
        bent += most > 0.1f;
    }
    EXPECT_GE(bent, 10);
    Keep("Grass");
}

TEST_F(MapLookTest, ThePlacesOfTheIslandAsThePlayerSeesThem) {
    struct Place {
        const char* name;
        Vector3 at;
    };
    for (const Place& place :
         {Place{"Millbrook", {-20, 0, 22}}, Place{"Saltquay", {160, 0, -214}}, Place{"Greenacre", {165, 0, 146}},
          Place{"Lodge", {-108, 0, 80}}, Place{"Ruins", {-212, 0, -12}}, Place{"AshHill", {-150, 0, -186}},
          Place{"Netwick", {-185, 0, 158}}, Place{"StoneCircle", {-30, 0, 206}}, Place{"WolfHollow", {235, 0, -5}},
          Place{"PineCamp", {-10, 0, -146}}}) {
        SCOPED_TRACE(place.name);
        // The listed points have height 0 and need not lie on the mesh, so each may be moved up to
        // 3 to reach it.
        const std::optional<NavHit> ground = NavMesh::Sample(place.at, 3);
        ASSERT_TRUE(ground);
        StandAt(ground->position);
        // The place's own area, which shows its scenery, counts the player near.
        const Ref<G_PathArea> area = G_AI_MapDataMgr::Instance()->CheckArea(Manager()->MainPlayer->Position());
        ASSERT_TRUE(area);
        EXPECT_EQ(area->Owner().Name(), place.name);
        EXPECT_TRUE(area->AutoHide && area->InActive);
        Keep(place.name);
    }
}

}  // namespace
