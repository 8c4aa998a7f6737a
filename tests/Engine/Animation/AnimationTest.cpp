/*
 * Plays clips on spawned objects and compares the poses of their limbs with values worked out from
 * the keys. A test spawns an object from JSON, takes one Step so that the clip shows its start,
 * then moves time on with StepSeconds and reads the transforms. That first Step matters: the times
 * in the expectations count from the frame it shows. Clips come from content files or are written
 * inline, and broken ones are expected to throw while the object is being spawned.
 */
#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Schema.h"
#include "support/EngineTest.h"

namespace {

constexpr float kDegrees = 0.5f;  // how near a rotation must come
// Meant for poses that rest on a key or a held value. Heights and scales sampled between keys get
// a wider 0.01.
constexpr float kNear = 1e-3f;

class AnimationTest : public EngineTest {
protected:
    // The component types must be known before a Spawn can name "Animation" in its JSON, hence the
    // constructor.
    AnimationTest() { AddAnimationComponents(components); }
};

// Compares whole rotations by the angle between them, not the Euler angles one by one, since
// different triples can describe the same rotation.
float Off(Quaternion rotation, Vector3 angles) {
    return AngleBetween(rotation, Euler(angles));
}

TEST_F(AnimationTest, KeyframesAreInterpolatedOnALimb) {
    const Ref<Object> rig = Spawn(R"({"template": "animation/Rig",
        "components": {"Animation": {"clip": "animation/Run"}}})");
    const Object& leg = rig->At("Legs/LegL");
    const Object& arm = rig->At("Body/Chest/ArmL");
    Step();  // shows the clip's start
    EXPECT_LT(Off(leg.LocalRotation(), {30, 0, 0}), kDegrees);
    EXPECT_LT(Off(arm.LocalRotation(), {-20, 0, 0}), kDegrees);
    StepSeconds(0.1f);
    // The leg swings from 30 to 0 degrees in 0.25 s, so after 0.1 s it stands at 30 * (1 - 0.1 /
    // 0.25) = 18.
    EXPECT_LT(Off(leg.LocalRotation(), {18, 0, 0}), kDegrees);
    StepSeconds(0.15f);
    EXPECT_LT(Off(leg.LocalRotation(), {0, 0, 0}), kDegrees);
    EXPECT_LT(Off(arm.LocalRotation(), {0, 0, 0}), kDegrees);
    EXPECT_LT(Off(rig->At("Legs/LegR").LocalRotation(), {0, 0, 40}), kDegrees) << "one key holds";
    EXPECT_NEAR(rig->At("Body").LocalPosition().y, 1, kNear) << "what no clip drives stays";
    StepSeconds(1);  // a looping clip wraps
    EXPECT_LT(Off(leg.LocalRotation(), {0, 0, 0}), kDegrees);
    EXPECT_TRUE(rig->Get<Animation>().IsPlaying("Run"));
}

TEST_F(AnimationTest, InterpolationEasesOrStepsBetweenKeys) {
    struct Case {
        const char* interpolation;
        float quarterWay;  // the height a quarter of the way between keys 0 and 2
    };
    // At t = 0.25 of a rise by 2, linear gives 2 * 0.25 = 0.5. Smooth gives 2 * (3t² - 2t³) = 2 *
    // 0.15625 = 0.3125, and step holds the first key until the next is reached. The scale also
    // grows by 2, from 1 to 3, so one number serves both checks.
    for (const Case& c : {Case{"linear", 0.5f}, Case{"smooth", 2 * 0.15625f}, Case{"step", 0}}) {
        const Ref<Object> box = Spawn(std::string(R"({"components": {"Animation": {"clip": {"name": "Rise",
            "interpolation": ")") + c.interpolation +
                                      R"(", "limbs": {".": {"position": [[0, [0, 0, 0]], [1, [0, 2, 0]]],
            "scale": [[0, 1], [1, 3]]}}}}}})");
        Step();
        StepSeconds(0.25f);
        EXPECT_NEAR(box->LocalPosition().y, c.quarterWay, 0.01f) << c.interpolation;
        EXPECT_NEAR(box->LocalScale().x, 1 + c.quarterWay, 0.01f) << c.interpolation;
        box->Destroy();
    }
}

TEST_F(AnimationTest, AClipThatDoesntLoopStopsInItsLastPose) {
    // With playOnEnable off, the listed clips are merely available until Play names one.
    const Ref<Object> rig = Spawn(R"({"template": "animation/Rig", "components": {"Animation": {
        "clips": ["animation/Run", "animation/Fire"], "playOnEnable": false}}})");
    Animation& animation = rig->Get<Animation>();
    Step();
    EXPECT_FALSE(animation.IsPlaying());
    ASSERT_TRUE(animation.Play("Fire"));
    Step();  // a clip shows its start in the frame in which it was asked for
    StepSeconds(0.25f);
    EXPECT_TRUE(animation.IsPlaying("Fire"));
    EXPECT_NEAR(animation.NormalizedTime(), 0.5f, 0.05f);
    EXPECT_NEAR(rig->At("Body/Chest").LocalPosition().z, -0.1f, 0.01f);
    // 0.25 + 0.3 s runs past Fire's length of 0.5 s, which follows from the normalized time of 0.5
    // above. The clip ends and leaves the chest at its last key, -0.2, twice the way it had gone
    // by the middle.
    StepSeconds(0.3f);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(rig->At("Body/Chest").LocalPosition().z, -0.2f, kNear);
    StepSeconds(0.5f);
    EXPECT_NEAR(rig->At("Body/Chest").LocalPosition().z, -0.2f, kNear) << "it stays there";

    // From the middle, as a tray starts its bobbing at a random point.
    ASSERT_TRUE(animation.Play("Run", 0.25f));
    Step();
    EXPECT_LT(Off(rig->At("Legs/LegL").LocalRotation(), {0, 0, 0}), kDegrees);
    // An unknown name is refused with false and a log line that contains it, not with an
    // exception.
    EXPECT_FALSE(animation.Play("Dance"));
    EXPECT_TRUE(log.Contains("Dance"));
}

