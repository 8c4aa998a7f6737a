/*
 * Builds curves from keys in code and from JSON, and compares them with values worked out by hand.
 * Keys are written as time, value, in tangent and out tangent, where the tangents may be left out.
 * JSON goes through a record's field, so it is read the way a component's would be.
 */
#include "Engine/Animation/Curve.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Schema.h"

#include <gtest/gtest.h>

namespace {

constexpr float kNear = 1e-5f;

/// A record with a curve, as a component's field would hold one.
struct Bounce {
    static void Describe(Schema<Bounce>& schema) { schema.Field("curve", &Bounce::curve); }
    Curve curve;
};

// Wraps the text as the record's only field. Content that doesn't fit throws ContentError from
// here.
Curve Read(std::string_view json) {
    return FieldSource{ContentNode::Parse(std::string(R"({"curve": )") + std::string(json) + "}", "curve.json")}
        .As<Bounce>()
        .curve;
}

TEST(CurveTest, EvaluatesAtAndBetweenKeys) {
    const Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    struct Case {
        float time;
        float value;
    };
    // Flat tangents ease in and out: h(s) = 3s^2 - 2s^3.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{1, 1},
                          Case{1.5f, 0.5f}, Case{1.75f, 0.15625f}, Case{2, 0}, Case{9, 0}}) {
        EXPECT_NEAR(flat.Evaluate(c.time), c.value, kNear) << "at " << c.time;
    }
    // A slope of 4 out of the first key overshoots a straight line.
    const Curve steep({{0, 0, 0, 4}, {1, 1, 0, 0}});
    // At s = 0.25 the values give 0.15625 and the slope adds 4 * (s^3 - 2s^2 + s) = 0.5625.
    EXPECT_NEAR(steep(0.25f), 0.15625f + 4 * (0.015625f - 0.125f + 0.25f), kNear);
    EXPECT_EQ(Curve().Evaluate(3), 0);
    EXPECT_EQ(Curve::Constant(2).Evaluate(-5), 2);
    EXPECT_NEAR(Curve::Linear(1, 10, 3, 20)(2.5f), 17.5f, kNear);
}

TEST(CurveTest, WrapsAfterItsLastKey) {
    Curve ramp({{0, 0, 1, 1}, {2, 2, 1, 1}}, Curve::Wrap::loop);
    // The span is 2 long, so 2.5 reads as 0.5 and -0.5 as 1.5.
    EXPECT_NEAR(ramp(2.5f), 0.5f, kNear);
    EXPECT_NEAR(ramp(-0.5f), 1.5f, kNear);
    ramp.SetWrapMode(Curve::Wrap::pingPong);
    // On the way back 2.5 reads as 4 - 2.5 = 1.5; by 4.5 the curve rises again.
    EXPECT_NEAR(ramp(2.5f), 1.5f, kNear);
    EXPECT_NEAR(ramp(4.5f), 0.5f, kNear);
}

TEST(CurveTest, MovingAKeyKeepsTheKeysInOrder) {
    Curve arc({{0, 1}, {0.2f, 3}, {1, 0}});
    EXPECT_EQ(arc.MoveKey(1, {0.5f, 4}), 1);
    EXPECT_NEAR(arc(0.5f), 4, kNear);
    EXPECT_NEAR(arc(0), 1, kNear) << "the other keys stay";
    // Moved past the last key, the first one becomes index 2, which is returned.
    EXPECT_EQ(arc.MoveKey(0, {2, 5}), 2);
    EXPECT_EQ(arc.Keys().front().time, 0.5f);
    // An index without a key changes nothing and gives -1.
    EXPECT_EQ(arc.MoveKey(7, {}), -1);
    EXPECT_EQ(arc.AddKey({0.75f, 1}), 1);
    EXPECT_EQ(arc.KeyCount(), 4);
}

TEST(CurveTest, ContentGivesKeysWithOrWithoutTangents) {
    const Curve line = Read("[[0, 0], [1, 1]]");
    EXPECT_NEAR(line(0.25f), 0.25f, kNear) << "smooth tangents make a line of two keys";
    const Curve peak = Read("[[0, 0], [0.5, 1, 0, 0], {\"time\": 1, \"value\": 0}]");
    EXPECT_NEAR(peak(0.5f), 1, kNear);
    EXPECT_EQ(peak.Keys()[1].outTangent, 0);
    EXPECT_NEAR(peak.Keys()[0].outTangent, 2, kNear) << "towards its one neighbour";
    const Curve looped = Read(R"({"keys": [[0, 0], [1, 1]], "wrap": "loop"})");
    EXPECT_EQ(looped.WrapMode(), Curve::Wrap::loop);
    EXPECT_NEAR(looped(1.25f), 0.25f, kNear);

    // In turn: falling times, too few numbers, one tangent without the other (twice), an unknown
    // wrap and an unknown field.
    for (const char* broken : {"[[1, 0], [0, 1]]", "[[0]]", "[[0, 1, 2]]", R"([{"time": 0, "value": 1, "in": 0}])",
                               R"({"keys": [], "wrap": "bounce"})", R"({"kyes": []})"}) {
        EXPECT_THROW(Read(broken), ContentError) << broken;
    }
}

}  // namespace
