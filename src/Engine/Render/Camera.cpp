/*
 * Turns the owner's pose and the camera's lens settings into view and projection matrices, and
 * converts points between the world and the screen. Enabling lists the camera in the RenderWorld,
 * where Main looks for it, and disabling takes it out. PixelRect ties the drawing area to the
 * target's current size, and both the aspect and the screen conversions build on it.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/CameraPass.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RenderWorld.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

namespace {

// The four numbers are x, y, width and height as fractions of the target: 0.5, 0, 0.5, 1 is its
// right half.
void ReadRect(Camera& camera, const FieldSource& source) {
    const Vector4 rect = source.As<Vector4>();
    camera.SetViewportRect({{rect.x, rect.y}, {rect.z, rect.w}});
}

// A number is taken as the mask itself; any other node goes through ReadLayerMask.
void ReadMask(Camera& camera, const FieldSource& source) {
    camera.SetCullingMask(source.node.IsNumber() ? static_cast<LayerMask>(source.node.AsDouble())
                                                 : ReadLayerMask(source));
}

}  // namespace

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("orthographic", &Camera::orthographic_);
    schema.Field("orthographicSize", &Camera::orthographicSize_);
    schema.Field("fieldOfView", &Camera::fieldOfView_);
    schema.Field("nearClipPlane", &Camera::near_);
    schema.Field("farClipPlane", &Camera::far_);
    schema.Custom("cullingMask", &ReadMask);
    schema.Field("clearFlags", &Camera::clearFlags_);
    schema.Field("backgroundColor", &Camera::background_);
    schema.Field("depth", &Camera::depth_);
    schema.Field("targetTexture", &Camera::target_);
    schema.Custom("rect", &ReadRect);
}

Camera::~Camera() = default;

// The first match in list order wins; empty entries are passed over, and the result is empty when
// nothing matches.
Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : RenderWorld::Get().cameras) {
        if (camera && camera->Owner().Tag() == "MainCamera") return camera;
    }
    return {};
}

void Camera::OnEnable() {
    RenderWorld& world = RenderWorld::Get();
    world.Add(world.cameras, *this);
}

void Camera::OnDisable() {
    RenderWorld& world = RenderWorld::Get();
    world.Remove(world.cameras, *this);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::Render() {
    if (!Window::IsOpen()) return;
    // A handler of either event that renders this camera again gets the pass alone, without
    // events, so it can't set itself off endlessly.
    if (rendering_) {
        CameraPass::Run(*this);
        return;
    }
    rendering_ = true;
    beforeRender_.Raise();
    Faults::Contain(this, [this] { CameraPass::Run(*this); });
    afterRender_.Raise();
    // Cleared after the last event; if it stayed set, later calls would raise no events.
    rendering_ = false;
}

Rect Camera::PixelRect() const {
    const Vector2 size(target_ ? target_->Size() : Screen::Size());
    return {rect_.min * size, rect_.size * size};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An area without height counts as square, which avoids a division by zero.
    return pixels.size.y > 0 ? pixels.size.x / pixels.size.y : 1;
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Object& owner = Owner();
    // The owner's scale is replaced by 1, so that a scaled object doesn't stretch the view.
    return glm::inverse(PoseMatrix(owner.Position(), owner.Rotation(), Vector3(1)));
}

Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic_) {
        // orthographicSize_ is half the height: 5 at an aspect of 2 shows 10 units by 20.
        const float halfWidth = orthographicSize_ * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_, far_);
    }
    return glm::perspectiveLH_NO(fieldOfView_ * kDegToRad, aspect, near_, far_);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector4 clip = ViewProjectionMatrix() * Vector4(world, 1);
    const Vector3 ndc = Vector3(clip) / (clip.w != 0 ? clip.w : 1.0f);
    const Rect pixels = PixelRect();
    const Vector2 screen = pixels.min + (Vector2(ndc) * 0.5f + 0.5f) * pixels.size;
    // The z returned is the distance along the view axis in world units, not clip depth;
    // ScreenToWorldPoint expects the same.
    return {screen, (WorldToCameraMatrix() * Vector4(world, 1)).z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // The ray starts on the near plane.
    const Ray ray = ScreenPointToRay(Vector2(screen));
    // Depth is measured along Forward, but a ray off the centre slants and has further to go: with
    // near 1, depth 11 and along 0.5, it travels 20.
    const float along = glm::dot(ray.direction, Owner().Forward());
    return ray.At((screen.z - near_) / (along != 0 ? along : 1.0f));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Rect pixels = PixelRect();
    // Undoes the mapping of WorldToScreenPoint; the minimum of one pixel keeps an empty area from
    // dividing by zero.
    const Vector2 ndc = (screen - pixels.min) / glm::max(pixels.size, Vector2(1)) * 2.0f - 1.0f;
    const Matrix4 inverse = glm::inverse(ViewProjectionMatrix());
    const auto unproject = [&](float z) {
        const Vector4 point = inverse * Vector4(ndc, z, 1);
        return Vector3(point) / point.w;
    };
    // The projections put the near plane at -1 and the far plane at 1, so these two points span
    // the view.
    const Vector3 nearPoint = unproject(-1);
    const Vector3 farPoint = unproject(1);
    return {nearPoint, Normalized(farPoint - nearPoint)};
}
