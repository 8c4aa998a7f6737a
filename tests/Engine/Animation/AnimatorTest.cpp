/*
 * Drives an Animator by its parameters, by direct calls and by content of its own, then checks the
 * states it reports and the local rotations of the rig's limbs. The fixture spawns a rig whose
 * controller has a base layer, 0, and an upper layer, 1, and runs one frame. A parameter that is
 * set takes effect in a later frame, so the tests set, step and only then look. The last tests
 * bring their own controllers as JSON, some of them broken on purpose.
 */
#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ContentNode.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

// How far, in degrees, a limb may be from its expected pose. Blended quaternions and whole frames
// of time don't land on exact angles.
constexpr float kDegrees = 0.5f;

// Compares whole rotations by the one angle between them, because different Euler triples can
// describe the same rotation. A perfect match gives 0, whatever the axis.
float Off(Quaternion rotation, Vector3 angles) {
    return AngleBetween(rotation, Euler(angles));
}

/// The rig of limbs, run by the fighter's animator.
class AnimatorTest : public EngineTest {
protected:
    // The component types are registered before the spawn, whose content names "Animator". The
    // step at the end runs a first frame, so each test begins with both layers in their start
    // states.
    AnimatorTest() {
        AddAnimationComponents(components);
        rig =
            Spawn(R"({"template": "animation/Rig", "components": {"Animator": {"controller": "animation/Fighter"}}})");
        animator = rig->GetComponent<Animator>();
        Step();
    }

    // The limb is a path below the rig, such as "Body/Chest/ArmL". The rotation is local, so a
    // parent that turns doesn't change what is measured.
    Quaternion Rotation(std::string_view limb) const { return rig->At(limb).LocalRotation(); }

