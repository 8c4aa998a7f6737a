/*
 * Works out where rects lie by recursion up the object tree. A rect's size comes from its parent's
 * rect, and its place from a chain of object-to-parent transforms that ends at the canvas, to
 * which ToScreen adds the canvas's scale and the screen's centre. Nothing is cached, so a changed
 * anchor or offset shows at the next read. The setters solve the same equations backwards for
 * sizeDelta or anchoredPosition.
 */
#include "Engine/Widgets/WidgetRect.h"

#include "Engine/Core/Schema.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/Canvas.h"

namespace {

/// The fields that place a rect; an object without a WidgetRect is stretched over its parent.
struct Placement {
    // These defaults differ from a new WidgetRect's, whose anchors meet in the centre; here the
    // anchors span the parent and nothing is added, so the size equals the parent's.
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
};

Placement PlacementOf(const Object& object) {
    const WidgetRect* own = object.GetComponent<WidgetRect>().Get();
    if (!own) return {};
    return {own->anchorMin, own->anchorMax, own->pivot, own->anchoredPosition, own->sizeDelta};
}

Vector2 SizeIn(const Placement& rect, const Rect& parent) {
    // Anchors from 0 to 1 in a parent 800 wide with a sizeDelta of -20 give a width of 780.
    return (rect.anchorMax - rect.anchorMin) * parent.size + rect.sizeDelta;
}

Vector2 AnchorPoint(const Placement& rect, const Rect& parent) {
    // The pivot also picks the point within the anchors' span: for a parent from -400 to 400 with
    // anchors 0.25 and 0.75, pivot 0 gives -200 and pivot 1 gives 200.
    return parent.min + (rect.anchorMin + (rect.anchorMax - rect.anchorMin) * rect.pivot) * parent.size;
}

Rect ParentRect(const Object& object) {
    const Ref<Object> parent = object.Parent();
    // The empty rect ends the recursion at a root without a canvas, where the size is sizeDelta
    // alone.
    return parent ? WidgetRect::LocalRectOf(*parent) : Rect{};
}

/// From the object's own space to its canvas's, whose origin is the canvas's centre.
Affine2 ToCanvas(const Object& object) {
    if (object.GetComponent<Canvas>() || !object.Parent()) return {};
    const Object& parent = *object.Parent();
    // The argument of Then acts first: a point goes to the parent's space, then on to the
    // canvas's.
    return ToCanvas(parent).Then(WidgetRect::ToParent(object, WidgetRect::LocalRectOf(parent)));
}

}  // namespace

void WidgetRect::Describe(Schema<WidgetRect>& schema) {
    schema.Field("anchorMin", &WidgetRect::anchorMin);
    schema.Field("anchorMax", &WidgetRect::anchorMax);
    schema.Custom("anchor", [](WidgetRect& rect, const FieldSource& source) { rect.SetAnchor(source.As<Vector2>()); });
    schema.Field("pivot", &WidgetRect::pivot);
    schema.Field("position", &WidgetRect::anchoredPosition);
    schema.Field("size", &WidgetRect::sizeDelta);
}

Vector2 WidgetRect::Size() const {
    return LocalRectOf(Owner()).size;
}

void WidgetRect::SetSize(Vector2 size) {
    // The inverse of SizeIn: a width of 780 in a parent 800 wide with anchors 0 and 1 stores -20.
    sizeDelta = size - (anchorMax - anchorMin) * ParentRect(Owner()).size;
}

Rect WidgetRect::LocalRect() const {
    return LocalRectOf(Owner());
}

Vector2 WidgetRect::WorldPosition() const {
    return ToCanvas(Owner()).origin;
}

void WidgetRect::SetWorldPosition(Vector2 position) {
    const Ref<Object> parent = Owner().Parent();
    // A root or a canvas is the origin of its own space, so there is no offset to set.
    if (!parent || Owner().GetComponent<Canvas>()) return;
    // When the parent's transform can't be undone, the rect stays where it was.
    if (const auto local = ToCanvas(*parent).Unapply(position)) SetLocalPosition(*local);
}

Vector2 WidgetRect::LocalPosition() const {
    return AnchorPoint(PlacementOf(Owner()), ParentRect(Owner())) + anchoredPosition;
}

void WidgetRect::SetLocalPosition(Vector2 position) {
    anchoredPosition = position - AnchorPoint(PlacementOf(Owner()), ParentRect(Owner()));
}

std::optional<Vector2> WidgetRect::ScreenToLocal(Vector2 screenPoint) const {
    // Checked first because ToScreen returns the identity when there is no canvas, which would
    // pass the screen point off as a local one.
    if (!CanvasOf(Owner())) return std::nullopt;
    return ToScreen(Owner()).Unapply(screenPoint);
}

Rect WidgetRect::ScreenBounds() const {
    return ToScreen(Owner()).Bounds(LocalRect());
}

Rect WidgetRect::LocalRectOf(const Object& object) {
    // The canvas comes first, so a WidgetRect on the same object has no say in its size.
    if (const Canvas* canvas = object.GetComponent<Canvas>().Get()) {
        const Vector2 size = canvas->Size();
        return {-size * 0.5f, size};
    }
    const Placement rect = PlacementOf(object);
    const Vector2 size = SizeIn(rect, ParentRect(object));
    // The origin is the pivot: a width of 100 runs from 0 to 100 with pivot 0, and from -50 to 50
    // with pivot 0.5.
    return {-rect.pivot * size, size};
}

Affine2 WidgetRect::ToScreen(const Object& object) {
    const Canvas* canvas = CanvasOf(object);
    if (!canvas) return {};
    const float scale = canvas->ScaleFactor();
    // The canvas's origin is its centre, hence the shift by half the screen: on 1920 by 1080 at
    // scale 2, canvas point (100, 0) lands on pixel (1160, 540).
    const Affine2 canvasToScreen{{scale, 0}, {0, scale}, Vector2(Screen::Size()) * 0.5f};
    return canvasToScreen.Then(ToCanvas(object));
}

Affine2 WidgetRect::ToParent(const Object& object, const Rect& parentRect) {
    const Placement rect = PlacementOf(object);
    const Quaternion rotation = object.LocalRotation();
    const Vector3 scale = object.LocalScale();
    // Each axis is scaled, then rotated, and loses its z, so a tilt out of the plane shortens the
    // rect as seen from the front.
    const Vector3 x = rotation * Vector3(scale.x, 0, 0);
    const Vector3 y = rotation * Vector3(0, scale.y, 0);
    return {{x.x, x.y}, {y.x, y.y}, AnchorPoint(rect, parentRect) + rect.anchoredPosition};
}

Canvas* WidgetRect::CanvasOf(const Object& object) {
    // Starts at the object itself, so a canvas nested in another finds itself and not the outer
    // one.
    for (const Object* at = &object; at; at = at->Parent().Get()) {
        if (Canvas* canvas = at->GetComponent<Canvas>().Get()) return canvas;
    }
    return nullptr;
}
