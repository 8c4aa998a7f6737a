#pragma once

#include "Engine/Widgets/Affine2.h"

#include <functional>
#include <optional>

class Canvas;
class Object;

/// One active object of a canvas, as the tree walk meets it.
struct WidgetVisit {
    Object& object;
    const Affine2& toScreen;
    /// Its own rect, whose origin is its pivot.
    const Rect& rect;
    /// Screen pixels that its masks leave; none when no mask lies above it.
    const std::optional<Rect>& clip;
};

namespace WidgetTree {

/// The canvas's active objects, parents first, in the order they draw: back to front.
void Walk(Canvas& canvas, const std::function<void(const WidgetVisit&)>& visit);
/// None when they don't meet.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b);

}  // namespace WidgetTree
