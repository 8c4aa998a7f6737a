/*
 * Checks that the options panel stores a choice in Data_Option at once and that the sound manager,
 * the quality marks and the canvas scaling follow it. The tests work the controls by touch, so
 * they open the panel and let its card finish before the first tap. A second LaunchPanels stands
 * for the next start of the game and shows what was really stored.
 */
#include "Data/Options/Data_Option.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Menu/Panels/Panel_Option.h"
#include "UI/Menu/Panels/PanelsFixture.h"
#include "UI/Sound/SoundManager.h"

using namespace TAVO_Data;
using TypeBool = Data_Option::TypeBool;
using TypeInt = Data_Option::TypeInt;

namespace {

class PanelOptionTest : public PanelsFixture {
protected:
    void Open() {
        Find<Panel_Option>().PanelShow();
        Step(12);  // past the card's pop
    }
    bool Shown(const std::string& path) const { return Visible<Panel_Option>("Show/Back/" + path); }
    static Data_Option& Options() { return Data_Option::Instance(); }
};

TEST_F(PanelOptionTest, TheSwitchesFlipStoreAndSwitchTheSoundAtOnce) {
    LaunchPanels();
    Open();
    EXPECT_TRUE(Shown("Music/Open"));
    EXPECT_FALSE(Shown("Music/Close"));

    Tap("Music");
    EXPECT_FALSE(Options().GetBoolOne(TypeBool::MUSIC));
    EXPECT_FALSE(SoundManager::Instance().BgmIsOpen());
    EXPECT_TRUE(Shown("Music/Close"));
    EXPECT_FALSE(Shown("Music/Open"));
    EXPECT_TRUE(SoundManager::Instance().SoundIsOpen());

    Tap("Sound");
    EXPECT_FALSE(Options().GetBoolOne(TypeBool::SOUND));
    EXPECT_FALSE(SoundManager::Instance().SoundIsOpen());
    // Music goes back on while sound stays off, so the relaunch below has two different values to
    // restore; one default for both, or the two mixed up, would show.
    Tap("Music");
    EXPECT_TRUE(SoundManager::Instance().BgmIsOpen());

    // The next start reads the stored switches and shows them.
    LaunchPanels();
    EXPECT_TRUE(Options().GetBoolOne(TypeBool::MUSIC));
    EXPECT_FALSE(Options().GetBoolOne(TypeBool::SOUND));
    EXPECT_FALSE(SoundManager::Instance().SoundIsOpen());
    Open();
    EXPECT_TRUE(Shown("Music/Open"));
    EXPECT_TRUE(Shown("Sound/Close"));
}

TEST_F(PanelOptionTest, AQualityChoiceIsStoredAndLitAndTheChosenOneTakesNoTouch) {
    LaunchPanels();
    int changes = 0;
    // The event carries the type of the option that changed, so the count takes in QUALITY alone.
    Options().OnIntChance.Add(
        Callback<TypeInt, int>::Unowned([&](TypeInt type, int) { changes += type == TypeInt::QUALITY; }));
    Open();
    struct Case {
        const char* choice;
        int quality;
    };
    // Every tap picks a choice that is not lit yet, so three taps make three changes. The stored
    // number falls as the quality rises: Low is 2 and High is 0.
    for (const Case& c : {Case{"Low", 2}, Case{"Mid", 1}, Case{"High", 0}}) {
        Tap(c.choice);
        EXPECT_EQ(Options().GetIntOne(TypeInt::QUALITY), c.quality) << c.choice;
        EXPECT_EQ(static_cast<int>(Options().quality), c.quality) << c.choice;
        for (const char* other : {"High", "Mid", "Low"}) {
            const bool chosen = std::string(other) == c.choice;
            const std::string path = std::string("Quality/") + other;
            EXPECT_EQ(Shown(path + "/On"), chosen) << c.choice << " " << other;
            // With Mid chosen, High and Low take touches and Mid does not. This is why the second
            // tap on High further down raises no event.
            EXPECT_EQ(PartOf<Panel_Option>("Show/Back/" + path).Get<Image>().raycastTarget, !chosen);
        }
    }
    EXPECT_EQ(changes, 3);

    // A second tap on the chosen one reaches no control.
    Tap("High");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Options().GetIntOne(TypeInt::QUALITY), 0);
}

TEST_F(PanelOptionTest, TheSliderSetsTheInterfaceSizeAtOnceAndOpensAtTheStoredOne) {
    LaunchPanels({1560, 720});
    // A wide screen starts matched by the height, the scaler's choice.
    ASSERT_EQ(Options().GetIntOne(TypeInt::UIZOOM), 100);
    // The canvas sits on the panel's parent. Its match runs from 0, by the width, to 1, by the
    // height, which is the stored 0 to 100 divided by 100.
    const Canvas& canvas = Find<Panel_Option>().Owner().Parent()->Get<Canvas>();
    Open();
    Slider& slider = PartOf<Panel_Option>("Show/Back/UIZoom").Get<Slider>();
    EXPECT_FLOAT_EQ(slider.Value(), 100);

    // Drag the handle to the far left: the canvas follows the width at once.
    const Rect track = PartOf<Panel_Option>("Show/Back/UIZoom").Get<WidgetRect>().ScreenBounds();
    // Touches count y from the opposite edge to ScreenBounds, so a track centred at 200 on this
    // 720-high screen is touched at 520. At 100 the handle stands at the right end, 40 inside the
    // track's edge.
    const Vector2 handle{track.Max().x - 40, 720 - track.Centre().y};
    // Letting go 100 beyond the left edge makes sure of the lowest value, since the slider stops
    // at its end.
    Drag(handle, {track.min.x - 100, handle.y});
    EXPECT_EQ(Options().GetIntOne(TypeInt::UIZOOM), 0);
    EXPECT_FLOAT_EQ(canvas.Match(), 0);

    // Halfway: a whole number is stored.
    slider.SetValue(57.4f);
    // From 57.4 the option keeps 57, and the canvas follows the stored number, 0.57, and not the
    // slider's 0.574.
    EXPECT_EQ(Options().GetIntOne(TypeInt::UIZOOM), 57);
    EXPECT_FLOAT_EQ(canvas.Match(), 0.57f);

    Find<Panel_Option>().Btn_PanelClose();
    // The option changes behind the closed panel, so the slider, last set to 57.4, has to take up
    // the stored 30 by the time the panel is open again.
    Options().ChanceIntOne(TypeInt::UIZOOM, 30);
    Open();
    EXPECT_FLOAT_EQ(slider.Value(), 30);
}

}  // namespace
