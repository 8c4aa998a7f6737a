#pragma once

// A view of the world into a render texture or the screen. Every live camera renders once a frame in the drawing
// phase, lowest depth first; a disabled one renders only when Render is called, which is how a render path runs its
// passes. Each render costs a pass over every live renderer, plus a shadow pass for each shadowed light.

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Schema.h"

#include <memory>

class RenderTexture;

class Camera : public Component {
public:
    /// skybox clears to the background colour, as color does; depth keeps the colour; nothing keeps both.
    enum class ClearFlags { skybox, color, depth, nothing };

    /// "orthographic", "orthographicSize", "fieldOfView", "nearClipPlane", "farClipPlane", "cullingMask", "clearFlags",
    /// "backgroundColor", "depth", "targetTexture" (a render texture written in place), "rect" ([x, y, w, h] of the
    /// target, 0 to 1 from its bottom left).
    static void Describe(Schema<Camera>& schema);
    ~Camera() override;

    /// The first live camera on an object tagged "MainCamera"; empty when there is none.
    static Ref<Camera> Main();

    /// Renders now into its target, raising BeforeRender and AfterRender around it; a render that starts inside one
    /// of those raises them no more. Does nothing without a window.
    void Render();
    /// The camera's own listeners may change it for the render that follows, or render it into other targets first.
    Event<>& BeforeRender() { return beforeRender_; }
    Event<>& AfterRender() { return afterRender_; }

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    /// Half the height of the view, in world units.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    /// Vertical, in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    ClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    /// Null: the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }
    Rect ViewportRect() const { return rect_; }
    void SetViewportRect(Rect rect) { rect_ = rect; }

    /// The pixels it draws into: its rect of the target's size, or of the drawing size for the screen.
    Rect PixelRect() const;
    float Aspect() const;
    /// From the world into the camera's space, which looks along +z with y up.
    Matrix4 WorldToCameraMatrix() const;
    /// From the camera's space into GL's clip space.
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    /// Pixels of the target from its bottom left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// `screen` in pixels from the target's bottom left, z the distance in front.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    LayerMask cullingMask_ = kAllLayers;
    ClearFlags clearFlags_ = ClearFlags::color;
    Color background_ = Color::FromBytes(25, 30, 38);
    float depth_ = 0;
    std::shared_ptr<RenderTexture> target_;
    Rect rect_{{0, 0}, {1, 1}};
    bool rendering_ = false;
    Event<> beforeRender_;
    Event<> afterRender_;
};
