/*
 * Checks the fighters' models against what the game asks of them: their height, the limbs their
 * animation clips move, the grip of both hands on a heavy gun and the landing after a respawn. The
 * model, animator and size come from the game's tables, so a new character is covered by the
 * height and grip tests without a change here. Measurements are taken after some steps, once scale
 * and pose have taken effect, and where a limit is given in a model's own units the world distance
 * is divided by the model's scale.
 */
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/PoseMixer.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Renderer.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/FighterArena.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"

#include <algorithm>
#include <optional>

namespace {

using TAVO_Data::Data_Asset;

// The head display floats this high over a fighter; a model must end below it, hat and halo included.
constexpr float kHeadDisplayHeight = 3.3f;
// Shorter than this and a fighter is lost among the scenery at the battle camera's distance.
constexpr float kShortestFighter = 2.2f;
// Multiplied by a table's modelSize to give the full scale. A modelSize of 1.5 gives 1.05 and
// passes the check for a scale of 1; 1.4 gives 0.98 and fails.
constexpr float kModelScale = 0.7f;
// Seconds stepped after a death before the fighter is expected in the buy state.
constexpr float kLieDead = 2.1f;
// A heavy gun and where a model's fists are: at the end of each arm, as far down it as the model's hand.
constexpr int kRifle = 1001;
constexpr int kGunSlot = 1;
constexpr float kFistDownTheArm = 0.56f;
// In a model's own units: the left fist closes on the gun when its middle lies within this of the gun's line, ahead
// of the grip and no further than half the gun's length; the gun points the way the fighter faces, a little down.
constexpr float kFistOnTheGun = 0.2f;
constexpr float kFistAheadAtMost = 0.4f;
constexpr float kGunLevel = 0.97f;  // the cosine of 14 degrees
// Time given to the animator to reach a pose before the hands are measured.
constexpr float kPoseSeconds = 0.6f;

// Joins the world boxes of the renderers that are live: boxes from 0 to 1 and from 2 to 3 give one
// from 0 to 3. With nothing drawn the result is empty, since a zero box would look like a real one
// at the origin.
std::optional<Bounds> DrawnBounds(const Object& root) {
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : root.GetComponentsInTree<Renderer>()) {
        if (!renderer->IsLive()) continue;
        const Bounds bounds = renderer->WorldBounds();
        all = all ? Bounds{glm::min(all->min, bounds.min), glm::max(all->max, bounds.max)} : bounds;
    }
    return all;
}

// Searches depth first below the root and returns the first match. The root's own name isn't
// compared, which is why SceneHolds checks it separately.
Ref<Object> FindNamed(const Object& root, std::string_view name) {
    for (const std::unique_ptr<Object>& child : root.Children()) {
        if (child->Name() == name) return Ref<Object>(*child);
        if (Ref<Object> found = FindNamed(*child, name)) return found;
    }
    return {};
}

bool SceneHolds(std::string_view name) {
    for (const std::unique_ptr<Object>& root : Scene::Roots()) {
        if (root->Name() == name || FindNamed(*root, name)) return true;
    }
    return false;
}

class FighterModelsTest : public FighterArena {
protected:
    /// The height of a model's top when it stands on the ground at `fullScale`.
    float TopAtFullScale(const std::string& address, float fullScale) {
        const Ref<Object> model = Template::Load(address)->Instantiate();
        model->SetLocalScale(Vector3(fullScale));
        // The new scale must be taken up before the bounds are read.
        Step();
        const std::optional<Bounds> bounds = DrawnBounds(*model);
        // Removed at once, so the models of a long table don't pile up in the scene.
        model->Destroy();
        // A model that draws nothing counts as 0 high, which fails the least height asked of
        // characters.
        return bounds ? bounds->max.y : 0;
    }
};

TEST_F(FighterModelsTest, EveryFighterStandsTallEnoughAndEndsBelowItsHeadDisplay) {
    const auto& tables = Data_Asset::Instance();
    for (const auto& info : tables.GetCharAll()) {
        SCOPED_TRACE(info.model);
        // The drop-in after a respawn raises its dust once the model has grown to a scale of 1.
        EXPECT_GE(info.modelSize * kModelScale, 1.0f);
        const float top = TopAtFullScale(info.model, info.modelSize * kModelScale);
        EXPECT_GT(top, kShortestFighter);
        EXPECT_LT(top, kHeadDisplayHeight);
    }
    // Bosses have only the upper limit; some creatures may well be low.
    for (const auto& info : tables.GetBossAll()) {
        SCOPED_TRACE(info.model);
        EXPECT_LT(TopAtFullScale(info.model, info.modelSize * kModelScale), kHeadDisplayHeight);
    }
}