    Ref<Object> rig;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, AFloatMovesItToAnotherStateWithACrossFade) {
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    EXPECT_EQ(animator->CurrentState(1), "UpIdle");
    EXPECT_LT(Off(Rotation("Legs/LegR"), {0, 0, 0}), kDegrees);
    animator->SetFloat("Move", 1);
    // Setting the parameter alone changes no state. This frame takes the transition and begins the
    // fade, so the leg still stands at 0 of its 40 degrees.
    Step();
    EXPECT_EQ(animator->CurrentState(0), "Move");
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_LT(Off(Rotation("Legs/LegR"), {0, 0, 0}), kDegrees) << "a fade starts from the old pose";
    StepSeconds(0.1f);
    EXPECT_LT(Off(Rotation("Legs/LegR"), {0, 0, 20}), kDegrees) << "halfway through the fade";
    StepSeconds(0.1f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_LT(Off(Rotation("Legs/LegR"), {0, 0, 40}), kDegrees);
    // The new state's clock starts with the fade, not after it: the two waits of 0.1 s make 0.2 of
    // a pass that lasts a second.
    EXPECT_NEAR(animator->NormalizedTime(0), 0.2f, 0.01f);

    animator->SetFloat("Move", 0);
    Step();
    EXPECT_EQ(animator->CurrentState(0), "Idle");
}

// The times add up from the shot: 0.1 s in, the arm is raised; at 0.4 s the clip still runs; at
// 0.55 s it has ended and the layer has gone back.
TEST_F(AnimatorTest, ATriggerFiresOnceAndTheEndOfAClipLeadsBack) {
    animator->SetTrigger("Fire");
    Step();
    EXPECT_EQ(animator->CurrentState(1), "Fire");
    EXPECT_FALSE(animator->GetBool("Fire")) << "a transition uses up its trigger";
    StepSeconds(0.1f);
    EXPECT_LT(Off(Rotation("Body/Chest/ArmL"), {-90, 0, 0}), kDegrees);
    // The condition for leaving is met from here on, yet the state must hold until its clip is
    // over, so both are needed.
    animator->SetBool("FireEnd", true);
    StepSeconds(0.3f);
    EXPECT_EQ(animator->CurrentState(1), "Fire") << "waits for the end of its clip";
    StepSeconds(0.15f);
    EXPECT_EQ(animator->CurrentState(1), "UpIdle");
    // Lets the fade back to the upper layer's idle state run out before the arm is measured.
    StepSeconds(0.15f);
    EXPECT_LT(Off(Rotation("Body/Chest/ArmL"), {0, 0, 0}), kDegrees) << "the base layer shows through again";

    // A trigger that no transition takes stays set until it is reset.
    animator->Play("Jump");
    // The base layer is already in Jump, so no transition uses this trigger up. GetBool reads a
    // trigger like a bool: true for as long as it waits.
    animator->SetTrigger("Jump");
    Step();
    EXPECT_TRUE(animator->GetBool("Jump"));
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, WithoutPosingTheStatesGoOnAndTheLimbsStayPut) {
    animator->SetPosing(false);
    animator->SetFloat("Move", 1);
    StepSeconds(0.3f);
    EXPECT_EQ(animator->CurrentState(0), "Move");
    EXPECT_FALSE(animator->IsInTransition(0)) << "the fade runs its time unseen";
    EXPECT_NEAR(animator->NormalizedTime(0), 0.3f, 0.03f);
    // The leg would be at 40 degrees by now if poses were written. It keeps the rotation it had
    // when posing was switched off.
    EXPECT_LT(Off(Rotation("Legs/LegR"), {0, 0, 0}), kDegrees);
    animator->SetTrigger("Fire");
    Step();
    EXPECT_EQ(animator->CurrentState(1), "Fire") << "transitions fire as ever";

    animator->SetPosing(true);
    // One frame is enough for the full 40 degrees, because the fade has already run out and isn't
    // played again from the old pose.
    Step();
    EXPECT_LT(Off(Rotation("Legs/LegR"), {0, 0, 40}), kDegrees) << "the pose catches up at once";
}

TEST_F(AnimatorTest, TheUpperLayerLeavesTheLegsAlone) {
    animator->SetFloat("Move", 1);  // or it would leave the run again
    // Play takes only a state's name and finds the layer that has it. It acts within the call, so
    // the state can be read before the next frame.
    animator->Play("Move");
    animator->Play("Fire");  // found on the upper layer
    EXPECT_EQ(animator->CurrentState(1), "Fire");
    Step();
    StepSeconds(0.25f);
    EXPECT_LT(Off(Rotation("Legs/LegL"), {0, 0, 0}), kDegrees) << "the run's swing, not the fire clip's key";
    EXPECT_LT(Off(Rotation("Legs/LegR"), {0, 0, 40}), kDegrees);
    EXPECT_LT(Off(Rotation("Body/Chest/ArmL"), {-90, 0, 0}), kDegrees);

    // At half weight the arm ends halfway between the base layer's 0 and the fire clip's -90
    // degrees, which is -45.
    animator->SetLayerWeight(animator->LayerIndex("Upper"), 0.5f);
    // Idle is left as soon as Move is 1, so the parameter goes back to 0 before Idle is played.
    animator->SetFloat("Move", 0);
    animator->Play("Idle");
    animator->Play("Fire");
    Step();
    EXPECT_LT(Off(Rotation("Body/Chest/ArmL"), {-45, 0, 0}), kDegrees) << "half of the idle arm, half raised";
    EXPECT_LT(Off(Rotation("Legs/LegL"), {0, 0, 0}), kDegrees);
}

// Nothing is set to end the jump: 0.45 s after it began the clip is over, and that alone leads
// back to Idle.
TEST_F(AnimatorTest, ARootClipMovesTheObjectAndEndsOnItsOwn) {
    rig->SetLocalPosition({5, 0, 5});
    Step();
    animator->SetTrigger("Jump");
    Step();
    EXPECT_EQ(animator->CurrentState(0), "Jump");
    StepSeconds(0.2f);
    // The object started at height 0, so the whole rise of 1 comes from the clip.
    EXPECT_NEAR(rig->LocalPosition().y, 1, 0.01f);
    StepSeconds(0.25f);
    EXPECT_EQ(animator->CurrentState(0), "Idle");
}

TEST_F(AnimatorTest, ABlendMixesClipsByAParameterAndKeepsThemInStep) {
    // Two clips of different lengths, 2 s at threshold 0 and 1 s at threshold 1. Only the second
    // one turns the right leg, which shows what a blend does with a limb that one clip leaves out.
    WriteContent("animators/animation/Gait.json", R"({"parameters": {"Move": "float"}, "layers": [{"states": {"Gait":
        {"blend": {"parameter": "Move", "clips": [
            [0, {"length": 2, "loop": true, "limbs": {"Legs/LegL": {"rotation": [[0, [0, 0, 0]], [1, [40, 0, 0]]]}}}],
            [1, {"length": 1, "loop": true, "limbs": {"Legs/LegL": {"rotation": [[0, [0, 0, 0]], [0.5, [80, 0, 0]]]},
                                                      "Legs/LegR": {"rotation": [[0, [0, 0, 40]]]}}}]]}}}}]})");
    const Ref<Object> walker = Spawn(R"({"template": "animation/Rig", "components": {"Animator": {
        "controller": "animation/Gait"}}})");
    Animator& gait = walker->Get<Animator>();
    // Halfway between the thresholds each clip weighs a half, and the pass lasts 0.5 * 2 + 0.5 * 1
    // = 1.5 s.
    gait.SetFloat("Move", 0.5f);
    Step();
    StepSeconds(0.3f);  // a fifth of the blend's pass of 1.5 s
    EXPECT_NEAR(gait.NormalizedTime(), 0.2f, 0.01f);
    // Both clips stand at the same fifth of their own length. The first is at 0.4 s, 0.4 * 40 = 16
    // degrees; the second at 0.2 s of the 0.5 s to its key, 0.4 * 80 = 32; the mean is 24.
    EXPECT_LT(Off(walker->At("Legs/LegL").LocalRotation(), {24, 0, 0}), kDegrees) << "16 and 32 degrees, half each";
    EXPECT_LT(Off(walker->At("Legs/LegR").LocalRotation(), {0, 0, 20}), kDegrees) << "half of the rest pose";
    // A value beyond the last threshold counts as that threshold, so the second clip plays alone.
    gait.SetFloat("Move", 3);
    Step();
    EXPECT_LT(Off(walker->At("Legs/LegR").LocalRotation(), {0, 0, 40}), kDegrees);
}

