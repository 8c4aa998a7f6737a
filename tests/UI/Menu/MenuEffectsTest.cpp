// The hub's two light effects as they move over a few seconds of frames.

#include "Engine/Core/Math.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Menu/UIEfx_CharLight.h"
#include "UI/Menu/UIEfx_EggLight.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// At 60 frames a second a beam moves 30 / 60 = 0.5 degrees a frame, so the sampled extreme can
// miss the limit by nearly that much.
constexpr float kTolerance = 0.6f;  // degrees, or a frame's swing at 30 degrees a second

class MenuEffectsTest : public EngineTest {
protected:
    // The types must be registered before Spawn reads a scene text that names them.
    MenuEffectsTest() { components.Add<UIEfx_CharLight, UIEfx_EggLight, WidgetRect, Image>(); }

    /// The z angle of an object, in degrees.
    static float Roll(const Object& object) {
        // Turns the right-hand axis by the rotation and measures where it points: a roll of 20
        // degrees gives about (0.94, 0.34), and atan2 returns 20.
        const Vector3 right = object.LocalRotation() * kRight;
        return std::atan2(right.y, right.x) * kRadToDeg;
    }
};

TEST_F(MenuEffectsTest, TheBeamsSwingBetweenTheirLimitsAThirdOfASwingApart) {
    const Ref<Object> beams = Spawn(R"({"name": "Beams", "components": {"UIEfx_CharLight": {"angle": 20}},
        "children": [{"name": "Point0"}, {"name": "Point1"}, {"name": "Point2"}]})");
    // Both start outside the range of the swing, so the first frame replaces them.
    std::array<float, 3> lowest{99, 99, 99};
    std::array<float, 3> highest{-99, -99, -99};
    bool apart = false;
    // From -20 to 20 and back is 80 degrees, about 2.7 seconds or 160 frames, so each beam meets
    // both limits whatever its starting phase.
    for (int frame = 0; frame < 180; ++frame) {  // three seconds: more than one whole swing
        Step();
        std::array<float, 3> now{};
        for (int i = 0; i < 3; ++i) {
            now[i] = Roll(beams->At("Point" + std::to_string(i)));
            lowest[i] = std::min(lowest[i], now[i]);
            highest[i] = std::max(highest[i], now[i]);
        }
        // One frame in which neighbouring beams differ is enough, as beams may cross at other
        // moments.
        apart = apart || (now[0] != now[1] && now[1] != now[2]);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lowest[i], -20, kTolerance);
        EXPECT_NEAR(highest[i], 20, kTolerance);
    }
    EXPECT_TRUE(apart);
}

TEST_F(MenuEffectsTest, TheEggGlowBreathesOnceASecond) {
    const Ref<Object> glow =
        Spawn(R"({"name": "Light", "rect": {}, "components": {"Image": {}, "UIEfx_EggLight": {}}})");
    const Image& image = glow->Get<Image>();
    Step();
    const float start = image.GetColor().a;
    // Half a period takes the alpha from its middle, 0.5, to its peak, 1; the second half brings
    // it back.
    StepSeconds(0.5f);
    const float half = image.GetColor().a;
    StepSeconds(0.5f);
    EXPECT_NEAR(start, 0.5f, 0.02f);
    EXPECT_NEAR(half, 1, 0.02f);
    EXPECT_NEAR(image.GetColor().a, start, 0.02f);
    EXPECT_FLOAT_EQ(image.GetColor().r, 1);
}

}  // namespace
