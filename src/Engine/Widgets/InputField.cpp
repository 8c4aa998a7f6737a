/*
 * Keeps a line of UTF-8 text with a caret counted in code points, and feeds it from the frame's
 * typed text and keys. While focused, OnFrame and EndEdit both go through TakeInput, which
 * inserts, edits, redraws and then raises the change handlers. Show is the one place that copies
 * this state to the label and the placeholder. Offsets into the string come from BytesOf, so that
 * an edit never splits a letter.
 */
#include "Engine/Widgets/InputField.h"

#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Font.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"

namespace {

/// The length of the first `count` code points of valid UTF-8, in bytes.
size_t BytesOf(std::string_view text, size_t count) {
    // Steps over one lead byte, then its continuation bytes (10xxxxxx): two code points of "aé"
    // are 3 bytes. A count past the end gives the whole length.
    size_t i = 0;
    while (i < text.size() && count > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}

size_t CodePoints(std::string_view text) {
    return Font::DecodeUtf8(text).size();
}

/// Typed text less what a line of text can't hold.
std::string Printable(std::string_view typed) {
    std::string kept;
    for (const char c : typed) {
        // The cast matters where char is signed: bytes of multi-byte letters would be negative
        // there and be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept.push_back(c);
    }
    return kept;
}

}  // namespace

void InputField::Describe(Schema<InputField>& schema) {
    schema.Include<Selectable>();
    schema.Field("text", &InputField::text_);
    schema.Field("textComponent", &InputField::textComponent_);
    schema.Field("placeholder", &InputField::placeholder_);
    schema.Field("characterLimit", &InputField::characterLimit_);
    schema.Field("onValueChanged", &InputField::onValueChanged_);
    schema.Field("onEndEdit", &InputField::onEndEdit_);
}

std::string InputField::CallName() const {
    return onEndEdit_.Name().empty() ? onValueChanged_.Name() : onEndEdit_.Name();
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    // Typed tags must stay plain letters, or the label's letter indices would no longer match the
    // caret.
    if (textComponent_) textComponent_->richText = false;
    // Cuts the text from the schema to the limit and sets the caret behind it.
    SetText(text_);
}

void InputField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

void InputField::SetText(std::string text) {
    if (characterLimit_ > 0 && CodePoints(text) > static_cast<size_t>(characterLimit_)) {
        text.resize(BytesOf(text, static_cast<size_t>(characterLimit_)));
    }
    text_ = std::move(text);
    caret_ = Length();
    Show();
}

int InputField::Length() const {
    return static_cast<int>(CodePoints(text_));
}

void InputField::Focus() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    EventSystem::Current().SetSelected(Ref<Object>(Owner()));
    const Ref<WidgetRect> rect = GetComponent<WidgetRect>();
    Input::StartTextInput(rect ? rect->ScreenBounds() : Rect{});
    Show();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // A press elsewhere ends editing in the input phase, before this frame's typing reached the field: what was
    // typed before the press is kept, so that a quick tap on a button reads the whole text.
    TakeInput();
    // Cleared before the end handlers run, so that a call of EndEdit from one of them returns at
    // once.
    focused_ = false;
    shownComposition_.clear();
    Input::StopTextInput();
    Show();
    if (!onEndEdit_.Name().empty()) onEndEdit_();
    ended_.Raise(text_);
}

void InputField::OnPointerClick(const PointerData&) {
    Focus();
}

void InputField::OnDeselect() {
    EndEdit();
}

void InputField::OnFrame() {
    if (!focused_) return;
    // Before the test for Enter, so that letters typed in the same frame are part of the ended
    // text.
    TakeInput();
    if (Input::KeyPressed(Key::enter)) EndEdit();
}

void InputField::TakeInput() {
    if (takenInFrame_ == Time::Frame()) return;
    // Marked before any handler runs, so that a handler that leads back here can't insert the same
    // typing twice.
    takenInFrame_ = Time::Frame();
    const std::string before = text_;
    const int caretBefore = caret_;
    // Typing comes before the keys: "d" and Backspace in one frame turn "abc" into "abcd" and
    // back, which counts as no change and raises nothing.
    Type(Input::TypedText());
    Edit();
    const bool changed = text_ != before;
    if (changed || caret_ != caretBefore || Input::Composition() != shownComposition_) {
        shownComposition_ = Input::Composition();
        // The label is brought up to date before the handlers are called.
        Show();
    }
    if (changed) {
        if (!onValueChanged_.Name().empty()) onValueChanged_();
        changed_.Raise(text_);
    }
}

void InputField::Type(std::string_view typed) {
    std::string kept = Printable(typed);
    if (characterLimit_ > 0) {
        // With a limit of 5 and "abc" in the field there is room for 2, so typing "defg" adds
        // "de".
        const size_t room = static_cast<size_t>(std::max(characterLimit_ - Length(), 0));
        kept.resize(BytesOf(kept, room));
    }
    if (kept.empty()) return;
    text_.insert(BytesOf(text_, static_cast<size_t>(caret_)), kept);
    caret_ += static_cast<int>(CodePoints(kept));
}

void InputField::Edit() {
    // The caret steps back first, then the letter now after it goes: "abc" with the caret at 2
    // becomes "ac" with the caret at 1.
    if (Input::KeyRepeated(Key::backspace) && caret_ > 0) EraseAt(--caret_);
    if (Input::KeyRepeated(Key::del)) EraseAt(caret_);
    if (Input::KeyRepeated(Key::left)) caret_ = std::max(caret_ - 1, 0);
    if (Input::KeyRepeated(Key::right)) caret_ = std::min(caret_ + 1, Length());
    if (Input::KeyPressed(Key::home)) caret_ = 0;
    if (Input::KeyPressed(Key::end)) caret_ = Length();
}

void InputField::EraseAt(int index) {
    if (index < 0 || index >= Length()) return;
    const size_t from = BytesOf(text_, static_cast<size_t>(index));
    text_.erase(from, BytesOf(text_, static_cast<size_t>(index) + 1) - from);
}

void InputField::Show() {
    const bool empty = text_.empty() && shownComposition_.empty();
    if (placeholder_) placeholder_->SetEnabled(empty && !focused_);
    if (!textComponent_) return;
    const size_t split = BytesOf(text_, static_cast<size_t>(caret_));
    textComponent_->text = text_.substr(0, split) + shownComposition_ + text_.substr(split);
    const int composed = static_cast<int>(CodePoints(shownComposition_));
    // Text "ab" with the caret at 1 and "xy" being composed shows "axyb", underlined from 1 up to
    // 3, with the caret at 3. Without focus the caret is -1, which hides it.
    textComponent_->SetEditing(composed > 0 ? caret_ : -1, caret_ + composed, focused_ ? caret_ + composed : -1);
}
