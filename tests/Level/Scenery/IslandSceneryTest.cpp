/*
 * Plays the battle level up to the battle state, then warps the player in and out of the scenery's
 * areas and checks how it reacts. SetUp finds the level manager and the player's state, which GoTo
 * needs for its warps. The tests collect their objects from the running scene, so scenery added to
 * the level is covered without a change here. Effects that take time are given kSettleSeconds
 * before they are judged.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Scenery/G_BlendObjCtrl.h"
#include "Level/Scenery/G_GrassCtrl.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "playtest/GameTest.h"

#include <cstdlib>
#include <optional>

namespace {

/// Long enough for an area to show what it culled, the object's first frame and a whole fade.
constexpr float kSettleSeconds = 0.5f;
// Both the distance between probes and the radius of each mesh sample.
constexpr float kProbeStep = 0.5f;

/// The battle island, landed on: what its roofs, see-through scenery and grass do for a player who walks there.
class IslandSceneryTest : public GameTest {
protected:
    void SetUp() override {
        Launch("GameField_Battle");
        StepSeconds(3);
        // The jump comes after the first seconds of the level, and the battle state is then waited
        // for, up to 60 s.
        Tap("Btn_Jump");
        level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
        // An ASSERT and not an EXPECT, because the next condition already reads through `level`.
        ASSERT_TRUE(level);
        ASSERT_TRUE(StepUntil([&] { return level->MainPlayerState->State == CharState::battle; }, 60));
        owner = level->MainPlayerState;
    }

    // Goes through each root's whole tree, so nested objects are found too.
    template <class T>
    static std::vector<Ref<T>> All() {
        std::vector<Ref<T>> found;
        for (const auto& root : Scene::Roots()) {
            for (const Ref<T>& one : root->GetComponentsInTree<T>()) found.push_back(one);
        }
        return found;
    }
    /// A walkable point of the object's blend area within its radius, looked for behind it (towards +z, where it hides
    /// the player from the camera) first; none when there is none.
    static std::optional<Vector3> BlendPoint(const G_BlendObjCtrl& blend) {
        const NavAreaMask area = NavMesh::AreaMask("InBlendArea");
        const Vector3 foot = Flat(blend.criclePos());
        const Vector3 directions[] = {
            kForward, Normalized(kForward + kRight), Normalized(kForward - kRight), kRight, -kRight, -kForward};
        for (const Vector3& direction : directions) {
            // Ends a step short of the radius, as a sample may land up to kProbeStep from the
            // point asked for.
            for (float reach = kProbeStep; reach < blend.ChackRadius - kProbeStep; reach += kProbeStep) {
                const std::optional<NavHit> hit = NavMesh::Sample(foot + direction * reach, kProbeStep);
                // The sample can also slide onto ordinary ground or outside the radius, so the
                // area and the distance of the actual hit are checked again.
                if (hit && hit->mask == area && Distance(hit->position, foot) < blend.ChackRadius) return hit->position;
            }
        }
        return std::nullopt;
    }
    /// Puts the player on the mesh at `position`, as the level warps fighters; its controls sample the ground there.
    void GoTo(Vector3 position) { level->Obj_SetPos(*owner, position); }
    // Saves nothing unless the FOGFALL_SHOTS folder is set, so normal runs write no files.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
    }

    Ref<G_LevelMgr> level;
    Ref<G_CharacterState> owner;
};

TEST_F(IslandSceneryTest, EveryRoofFadesWhileThePlayerStandsInsideAndComesBackWhenItLeaves) {
    const std::vector<Ref<G_buildingCtrl>> buildings = All<G_buildingCtrl>();
    // With an empty list the loop below would pass without checking a thing.
    ASSERT_FALSE(buildings.empty());
    bool pictured = false;
    for (const Ref<G_buildingCtrl>& building : buildings) {
        SCOPED_TRACE(building->Owner().Path());
        ASSERT_TRUE(building->RoofMR2D) << "a roof that fades";
        const Vector3 centre = building->criclePos();
        GoTo(centre);
        // RoofHidden changes at the start of the fade; the wait after it lets the alpha reach 0.
        EXPECT_TRUE(StepUntil([&] { return building->RoofHidden(); }, kSettleSeconds)) << "indoors at its centre";
        StepSeconds(kSettleSeconds);
        EXPECT_EQ(building->RoofMR2D->GetMaterial().GetColor().a, 0);
        EXPECT_TRUE(building->RoofMR2D->GetMaterial().IsTransparent()) << "a faded roof is blended";
        EXPECT_FALSE(building->RoofMR2D->CastShadows()) << "and casts no shadow onto the floor";
        if (!pictured) Picture("IslandRoofFaded");
        pictured = true;
        // Out of its radius, wherever the nearest walkable point lies.
        GoTo(centre + Vector3(0, 0, -building->ChackRadius - 1));
        // Leaving has to undo all three effects: transparency, blending and the missing shadow.
        EXPECT_TRUE(StepUntil([&] { return !building->RoofHidden(); }, kSettleSeconds)) << "back outside";
        StepSeconds(kSettleSeconds);
        EXPECT_FALSE(building->RoofMR2D->GetMaterial().IsTransparent()) << "a whole roof draws opaque";
        EXPECT_TRUE(building->RoofMR2D->CastShadows()) << "and casts the sun's shadow";
        // This second renderer is optional, and a building without one is accepted.
        if (building->RoofMR) {
            EXPECT_TRUE(building->RoofMR->CastShadows());
        }
    }
}

TEST_F(IslandSceneryTest, SeeThroughSceneryBlendsOverThePlayerAndGrassBendsAroundIt) {
    const std::vector<Ref<G_BlendObjCtrl>> blends = All<G_BlendObjCtrl>();
    ASSERT_FALSE(blends.empty());
    for (const Ref<G_BlendObjCtrl>& blend : blends) {
        SCOPED_TRACE(blend->Owner().Path());
        const std::optional<Vector3> inside = BlendPoint(*blend);
        ASSERT_TRUE(inside) << "a walkable blend area within its radius";
        GoTo(*inside);
        EXPECT_TRUE(StepUntil([&] { return blend->Blended(); }, kSettleSeconds)) << "in its blend area";
        // Leaves towards -z, the opposite side from the one BlendPoint tries first, and ends 1
        // beyond the radius.
        GoTo(blend->criclePos() + Vector3(0, 0, -blend->ChackRadius - 1));
        EXPECT_TRUE(StepUntil([&] { return !blend->Blended(); }, kSettleSeconds)) << "out of its radius";
    }

    const std::vector<Ref<G_GrassCtrl>> patches = All<G_GrassCtrl>();
    ASSERT_FALSE(patches.empty());
    for (const Ref<G_GrassCtrl>& patch : patches) {
        SCOPED_TRACE(patch->Owner().Path());
        GoTo(patch->Owner().Position());
        StepSeconds(kSettleSeconds);
        bool bent = false;
        for (int blade = 0; blade < static_cast<int>(patch->RelateMRs.size()); ++blade) {
            // One blade with an x offset is enough. A patch without blades leaves `bent` false and
            // fails.
            bent = bent || patch->Offset(blade) != 0;
        }
        EXPECT_TRUE(bent) << "some blade leans away from a player in the middle of the patch";
    }
    // Taken with the player still in the last patch visited.
    Picture("IslandGrassBent");
}

}  // namespace
