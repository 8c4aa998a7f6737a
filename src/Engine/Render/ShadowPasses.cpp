#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraPass.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RenderWorld.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/ShadowSupport.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

#include <array>
#include <limits>
#include <vector>

using ShadowSupport::Fingerprint;

namespace {

/// How far the sky light's shadows reach from the camera, and how far behind the view casters may stand.
constexpr float kSkyShadowDistance = 80;
constexpr float kCasterReach = 60;
/// A spot light's shadow map starts this far from the light, and covers cones up to this angle.
constexpr float kSpotNear = 0.1f;
constexpr float kWidestSpot = 170;
/// Pushes depth away from the light in the shadow map, against shadow acne.
constexpr float kDepthSlopeBias = 2;
constexpr float kDepthUnitBias = 4;

/// The heights between which the sky light's shadows are worth their texels: a top-down view sees the ground through
/// them, so the shadow map covers only the part of the view that lies there.
constexpr float kShadowFloor = -2;
constexpr float kShadowCeiling = 8;

const Matrix4 kTextureBias{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};

std::array<Vector3, 8> ViewCorners(const Camera& camera, float distance) {
    const float nearPlane = camera.NearClipPlane();
    const float farPlane = std::min(camera.FarClipPlane(), nearPlane + distance);
    const float aspect = camera.Aspect();
    Matrix4 projection;
    if (camera.Orthographic()) {
        const float size = camera.OrthographicSize();
        projection = glm::orthoLH_NO(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
    } else {
        projection = glm::perspectiveLH_NO(camera.FieldOfView() * kDegToRad, aspect, nearPlane, farPlane);
    }
    const Matrix4 inverse = glm::inverse(projection * camera.WorldToCameraMatrix());
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector4 point = inverse * Vector4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = Vector3(point) / point.w;
    }
    return corners;
}

/// The points where the view's four edges from near to far pass through the heights that shadows matter at; all
/// eight corners when an edge misses them, as a view across the ground has it.
std::vector<Vector3> ShadowedView(const std::array<Vector3, 8>& corners) {
    std::vector<Vector3> points;
    for (int i = 0; i < 4; ++i) {
        const Vector3& from = corners[i];
        const Vector3& to = corners[i | 4];
        const float rise = to.y - from.y;
        float enter = 0, leave = 1;
        if (std::abs(rise) < 1e-6f) {
            if (from.y < kShadowFloor || from.y > kShadowCeiling) return {corners.begin(), corners.end()};
        } else {
            const float a = (kShadowFloor - from.y) / rise;
            const float b = (kShadowCeiling - from.y) / rise;
            enter = std::max(0.0f, std::min(a, b));
            leave = std::min(1.0f, std::max(a, b));
            if (enter >= leave) return {corners.begin(), corners.end()};
        }
        points.push_back(from + (to - from) * enter);
        points.push_back(from + (to - from) * leave);
    }
    return points;
}

/// Draws the meshes with a shader that writes depth or black, ignoring their materials.
void DrawDepthMap(Light& light, const ViewInfo& view) {
    RenderTexture& map = light.ShadowTarget();
    DrawList casters;
    casters.SetViewer(view);
    const Frustum frustum(view.viewProjection);
    for (const Ref<Renderer>& ref : RenderWorld::Get().renderers) {
        Renderer* renderer = ref.Get();
        if (!renderer || !renderer->IsLive() || !renderer->CastShadows()) continue;
        if (!(light.CullingMask() & LayerBit(renderer->Owner().Layer()))) continue;
        if (!frustum.Intersects(renderer->WorldBounds())) continue;
        Faults::Contain(renderer, [&] { renderer->Submit(casters, view); });
    }
    // Meshes that change in place (lines, particles) cast no shadows unless told to, so a mesh and its pose say
    // what a caster looks like.
    Fingerprint drawn;
    drawn.Add(view.viewProjection);
    drawn.Add(map.Handle());
    for (const DrawList::Item& item : casters.Items()) {
        drawn.Add(item.mesh);
        drawn.Add(item.model);
    }
    if (ShadowSupport::Holds(light, drawn.Value())) return;
    map.Bind();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kDepthSlopeBias, kDepthUnitBias);
    ShadowSupport::DrawPlain(casters, view.viewProjection);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glBindTexture(GL_TEXTURE_2D, map.Handle());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}
}  // namespace

namespace ShadowPasses {

Matrix4 RenderSkyShadow(const Camera& camera, Light& light) {
    RenderTexture& map = light.ShadowTarget();
    const Quaternion rotation = LookRotation(light.Owner().Forward());
    const Matrix4 lightView = glm::inverse(PoseMatrix(Vector3(0), rotation, Vector3(1)));
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : ShadowedView(ViewCorners(camera, kSkyShadowDistance))) {
        const Vector3 local = Vector3(lightView * Vector4(corner, 1));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    low.z -= kCasterReach;
    // Whole texels, so that the shadows' edges stand still while the camera moves.
    const Vector2 texel = Vector2(high - low) / static_cast<float>(map.Width());
    low = Vector3(glm::floor(Vector2(low) / texel) * texel, low.z);
    high = Vector3(glm::ceil(Vector2(high) / texel) * texel, high.z);
    const Matrix4 viewProjection = glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z, high.z) * lightView;

    const ViewInfo view{Vector3(glm::inverse(lightView)[3]),
                        rotation * kForward,
                        rotation * kUp,
                        rotation * kRight,
                        viewProjection,
                        true};
    DrawDepthMap(light, view);
    return kTextureBias * viewProjection;
}

Matrix4 RenderSpotShadow(Light& light) {
    const Object& owner = light.Owner();
    const Quaternion rotation = owner.Rotation();
    const Matrix4 lightView = glm::inverse(PoseMatrix(owner.Position(), rotation, Vector3(1)));
    const float range = std::max(light.Range(), kSpotNear * 2);
    const float angle = Clamp(light.SpotAngle(), 1, kWidestSpot);
    const Matrix4 viewProjection = glm::perspectiveLH_NO(angle * kDegToRad, 1.0f, kSpotNear, range) * lightView;
    DrawDepthMap(light,
                 {owner.Position(), rotation * kForward, rotation * kUp, rotation * kRight, viewProjection, false});
    return kTextureBias * viewProjection;
}
}  // namespace ShadowPasses
