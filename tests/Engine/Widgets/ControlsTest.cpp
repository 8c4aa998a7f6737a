/*
 * Drives buttons, toggles, a slider and a text field with simulated presses and checks both how
 * they look and what they call. Down, Move, Up and Tap go in at screen positions, and the test
 * screen's controls report to ScreenHandlers, whose counters show how often a handler ran. The
 * last test instead checks the list of what is on screen and where.
 */
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Toggle.h"
#include "Engine/Widgets/ToggleGroup.h"
#include "Engine/Widgets/WidgetTest.h"

namespace {

// Tints the button's image takes while pressed or disabled; otherwise it is Color{}. The two
// differ in alpha alone.
const Color kPressed{0.78f, 0.78f, 0.78f, 1};
const Color kDisabled{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace

class ControlsTest : public WidgetTest {
protected:
    ControlsTest()
        : screen(Spawn(R"({"template": "widgets/TestScreen"})")), handlers(screen->Get<ScreenHandlers>("Panel")) {}

    Vector2 Centre(std::string_view path) const { return CentreOf(screen->At(path)); }

    // Declared before handlers, because members are initialised in this order and handlers refers
    // to a component inside this object.
    Ref<Object> screen;
    ScreenHandlers& handlers;
};

TEST_F(ControlsTest, AButtonTappedCallsItsHandlerAndBecomesTheSelectedControl) {
    const Vector2 button = Centre("Panel/Btn_Start");
    Down(0, button);
    EXPECT_EQ(screen->Get<Image>("Panel/Btn_Start").Tint(), kPressed);
    EXPECT_EQ(handlers.starts, 0);
    Up(0, button);
    EXPECT_EQ(handlers.starts, 1);
    EXPECT_EQ(screen->Get<Image>("Panel/Btn_Start").Tint(), Color{});
    EXPECT_EQ(EventSystem::Current().SelectedControl(), screen->Find("Panel/Btn_Start"));

    // A press on what is no control clears the selection.
    Tap(0, {5, 5});
    EXPECT_FALSE(EventSystem::Current().SelectedControl());
}

TEST_F(ControlsTest, APressThatLeavesTheButtonDoesNotClick) {
    const Vector2 button = Centre("Panel/Btn_Start");
    // The button is about 87 pixels high, so 300 from its centre is well off it.
    const Vector2 away = button + Vector2(0, 300);
    Down(0, button);
    Move(0, away);
    // Off the button it no longer looks pressed.
    EXPECT_EQ(screen->Get<Image>("Panel/Btn_Start").Tint(), Color{});
    Up(0, away);
    EXPECT_EQ(handlers.starts, 0);

    // Coming back before the lift makes it a click again.
    Down(0, button);
    Move(0, away);
    Move(0, button);
    Up(0, button);
    // The count is for the whole test, so the first press added nothing.
    EXPECT_EQ(handlers.starts, 1);
}

TEST_F(ControlsTest, ADisabledButtonIgnoresTapsAndStillCoversWhatLiesBehind) {
    auto& button = screen->Get<Button>("Panel/Btn_Start");
    int heard = 0;
    // A listener beside the screen's own handler. It captures a local by reference, so no click
    // may reach the button after this test returns.
    button.Clicked().Add(Callback<>::Unowned([&] { ++heard; }));
    button.SetInteractable(false);
    EXPECT_EQ(screen->Get<Image>("Panel/Btn_Start").Tint(), kDisabled);
    Tap(0, Centre("Panel/Btn_Start"));
    EXPECT_EQ(handlers.starts, 0);
    EXPECT_EQ(heard, 0);
    // The disabled button is still what a raycast finds, so nothing behind it gets the tap.
    EXPECT_EQ(EventSystem::Current().Raycast(Centre("Panel/Btn_Start")), screen->Find("Panel/Btn_Start"));

    button.SetInteractable(true);
    Tap(0, Centre("Panel/Btn_Start"));
    EXPECT_EQ(handlers.starts, 1);
    EXPECT_EQ(heard, 1);

    // A button on an inactive object is not there to tap.
    screen->At("Panel/Btn_Start").SetActive(false);
    Tap(0, Centre("Panel/Btn_Start"));
    EXPECT_EQ(handlers.starts, 1);
}

TEST_F(ControlsTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto& music = screen->Get<Toggle>("Panel/Tg_Music");
    EXPECT_TRUE(music.IsOn());
    EXPECT_TRUE(screen->Get<Image>("Panel/Tg_Music/Box/Check").IsEnabled());
    // Its box takes the tap for it.
    Tap(0, Centre("Panel/Tg_Music/Box"));
    EXPECT_FALSE(music.IsOn());
    EXPECT_FALSE(screen->Get<Image>("Panel/Tg_Music/Box/Check").IsEnabled());
    EXPECT_EQ(handlers.musics, 1);

    // Both toggles name their parent as the group, and stand 600 units apart so that a tap meets
    // just one.
    const Ref<Object> group =
        Spawn(R"({"name": "Quality", "components": {"Canvas": {}, "ToggleGroup": {}}, "children": [
      {"name": "High", "rect": {"position": [-300, 0]}, "components": {"Image": {}, "Toggle": {"group": "..", "isOn": true}}},
      {"name": "Low", "rect": {"position": [300, 0]}, "components": {"Image": {}, "Toggle": {"group": ".."}}}]})");
    auto& high = group->Get<Toggle>("High");
    auto& low = group->Get<Toggle>("Low");
    Tap(0, CentreOf(group->At("Low")));
    EXPECT_TRUE(low.IsOn());
    EXPECT_FALSE(high.IsOn());
    // Without a group a second tap would turn it off; the group keeps its last one on.
    Tap(0, CentreOf(group->At("Low")));
    EXPECT_TRUE(low.IsOn());
    EXPECT_EQ(group->Get<ToggleGroup>().ActiveToggle(), Ref<Toggle>(low));
}

