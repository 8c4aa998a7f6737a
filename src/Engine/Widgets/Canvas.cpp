/*
 * Scales a tree of widgets to the screen and draws it as an overlay. While enabled, a canvas is
 * registered with both the event system and the screen overlays. DrawOverlay empties the shared
 * mesh, lets each visible graphic add its quads in walking order, then draws them together.
 */
#include "Engine/Widgets/Canvas.h"

#include "Engine/Core/Faults.h"
#include "Engine/Core/Schema.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Graphic.h"
#include "Engine/Widgets/Mask.h"
#include "Engine/Widgets/WidgetBatch.h"
#include "Engine/Widgets/WidgetTree.h"

#include <cmath>

namespace {

/// One mesh for all canvases, so its memory is kept from frame to frame.
struct CanvasMesh {
    WidgetMesh mesh;
};

// Only a live mask hides its graphic; a disabled one lets it draw.
bool HidesOwnGraphic(const Object& object) {
    const Mask* mask = object.GetComponent<Mask>().Get();
    return mask && mask->IsLive() && !mask->showMaskGraphic;
}

}  // namespace

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Field("referenceResolution", &Canvas::referenceResolution_);
    schema.Field("match", &Canvas::match_);
    schema.Field("sortOrder", &Canvas::sortOrder_);
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending logarithms multiplies ratios: 3840x1080 against 1920x1080 gives 1 and 0, so a match
    // of 0.5 yields 2^0.5, about 1.41.
    const float byWidth = std::log2(screen.x / reference.x);
    const float byHeight = std::log2(screen.y / reference.y);
    return std::exp2(Lerp(byWidth, byHeight, match));
}

float Canvas::ScaleFactor() const {
    return ScaleFor(Vector2(Screen::Size()), referenceResolution_, match_);
}

Vector2 Canvas::Size() const {
    return Vector2(Screen::Size()) / ScaleFactor();
}

void Canvas::OnCreate() {
    EventSystem::Current();
}

void Canvas::OnEnable() {
    EventSystem::Current().AddCanvas(*this);
    if (!added_) ScreenOverlays::Add(this);
    added_ = true;
}

void Canvas::OnDisable() {
    // Looked up without assuming that the event system still exists.
    if (EventSystem* events = Runtime::FindService<EventSystem>()) events->RemoveCanvas(*this);
    if (added_) ScreenOverlays::Remove(this);
    added_ = false;
}

void Canvas::OnDestroy() {
    // Does nothing after OnDisable, which clears the flag, so the overlay is removed once.
    if (added_) ScreenOverlays::Remove(this);
    added_ = false;
}

void Canvas::DrawOverlay() {
    WidgetMesh& mesh = Runtime::Service<CanvasMesh>().mesh;
    mesh.Clear();
    const float scale = ScaleFactor();
    WidgetTree::Walk(*this, [&](const WidgetVisit& visit) {
        Graphic* graphic = visit.object.GetComponent<Graphic>().Get();
        if (!graphic || !graphic->IsLive() || HidesOwnGraphic(visit.object)) return;
        mesh.SetClip(visit.clip);
        Faults::Contain(graphic, [&] { graphic->Fill(mesh, visit.toScreen, visit.rect, scale); });
    });
    Faults::Contain(this, [&] { Runtime::Service<WidgetBatch>().Draw(mesh); });
}
