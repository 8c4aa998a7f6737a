#include "Engine/Widgets/WidgetTree.h"

#include "Engine/Core/Object.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/Mask.h"
#include "Engine/Widgets/WidgetRect.h"

namespace {

/// An empty rect at the origin stands for a clip that leaves nothing.
const Rect kNothing{{0, 0}, {0, 0}};

void Visit(Object& object, const Affine2& toScreen, const Rect& rect, const std::optional<Rect>& clip,
           const std::function<void(const WidgetVisit&)>& visit) {
    visit({object, toScreen, rect, clip});
    std::optional<Rect> inner = clip;
    const Ref<Mask> mask = object.GetComponent<Mask>();
    if (mask && mask->IsLive()) inner = WidgetTree::Intersect(clip, toScreen.Bounds(rect)).value_or(kNothing);
    // The children are copied out, since a visit may change the tree.
    std::vector<Ref<Object>> children;
    children.reserve(object.Children().size());
    for (const auto& child : object.Children()) children.emplace_back(child.get());
    for (const Ref<Object>& child : children) {
        // A canvas under a canvas draws itself, by its own sort order.
        if (!child || !child->IsActiveInScene() || child->GetComponent<Canvas>()) continue;
        const Affine2 childToScreen = toScreen.Then(WidgetRect::ToParent(*child, rect));
        Visit(*child, childToScreen, WidgetRect::LocalRectOf(*child), inner, visit);
    }
}

}  // namespace

namespace WidgetTree {

void Walk(Canvas& canvas, const std::function<void(const WidgetVisit&)>& visit) {
    Object& root = canvas.Owner();
    if (!root.IsActiveInScene()) return;
    Visit(root, WidgetRect::ToScreen(root), WidgetRect::LocalRectOf(root), std::nullopt, visit);
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const Vector2 low = glm::max(a->min, b.min);
    const Vector2 high = glm::min(a->Max(), b.Max());
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    return Rect{low, high - low};
}

}  // namespace WidgetTree
