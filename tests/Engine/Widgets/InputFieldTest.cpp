/*
 * Queues synthetic touches, keys and text, steps the frames that handle them, and then compares
 * the field's text, the label that shows it and the counters of the screen's handlers. Nothing
 * queued takes effect before the next Step. The field's text holds only what was committed, while
 * the label also shows what is still being composed.
 */
#include "Engine/Input/SyntheticInput.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetTest.h"

/// Through the platform's real input: the fingers and the keys as SDL queues them.
class InputFieldTest : public WidgetTest {
protected:
    InputFieldTest()
        : screen(Spawn(R"({"template": "widgets/TestScreen"})")),
          field(screen->Get<InputField>("Panel/Name_InputField")),
          shown(screen->Get<Label>("Panel/Name_InputField/Text")) {}

    /// A tap of finger 0 at the centre of an object, in window pixels from the top left.
    void TapOn(std::string_view path) {
        const Vector2 centre = CentreOf(screen->At(path));
        // CentreOf counts y from the bottom and the window from the top: at a height of 720, 500
        // becomes 220.
        const Vector2 window(centre.x, static_cast<float>(Screen::Height()) - centre.y);
        SyntheticInput::Finger(0, SyntheticInput::Touch::down, window, false);
        // The press gets a frame of its own before the lift is queued, so the two are handled in
        // turn.
        Step();
        SyntheticInput::Finger(0, SyntheticInput::Touch::up, window, false);
        Step(2);
    }

    void Press(std::string_view key) {
        SyntheticInput::Key(key, true);
        Step();
        SyntheticInput::Key(key, false);
        Step();
    }

    // Declared before the two references, because members are initialised in this order and both
    // are looked up in the screen's tree.
    Ref<Object> screen;
    InputField& field;
    Label& shown;
};

TEST_F(InputFieldTest, ATappedFieldTakesTypedTextAndShowsWhatIsBeingComposed) {
    TapOn("Panel/Name_InputField");
    ASSERT_TRUE(field.IsFocused());
    SyntheticInput::Text("Fog");
    Step(2);
    EXPECT_EQ(field.GetText(), "Fog");
    SyntheticInput::Composition("kai");
    Step(2);
    // The composition is provisional: the label appends it, but the text stays as it was.
    EXPECT_EQ(field.GetText(), "Fog");
    EXPECT_EQ(shown.text, "Fogkai");
    SyntheticInput::Composition("");
    SyntheticInput::Text("开");
    Step(2);
    EXPECT_EQ(field.GetText(), "Fog开");
    EXPECT_EQ(shown.text, "Fog开");

    // Composing in the middle shows the composition at the caret.
    Press("Left");
    // The caret counts letters, not bytes: it stood at 4, behind a last letter that takes three
    // bytes in UTF-8.
    EXPECT_EQ(field.CaretPosition(), 3);
    SyntheticInput::Composition("ha");
    Step(2);
    EXPECT_EQ(shown.text, "Fogha开");
    SyntheticInput::Composition("");
    SyntheticInput::Text("哈");
    Step(2);
    EXPECT_EQ(field.GetText(), "Fog哈开");
    // The committed letter went in at 3 and the caret moved behind it, so this removes that letter
    // and not the g.
    Press("Backspace");
    EXPECT_EQ(field.GetText(), "Fog开");
    Press("End");
    Press("Backspace");
    EXPECT_EQ(field.GetText(), "Fog");
    Press("Return");
    EXPECT_FALSE(field.IsFocused());
    // Return ended the editing, which the handler counts once; the edits before it did not count.
    EXPECT_EQ(screen->Get<ScreenHandlers>("Panel").names, 1);
}

TEST_F(InputFieldTest, ATapThroughTheInputPhaseClicksTheButton) {
    TapOn("Panel/Btn_Start");
    EXPECT_EQ(screen->Get<ScreenHandlers>("Panel").starts, 1);
    EXPECT_EQ(EventSystem::Current().SelectedControl(), screen->Find("Panel/Btn_Start"));
}

TEST_F(InputFieldTest, TextTypedInTheFrameOfAPressElsewhereIsKept) {
    TapOn("Panel/Name_InputField");
    ASSERT_TRUE(field.IsFocused());
    // A quick player: the last letters and the press on the button come in one frame.
    SyntheticInput::Text("Fog");
    const Vector2 button = CentreOf(screen->At("Panel/Btn_Start"));
    // No lift follows: the press alone has to take the focus away.
    SyntheticInput::Finger(0, SyntheticInput::Touch::down, {button.x, Screen::Height() - button.y}, false);
    Step();
    EXPECT_FALSE(field.IsFocused());
    // Holds only if the queued text reaches the field before the press ends its editing.
    EXPECT_EQ(field.GetText(), "Fog");
    EXPECT_EQ(shown.text, "Fog");
    EXPECT_EQ(screen->Get<ScreenHandlers>("Panel").names, 1) << "editing ends once, with the whole text";
}