TEST_F(ControlsTest, ASliderFollowsThePressAndTheDrag) {
    auto& slider = screen->Get<Slider>("Panel/Slider_Volume");
    EXPECT_FLOAT_EQ(slider.Value(), 0.65f);
    // The fill ends at the value: its right anchor is the value itself.
    EXPECT_FLOAT_EQ(screen->Get<WidgetRect>("Panel/Slider_Volume/Fill").anchorMax.x, 0.65f);
    const Rect track = screen->Get<WidgetRect>("Panel/Slider_Volume").ScreenBounds();
    const Vector2 quarter(track.min.x + track.size.x * 0.25f, track.Centre().y);
    // A press sets the value at once, without a drag.
    Down(0, quarter);
    EXPECT_NEAR(slider.Value(), 0.25f, 0.01f);
    EXPECT_NEAR(screen->Get<WidgetRect>("Panel/Slider_Volume/Handle").anchorMin.x, 0.25f, 0.01f);
    // A quarter plus two track lengths is 2.25, which is held at 1.
    Move(0, quarter + Vector2(track.size.x * 2, 0));
    Up(0, quarter + Vector2(track.size.x * 2, 0));
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    // One call for the press and one for the drag; the lift at the same place adds none.
    EXPECT_EQ(handlers.volumes, 2);
}

TEST_F(ControlsTest, ATextFieldKeepsItsLimitAndEndsEditingWhenAnotherPressComes) {
    auto& field = screen->Get<InputField>("Panel/Name_InputField");
    field.SetText("一二三四五六七八九十abcdef");
    // The limit counts characters, not bytes: ten Chinese ones and two letters make 12 of the 16,
    // though they take 32 bytes in UTF-8.
    EXPECT_EQ(field.GetText(), "一二三四五六七八九十ab");
    // Emptied, since the placeholder is to show again once editing ends.
    field.SetText("");
    Tap(0, Centre("Panel/Name_InputField"));
    EXPECT_TRUE(field.IsFocused());
    EXPECT_FALSE(screen->Get<Label>("Panel/Name_InputField/Placeholder").IsEnabled());
    Tap(0, {5, 5});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(screen->Get<Label>("Panel/Name_InputField/Placeholder").IsEnabled());
    EXPECT_EQ(handlers.names, 1);
}

TEST_F(ControlsTest, TheControlListHasEveryVisibleLabelAndControlBackToFront) {
    // Disabled, so that the list has a button marked off. Labels are off as well, and have no
    // component or call.
    screen->Get<Button>("Panel/Btn_Start").SetInteractable(false);
    std::vector<std::string> lines;
    for (const ControlInfo& c : ControlList::List()) {
        lines.push_back(c.path + " | " + c.text + " | " + c.component + " | " + c.call + " | " +
                        (c.interactable ? "on" : "off"));
    }
    EXPECT_THAT(lines,
                ::testing::ElementsAre(
                    "TestScreen/Panel/Title | 设置 Settings |  |  | off",
                    "TestScreen/Panel/Btn_Start | 开始游戏 | Button | StartGame | off",
                    "TestScreen/Panel/Btn_Start/Text | 开始游戏 |  |  | off",
                    "TestScreen/Panel/Tg_Music | 音乐 Music | Toggle | Music | on",
                    "TestScreen/Panel/Tg_Music/Label | 音乐 Music |  |  | off",
                    "TestScreen/Panel/VolumeLabel | 音量 |  |  | off",
                    "TestScreen/Panel/Slider_Volume |  | Slider | Volume | on",
                    "TestScreen/Panel/Name_InputField |  | InputField | Name | on",
                    "TestScreen/Panel/Name_InputField/Placeholder | 输入昵称 Your name |  |  | off",
                    "TestScreen/Panel/Rich | 绿色的字, 大字 and red text that wraps onto a second line |  |  | off"));

    // The button's rect in window pixels from the top left: 520 x 130 units, 150 below the panel's top.
    const auto controls = ControlList::List();
    const auto button =
        std::find_if(controls.begin(), controls.end(), [](const ControlInfo& c) { return c.component == "Button"; });
    ASSERT_NE(button, controls.end());
    // 1080 canvas units fill the window's 720 pixels, so a unit is 2/3 of a pixel. The panel's top
    // is at 60, the button's at 60 + 100 = 160, and its left edge at 640 - 173.3 = 466.7.
    const float scale = 720.0f / 1080;
    const float panelTop = 360 - 450 * scale;
    EXPECT_NEAR(button->rect.min.x, 640 - 260 * scale, 0.01f);
    EXPECT_NEAR(button->rect.min.y, panelTop + 150 * scale, 0.01f);
    EXPECT_NEAR(button->rect.size.x, 520 * scale, 0.01f);
    EXPECT_NEAR(button->rect.size.y, 130 * scale, 0.01f);
}
