#pragma once

#include "Engine/Core/ControlCall.h"
#include "Engine/Core/Event.h"
#include "Engine/Widgets/Selectable.h"

class Label;
class Graphic;

/// A line of text that the player types into. A tap starts editing with the caret at the end and calls up the input
/// method; what the method is still composing is shown underlined at the caret. The arrows, Home and End move the
/// caret; Backspace and Delete erase. Enter, or a press anywhere else, ends editing. Typed text arrives in the frame
/// calls, or when editing ends earlier in the frame, so that nothing typed before the press that ended it is lost.
class InputField : public Selectable, public PointerClickHandler {
public:
    /// text, textComponent, placeholder, characterLimit (0 for none), onValueChanged, onEndEdit, and those of
    /// Selectable.
    static void Describe(Schema<InputField>& schema);

    const std::string& GetText() const { return text_; }
    /// Cut to the limit, with the caret at its end; calls no handler.
    void SetText(std::string text);
    /// Before which letter the caret stands.
    int CaretPosition() const { return caret_; }
    bool IsFocused() const { return focused_; }
    void Focus();
    void EndEdit();

    Event<const std::string&>& Changed() { return changed_; }
    Event<const std::string&>& Ended() { return ended_; }

    void OnPointerClick(const PointerData& pointer) override;
    void OnDeselect() override;
    std::string CallName() const override;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    /// This frame's typed text and editing keys, once a frame.
    void TakeInput();
    void Type(std::string_view typed);
    void Edit();
    /// Removes the letter at `index`, if there is one.
    void EraseAt(int index);
    int Length() const;
    void Show();

    std::string text_;
    Ref<Label> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    ControlCall onValueChanged_;
    ControlCall onEndEdit_;
    Event<const std::string&> changed_;
    Event<const std::string&> ended_;
    bool focused_ = false;
    int caret_ = 0;
    std::string shownComposition_;
    int takenInFrame_ = -1;
};