TEST_F(AnimatorTest, ConditionsOnEveryKindOfParameter) {
    // A parameter is given by its type alone or, like Level, with a starting value too.
    WriteContent("animators/animation/Steps.json", R"({
        "parameters": {"Level": {"type": "int", "value": 1}, "Ready": "bool", "Speed": "float", "Go": "trigger"},
        "layers": [{"start": "A", "states": {"A": {}, "B": {}, "C": {}, "D": {}, "E": {}},
            "transitions": [
                {"from": "A", "to": "B", "when": ["Level == 2"]},
                {"from": "B", "to": "C", "when": ["!Ready"]},
                {"from": "C", "to": "D", "when": ["Speed >= 0.5", "Go"]},
                {"from": "D", "to": "E", "when": ["Level != 2", "Ready"]}
            ]}]})");
    const Ref<Animator> steps =
        Spawn(R"({"components": {"Animator": {"controller": "animation/Steps"}}})")->GetComponent<Animator>();
    EXPECT_EQ(steps->GetInteger("Level"), 1);
    struct Case {
        std::function<void()> set;
        const char* state;
    };
    // The cases build on each other, so their order matters: every one starts from the state and
    // the parameters the last one left. B's way out is open on arrival, yet C comes a frame later,
    // so a frame takes one transition. Go waits, still set, until Speed reaches 0.5, and Ready
    // alone can't leave D while Level is 2.
    const Case cases[] = {
        {[&] { steps->SetInteger("Level", 3); }, "A"},
        {[&] { steps->SetInteger("Level", 2); }, "B"},
        {[] {}, "C"},
        {[&] { steps->SetTrigger("Go"); }, "C"},
        {[&] { steps->SetFloat("Speed", 0.5f); }, "D"},
        {[&] { steps->SetBool("Ready", true); }, "D"},
        {[&] { steps->SetInteger("Level", 0); }, "E"},
    };
    for (const Case& c : cases) {
        c.set();
        Step();
        EXPECT_EQ(steps->CurrentState(), c.state);
    }
}

// A misspelt name doesn't throw. It is logged once, though it is set twice here, and the animator
// stays in its state.
TEST_F(AnimatorTest, UnknownNamesAreWarnedAboutOnce) {
    animator->SetFloat("Mvoe", 1);
    animator->SetFloat("Mvoe", 2);
    animator->Play("Dance");
    Step();
    EXPECT_EQ(log.Count("no parameter Mvoe"), 1);
    EXPECT_TRUE(log.Contains("no state Dance"));
    EXPECT_EQ(animator->CurrentState(0), "Idle");
}

TEST_F(AnimatorTest, BrokenAnimatorsNameThePlace) {
    struct Case {
        const char* layer;
        const char* says;
    };
    // Each layer is meant to fail for one reason, and `says` is a piece of the message that tells
    // this reason from the others.
    const Case cases[] = {
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B", "when": ["Go"]}]})", "no state \"B\""},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": ["Went"]}]})", "no parameter"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": ["Go > 1"]}]})",
         "tested by its name"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": ["Level"]}]})",
         "needs a comparison"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": ["Level ~ 1"]}]})", "a comparison"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A"}]})", "needs a condition"},
        {R"({"states": {"A": {"clip": "animation/Nothing"}}})", "no AnimationClip"},
        {R"({"states": {}})", "needs a state"},
        {R"({"states": {"A": {}}, "start": "B"})", "no state"},
        {R"({"states": {"A": {}}, "mask": "Body"})", "\"mask\""},
        {R"({"states": {"A": {"blend": {"parameter": "Go", "clips": [[0, "animation/Idle"]]}}}})", "a float or an int"},
        {R"({"states": {"A": {"blend": {"parameter": "Level", "clips": [[1, "animation/Idle"], [0, "animation/Run"]]}}}})",
         "thresholds rise"},
        {R"({"states": {"A": {"clip": "animation/Idle", "blend": {}}}})", "a clip or a blend"},
    };
    for (const Case& c : cases) {
        // Every layer gets the same two parameters, a trigger and an int, so "Went" is unknown
        // while "Go" and "Level" fail only by how they are used.
        const std::string text =
            std::string(R"({"parameters": {"Go": "trigger", "Level": "int"}, "layers": [)") + c.layer + "]}";
        // Caught by hand because the message matters, not just the type. Reaching the line after
        // the spawn means that the broken layer was accepted.
        try {
            Spawn(std::string(R"({"components": {"Animator": {"controller": )") + text + "}}}");
            ADD_FAILURE() << c.layer;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.says)) << c.layer;
        }
    }
}

}  // namespace