TEST_F(FighterModelsTest, EveryClipOfTheAnimatorsMovesLimbsThatTheModelsHave) {
    const auto& tables = Data_Asset::Instance();
    const std::pair<const char*, std::string> kinds[] = {{"Char/Fighter", tables.GetCharAll().front().model},
                                                         {"Char/Fighter", tables.GetBossById(1001).model},
                                                         {"Char/Beast", tables.GetBossById(1002).model},
                                                         {"Char/Beast", tables.GetBossById(1007).model}};
    for (const auto& [animator, address] : kinds) {
        SCOPED_TRACE(address);
        const auto controller = AnimatorController::Load(animator);
        ASSERT_TRUE(controller);
        const Ref<Object> model = Template::Load(address)->Instantiate();
        int clips = 0;
        for (const AnimatorLayer& layer : controller->Layers()) {
            for (const AnimatorState& state : layer.states) {
                // A state may play a single clip or blend several, so both sources are gathered
                // and checked alike.
                std::vector<std::shared_ptr<const AnimationClip>> played;
                if (state.clip) played.push_back(state.clip);
                for (const BlendPoint& point : state.blend) played.push_back(point.clip);
                for (const auto& clip : played) {
                    ++clips;
                    for (const LimbTracks& limb : clip->Limbs()) {
                        // An empty path names no limb to look up. Any other must exist, because
                        // the clip would otherwise move nothing on this model.
                        EXPECT_TRUE(limb.path.empty() || model->Find(limb.path))
                            << state.name << " moves " << limb.path << ", which the model lacks";
                        // A layer without a limb may move the whole body. One with a limb must
                        // stay below it, or it would disturb the pose of the other layers.
                        EXPECT_TRUE(layer.limb.empty() || IsUnderLimb(limb.path, layer.limb))
                            << state.name << " moves " << limb.path << " outside its layer";
                    }
                }
            }
        }
        // Keeps the test from passing on a controller with few or no clips, where the loops above
        // would check next to nothing.
        EXPECT_GE(clips, 7);
        model->Destroy();
    }
}

TEST_F(FighterModelsTest, EveryCharacterHoldsAHeavyGunInBothHandsAtRestAndAiming) {
    const auto& characters = Data_Asset::Instance().GetCharAll();
    std::vector<Ref<G_CharacterState>> fighters;
    for (size_t i = 0; i < characters.size(); ++i) {
        // Net ids start at 1 and the fighters stand 3 apart, so each one is separate from its
        // neighbours.
        fighters.push_back(
            Place(NetIdentity::ai, static_cast<int>(i) + 1, {3.0f * static_cast<float>(i), 0, 0}, characters[i].id));
    }
    // Everyone is armed before any time is given to the pose, so one wait serves all of them.
    for (const Ref<G_CharacterState>& fighter : fighters) {
        WaitReady(fighter);
        const Ref<G_Item_Weapon> gun =
            level->Item()->CreateLevelItem(TAVO_Data::ItemType::weapon, -1, kRifle, 1).As<G_Item_Weapon>();
        fighter->mPack->Pick_Weapon(gun, kGunSlot);
        fighter->mPack->Net_SetWeaponActive(kGunSlot);
    }
    // Used for both poses; the label tells in a failure which of the two was being measured.
    const auto check = [&](const char* how) {
        SCOPED_TRACE(how);
        for (const Ref<G_CharacterState>& fighter : fighters) {
            SCOPED_TRACE(fighter->CharId);
            const Object& model = *fighter->mModel->tf_model;
            const Object& grip = *fighter->mModel->GetWeaponParent();
            const Ref<Object> arm = model.Find("Hips/Body/ArmL");
            ASSERT_TRUE(arm);
            // World distances are divided by this to compare with the limits: at a scale of 1.4, a
            // fist 0.28 off the line is 0.2 off in the model's units.
            const float scale = model.LocalScale().x;
            const Vector3 along = grip.Rotation() * kForward;
            EXPECT_GT(glm::dot(along, model.Forward()), kGunLevel) << "the gun points the way the fighter faces";
            const Vector3 fist = arm->ToWorld(Vector3(0, -kFistDownTheArm, 0)) - grip.Position();
            // The part of the offset that runs along the barrel. With the gun along z and the fist
            // at (0.1, 0, 0.3) from the grip, at a scale of 1, it is 0.3, within the 0.4 allowed.
            const float ahead = glm::dot(fist, along) / scale;
            EXPECT_GT(ahead, 0) << "the left fist lies ahead of the grip";
            EXPECT_LT(ahead, kFistAheadAtMost);
            // What remains without that part is the distance from the gun's line: 0.1 in the same
            // example, under the limit of 0.2.
            EXPECT_LT(Length(fist - along * glm::dot(fist, along)) / scale, kFistOnTheGun) << "and on the gun";
        }
    };
    StepSeconds(kPoseSeconds);
    check("at rest");
    for (const Ref<G_CharacterState>& fighter : fighters) fighter->mModel->SetAnimator(G_CharacterModel::AniType::aim);
    StepSeconds(kPoseSeconds);
    check("aiming");
}

TEST_F(FighterModelsTest, ARespawnedCharacterLandsInADustCloudAtItsFullSize) {
    // Set before the fighter is placed. The respawn is expected to move from index 0 to the next
    // entry, 45, so the model really changes.
    TAVO_Data::Data_Player::Instance().char_use = {0, 45, -1};
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    WaitReady(owner);
    AsBattle();
    owner->CharIndex = 0;
    // Damage of the whole remaining HP, so this one call kills.
    owner->SetHpDownByFog(owner->HP);
    StepSeconds(kLieDead);
    ASSERT_EQ(owner->GetState(), CharState::buy);
    owner->State_ToSetPos();
    owner->SetToLifeAgain();
    ASSERT_EQ(owner->CharId, 45);
    // Checked before any step follows the respawn, to show that the dust waits for the new model
    // and isn't left from an earlier landing.
    EXPECT_FALSE(SceneHolds("efx_player_down")) << "no dust before the new model has come";
    // The value -1 means that no drop is pending any more; the dust and the final scale are
    // checked only then.
    ASSERT_TRUE(StepUntil([&] { return owner->charNeedDrop == -1; }));
    EXPECT_TRUE(SceneHolds("efx_player_down"));
    EXPECT_FLOAT_EQ(owner->mModel->tf_model->LocalScale().x, owner->mModel->modelSize);
}

}  // namespace
