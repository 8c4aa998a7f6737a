/*
 * Turns pointer events into two named calls and two animator triggers. One finger owns a press: a
 * second finger is ignored, and the lift counts only for the finger that pressed. Switching the
 * button off or disabling it while pressed goes through SetUp, which frees the finger without a
 * call.
 */
#include "UI/Framework/UI_Button.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Schema.h"

namespace {

constexpr const char* kPressed = "Pressed";
constexpr const char* kNormal = "Normal";

}  // namespace

void UI_Button::Describe(Schema<UI_Button>& schema) {
    schema.Field("isActive", &UI_Button::isActive);
    schema.Field("OnButtonDown", &UI_Button::OnButtonDown);
    schema.Field("OnButtonUp", &UI_Button::OnButtonUp);
}

void UI_Button::OnCreate() {
    ani = GetComponent<Animator>();
    SetActive(isActive);
}

void UI_Button::OnDisable() {
    if (isPress) SetUp();
}

void UI_Button::SetActive(bool value) {
    isActive = value;
    if (!isActive && isPress) SetUp();
}

// Records no finger. After a direct call from outside, `finger` is still -1, so the lift of finger
// 0 doesn't release the button; SetUp does.
void UI_Button::SetDown() {
    if (ani) ani->SetTrigger(kPressed);
    isPress = true;
}

void UI_Button::SetUp() {
    if (ani) ani->SetTrigger(kNormal);
    isPress = false;
    finger = -1;
}

void UI_Button::OnPointerDown(const PointerData& pointer) {
    if (!isActive || isPress) return;
    finger = pointer.finger;
    if (!OnButtonDown.Name().empty()) OnButtonDown();
    SetDown();
}

void UI_Button::OnPointerUp(const PointerData& pointer) {
    if (!isActive || !isPress || pointer.finger != finger) return;
    if (!OnButtonUp.Name().empty()) OnButtonUp();
    SetUp();
}

std::string UI_Button::ControlCallName() const {
    // One name stands for the button: the down call's, or the up call's when down has none.
    return OnButtonDown.Name().empty() ? OnButtonUp.Name() : OnButtonDown.Name();
}
