/*
 * Checks small display aids on test canvases and in a test scene: the frame rate text, the version
 * banner, escaped player names, the touch effect and two spinners. Most tests build an object from
 * a template or inline JSON, advance the runtime by a known time and read the resulting text,
 * particles or rotation. The escape test needs no runtime and works on strings alone.
 */
#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/RichText.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Framework/UI_RichText.h"

class DeveloperAidTest : public ScreenTest {
protected:
    // Gives every frame an exact length, so the expected frame rates can be worked out by hand.
    void StepAt(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) Runtime::Current().Step(seconds);
    }
};

TEST_F(DeveloperAidTest, TheFrameRateIsTheMeanOfEachHundredFramesColouredByHowSmoothItIs) {
    const Ref<Object> canvas = CanvasWith(R"([{"template": "UI/Framework/ShowFPS"}])");
    const Label& text = canvas->Get<Label>("ShowFPS/Text");
    // One frame short of the first hundred, so there is no figure yet.
    StepAt(1.0f / 60, 99);
    EXPECT_EQ(text.GetText(), "FPS: --");
    StepAt(1.0f / 60, 1);
    EXPECT_EQ(text.GetText(), "FPS: <color=#69FF3C>60</color>");
    StepAt(1.0f / 40, 100);
    EXPECT_EQ(text.GetText(), "FPS: <color=#FFE23C>40</color>");
    // 50 frames of 1/60 s and 50 of 1/12 s: 100 frames in 5 s.
    StepAt(1.0f / 60, 50);
    StepAt(1.0f / 12, 50);
    // The rate is frames over time, 100 / 5 = 20. A mean of the two rates, 60 and 12, would give
    // 36.
    EXPECT_EQ(text.GetText(), "FPS: <color=#FF3C3C>20</color>");
}

TEST_F(DeveloperAidTest, TheBannerNamesTheBuildsVersion) {
    const Ref<Object> canvas = CanvasWith(R"([{"template": "UI/Framework/DevShow"}])");
    Step();
    std::string version;
    // Each part is a byte, and to_string writes it as a number where appending it directly would
    // add a character.
    for (const uint8_t part : TAVO_Data::Data_Build::Instance().Version()) {
        version += (version.empty() ? "" : ".") + std::to_string(part);
    }
    EXPECT_EQ(canvas->Get<Label>("DevShow").GetText(), "[v" + version + " - 开发中版本，非最终效果]");
    EXPECT_EQ(TAVO_Data::Data_Build::Instance().Version().size(), 4u);
}

TEST(RichTextEscapeTest, APlayersNameShowsAsItIsWrittenInsideTaggedText) {
    const Color white;
    // Whole tags, an unclosed tag, nested and stray brackets, a lone closing tag, and plain text
    // that must come through unchanged.
    for (const std::string name :
         {"<color=red>Bob</color>", "<size=200>大", "a<b>c</b>", "<<>>", "</color>", "尾<", "普通"}) {
        const std::string line = "<color=#FF5151>" + UI_RichText::Escape(name) + "</color>   击败了你!";
        EXPECT_EQ(RichText::Plain(line, true), name + "   击败了你!") << name;
        const std::vector<StyledChar> chars = RichText::Parse(line, true, white, 28);
        // The bare name is parsed with tags switched off as the reference. It stands first in the
        // line once the outer tag is gone, so the same index means the same character in both.
        const std::vector<StyledChar> alone = RichText::Parse(name, false, white, 28);
        ASSERT_GE(chars.size(), alone.size()) << name;
        for (size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(chars[i].code, alone[i].code) << name;
            EXPECT_EQ(chars[i].colour, Color::FromBytes(0xFF, 0x51, 0x51)) << name;
            EXPECT_FALSE(chars[i].bold || chars[i].sizedByTag) << name;
        }
        // The text after the name is back in the base colour, so the outer tag was closed where it
        // should be.
        EXPECT_EQ(chars.back().colour, white) << name;
    }
}

TEST_F(DeveloperAidTest, ATouchBurstsInTheWorldAlongThePointersRay) {
    Spawn(R"({"name": "Camera", "tag": "MainCamera", "components": {"Camera": {}}})");
    const Ref<Object> effect = Spawn(R"({"template": "UI/Framework/TouchEffect"})");
    const ParticleSystem& main = effect->Get<ParticleSystem>("Main");
    const ParticleSystem& sparks = effect->Get<ParticleSystem>("Main/Sparks");
    Step();
    EXPECT_EQ(main.ParticleCount(), 0);
    // At the centre of the screen the ray runs straight ahead, which leaves x and y at 0. The
    // effect sits 10 units along it, and with the near plane at 0.3 that makes z 10.3.
    Down(0, Vector2(kScreen) / 2.0f);
    const Vector3 at = effect->At("Main").Position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, 0, 1e-3f);
    EXPECT_NEAR(at.z, 0.3f + 10, 1e-3f);  // the ray starts on the near plane
    EXPECT_EQ(main.ParticleCount(), 1);
    EXPECT_EQ(sparks.ParticleCount(), 10);
    // Only the press bursts, not the hold.
    Step(3);
    EXPECT_EQ(sparks.ParticleCount(), 10);
}

TEST_F(DeveloperAidTest, ASpinnerTurnsAboutItsOwnUpAxis) {
    const Ref<Object> canvas =
        CanvasWith(R"([{"name": "Spinner", "rotation": [0, 0, 90], "components": {"G_UI_RoSelf": {}}}])");
    StepSeconds(2);
    const Object& spinner = canvas->At("Spinner");
    // 30 degrees about its own y, which the roll has laid along the canvas's x.
    const Vector3 forward = spinner.LocalRotation() * kForward;
    // A turn about the canvas's own y would give x = sin 30 = 0.5 here, so this tells the two axes
    // apart.
    EXPECT_NEAR(std::abs(forward.x), 0, 1e-3f);
    EXPECT_NEAR(AngleBetween(forward, kForward), 30, 0.5f);
    // The axis of the turn is the spinner's up, which must stay where the roll of 90 degrees put
    // it.
    EXPECT_NEAR(AngleBetween(spinner.LocalRotation() * kUp, Euler(0, 0, 90) * kUp), 0, 0.01f);
}

TEST_F(DeveloperAidTest, TheWaitingRingTurnsInTheScreensPlane) {
    const Ref<Object> canvas = CanvasWith(R"([{"template": "UI/Framework/Spinner"}])");
    StepSeconds(0.25f);
    const Object& spinner = canvas->At("Spinner");
    // Forward stays put while up swings round, which is what a turn about z alone does.
    EXPECT_NEAR(AngleBetween(spinner.LocalRotation() * kForward, kForward), 0, 0.01f);
    // The angle has no sign, so the test asks for a visible turn within a quarter of a second but
    // not for its direction.
    EXPECT_GT(AngleBetween(spinner.LocalRotation() * kUp, kUp), 45);
}
