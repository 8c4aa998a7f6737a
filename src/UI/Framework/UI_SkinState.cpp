/*
 * Polls the control's state late in each frame and swaps the sprite and the children's height when
 * it differs from the look last shown. Wanted reads the state, Show applies it, and shown_
 * remembers it so that a drop is never applied twice.
 */
#include "UI/Framework/UI_SkinState.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Selectable.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_Button.h"

void UI_SkinState::Describe(Schema<UI_SkinState>& schema) {
    schema.Field("pressed", &UI_SkinState::pressed);
    schema.Field("disabled", &UI_SkinState::disabled);
    schema.Field("pressDrop", &UI_SkinState::pressDrop);
}

void UI_SkinState::OnCreate() {
    control_ = Owner().GetComponent<Selectable>();
    held_ = Owner().GetComponent<UI_Button>();
    image_ = Owner().GetComponent<Image>();
    // The sprite present at creation becomes the normal look that Show returns to.
    if (image_) normal_ = image_->GetSprite();
}

UI_SkinState::Look UI_SkinState::Wanted() const {
    // A Selectable takes precedence; the held button is asked only without one.
    if (control_) {
        if (!control_->IsInteractable()) return Look::disabled;
        return control_->IsPressed() ? Look::pressed : Look::normal;
    }
    if (held_) {
        if (!held_->IsActive()) return Look::disabled;
        return held_->IsPress() ? Look::pressed : Look::normal;
    }
    return Look::normal;
}

void UI_SkinState::OnLateFrame() {
    const Look wanted = Wanted();
    if (wanted != shown_) Show(wanted);
}

void UI_SkinState::Show(Look look) {
    if (image_) {
        const std::shared_ptr<Sprite>& sprite = look == Look::pressed && pressed     ? pressed
                                                : look == Look::disabled && disabled ? disabled
                                                                                     : normal_;
        image_->SetSprite(sprite);
    }
    // Leaving the pressed look lifts the children first: with a pressDrop of 6 they go from -6
    // back to 0, also when the control turns disabled while pressed.
    if (shown_ == Look::pressed) Sink(-pressDrop);
    if (look == Look::pressed) Sink(pressDrop);
    shown_ = look;
}

void UI_SkinState::Sink(float by) {
    if (by == 0) return;
    for (const std::unique_ptr<Object>& child : Owner().Children()) {
        if (const Ref<WidgetRect> rect = child->GetComponent<WidgetRect>()) rect->anchoredPosition.y -= by;
    }
}
