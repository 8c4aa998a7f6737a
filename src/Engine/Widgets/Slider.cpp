/*
 * Turns a pointer's place along the rect into a value, and the value into anchors of the fill and
 * the handle. Presses and drags go through FollowPointer to SetValue, which clamps, shows and then
 * notifies.
 */
#include "Engine/Widgets/Slider.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/WidgetRect.h"

void Slider::Describe(Schema<Slider>& schema) {
    schema.Include<Selectable>();
    schema.Field("minValue", &Slider::minValue_);
    schema.Field("maxValue", &Slider::maxValue_);
    schema.Field("wholeNumbers", &Slider::wholeNumbers_);
    schema.Field("value", &Slider::value_);
    schema.Field("direction", &Slider::direction_);
    schema.Field("fillRect", &Slider::fillRect_);
    schema.Field("handleRect", &Slider::handleRect_);
    schema.Field("onValueChanged", &Slider::onValueChanged_);
}

// Brings the described value within the bounds without calling the handler or the listeners.
void Slider::OnCreate() {
    Selectable::OnCreate();
    value_ = Clamped(value_);
    Show();
}

// The bounds may be given in either order, so they are sorted before clamping.
float Slider::Clamped(float value) const {
    value = Clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    return maxValue_ == minValue_ ? 0 : Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    Show();
}

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping, so setting 5 on a slider from 0 to 1 that stands at 1 notifies
    // nobody.
    if (value_ == before) return;
    if (!onValueChanged_.Name().empty()) onValueChanged_();
    changed_.Raise(value_);
}

void Slider::OnPointerDown(const PointerData& pointer) {
    Selectable::OnPointerDown(pointer);
    FollowPointer(pointer);
}

void Slider::OnDrag(const PointerData& pointer) {
    FollowPointer(pointer);
}

void Slider::FollowPointer(const PointerData& pointer) {
    if (!IsInteractable()) return;
    const Ref<WidgetRect> rect = GetComponent<WidgetRect>();
    if (!rect) return;
    const std::optional<Vector2> local = rect->ScreenToLocal(pointer.position);
    if (!local) return;
    const Rect area = rect->LocalRect();
    const bool vertical = direction_ == Direction::bottomToTop || direction_ == Direction::topToBottom;
    const int axis = vertical ? 1 : 0;
    // The share of the rect's length before the pointer. With a start of -50 and a length of 200,
    // a pointer at 100 gives 0.75; right to left that becomes 0.25, and bounds of 0 and 10 make it
    // 2.5.
    float t = area.size[axis] > 0 ? Clamp01(((*local)[axis] - area.min[axis]) / area.size[axis]) : 0;
    if (direction_ == Direction::rightToLeft || direction_ == Direction::topToBottom) t = 1 - t;
    SetValue(minValue_ + t * (maxValue_ - minValue_));
}

// Moves only the anchors along the slider's axis. At 0.25 the fill spans 0 to 0.25, or 0.75 to 1
// when reversed; the handle's two anchors coincide at the value.
void Slider::Show() {
    const bool vertical = direction_ == Direction::bottomToTop || direction_ == Direction::topToBottom;
    const bool reversed = direction_ == Direction::rightToLeft || direction_ == Direction::topToBottom;
    const int axis = vertical ? 1 : 0;
    const float t = NormalizedValue();
    if (fillRect_) {
        fillRect_->anchorMin[axis] = reversed ? 1 - t : 0;
        fillRect_->anchorMax[axis] = reversed ? 1 : t;
    }
    if (handleRect_) {
        handleRect_->anchorMin[axis] = handleRect_->anchorMax[axis] = reversed ? 1 - t : t;
    }
}