TEST_F(AnimationTest, CrossFadeHandsOverEvenly) {
    const Ref<Object> rig = Spawn(R"({"template": "animation/Rig", "components": {"Animation": {
        "clip": "animation/Idle", "clips": ["animation/Fire"]}}})");
    Animation& animation = rig->Get<Animation>();
    Step();
    ASSERT_TRUE(animation.CrossFade("Fire", 0.2f));
    Step();
    // Half of the 0.2 s fade has passed, so the arm is halfway to Fire's -90 degrees. The next
    // 0.15 s complete the fade, and Fire alone decides the pose.
    StepSeconds(0.1f);
    EXPECT_LT(Off(rig->At("Body/Chest/ArmL").LocalRotation(), {-45, 0, 0}), 1.0f);
    StepSeconds(0.15f);
    EXPECT_LT(Off(rig->At("Body/Chest/ArmL").LocalRotation(), {-90, 0, 0}), kDegrees);
}

/// A number that another module would own, such as a widget's alpha.
class Glow : public Component {
public:
    // Ties the JSON key "level" to the field, so that {"Glow": {"level": 0.2}} sets it at
    // spawning.
    static void Describe(Schema<Glow>& schema) { schema.Field("level", &Glow::level); }
    float level = 0;
};

TEST_F(AnimationTest, ClipsKeyTheNumbersThatModulesRegister) {
    components.Add<Glow>();
    // The getter tells by nullopt that a limb has no such number. The setter uses the component
    // without checking for it, so it must not be called for such a limb; the child "Plain", which
    // has a glow track but no Glow, covers that case.
    AnimatedProperties::Add("glow", {[](Object& limb) -> std::optional<float> {
                                         const Ref<Glow> glow = limb.GetComponent<Glow>();
                                         return glow ? std::optional(glow->level) : std::nullopt;
                                     },
                                     [](Object& limb, float value) { limb.GetComponent<Glow>()->level = value; }});
    const Ref<Object> lamp = Spawn(R"({"components": {"Glow": {"level": 0.2}, "Animation": {
        "clip": {"name": "Pulse", "limbs": {".": {"glow": [[0, 1], [1, 3]]}, "Plain": {"glow": [[0, 5]]}}},
        "clips": [{"name": "Dim", "limbs": {".": {"scale": [[0, 2]]}}}]}}, "children": [{"name": "Plain"}]})");
    Step();
    StepSeconds(0.5f);
    EXPECT_NEAR(lamp->Get<Glow>().level, 2, 0.01f) << "the limb without one is left alone";
    // Dim has no glow track, so the number fades back to the 0.2 it had before any clip drove it.
    lamp->Get<Animation>().CrossFade("Dim", 0.2f);
    Step();
    StepSeconds(0.1f);
    // Pulse also advances during the Step that shows the start of the fade, which makes one frame
    // more than the six in 0.1 s. With frames of 1/60 s it reaches about 2.23, and halfway to 0.2
    // that is about 1.22.
    const float pulse = 1 + 2 * (0.5f + 7 * kFrameSeconds);  // the clip it fades out of runs on meanwhile
    EXPECT_NEAR(lamp->Get<Glow>().level, Lerp(0.2f, pulse, 0.5f), 0.01f) << "fading to its value at rest";

    // "gloom" was never registered, so the clip is rejected at spawning instead of the track being
    // ignored.
    EXPECT_THROW(Spawn(R"({"components": {"Animation": {"clip": {"limbs": {".": {"gloom": [[0, 1]]}}}}}})"),
                 ContentError);
}

TEST_F(AnimationTest, AMissingLimbIsWarnedAboutOnce) {
    const Ref<Object> box = Spawn(R"({"name": "Box", "components": {"Animation": {"clip": {"name": "Wave", "loop": true,
        "limbs": {"Arm": {"position": [[0, 1]]}, ".": {"position": [[0, [0, 2, 0]]]}}}}}})");
    // Many frames pass here, yet the warning is counted once. The track for the object itself,
    // ".", goes on working beside the missing limb.
    StepSeconds(0.5f);
    EXPECT_EQ(log.Count("no limb Arm"), 1);
    EXPECT_NEAR(box->LocalPosition().y, 2, kNear);
}

TEST_F(AnimationTest, BrokenClipsNameThePlace) {
    // In turn: an unknown property, a track without keys, keys whose times run backwards, and a
    // misspelt field name. The text added behind each clip closes the braces opened before it, so
    // the clip itself is the one thing wrong.
    for (const char* clip : {R"({"limbs": {"Arm": {"spin": [[0, 1]]}}})", R"({"limbs": {"Arm": {"position": []}}})",
                             R"({"limbs": {"Arm": {"position": [[1, 0], [0, 1]]}}})", R"({"lenght": 1})"}) {
        EXPECT_THROW(Spawn(std::string(R"({"components": {"Animation": {"clip": )") + clip + "}}}"), ContentError)
            << clip;
    }
}

}  // namespace
