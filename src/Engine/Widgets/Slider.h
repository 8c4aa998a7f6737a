#pragma once

#include "Engine/Core/ControlCall.h"
#include "Engine/Core/Event.h"
#include "Engine/Widgets/Selectable.h"

class WidgetRect;

/// A value between two bounds, set by pressing or dragging along its rect. Its fill rect spans from the start to the
/// value, and its handle stands at the value.
class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { leftToRight, rightToLeft, bottomToTop, topToBottom };

    /// minValue, maxValue, wholeNumbers, value, direction, fillRect, handleRect, onValueChanged, and those of
    /// Selectable.
    static void Describe(Schema<Slider>& schema);

    float Value() const { return value_; }
    /// Clamped, and rounded with wholeNumbers; calls the handler and the listeners when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    Event<float>& Changed() { return changed_; }

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    std::string CallName() const override { return onValueChanged_.Name(); }

private:
    void OnCreate() override;
    float Clamped(float value) const;
    void FollowPointer(const PointerData& pointer);
    void Show();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::leftToRight;
    Ref<WidgetRect> fillRect_;
    Ref<WidgetRect> handleRect_;
    ControlCall onValueChanged_;
    Event<float> changed_;
};
