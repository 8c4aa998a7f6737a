#pragma once

// One render of a camera: lights chosen and their shadows drawn, renderers culled and collected, sorted by queue and
// drawn. Internal to the renderer.

#include "Engine/Core/Math.h"

#include <array>
#include <vector>

class Camera;
class DrawList;
class Light;
class RenderTexture;
class Shader;

/// The planes of a view, from its view-projection matrix.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    bool Intersects(const Bounds& bounds) const;
    bool Intersects(Vector3 centre, float radius) const;

private:
    std::array<Vector4, 6> planes_;
};

/// What lit shaders are told about the lights of one camera render.
struct LightSetup {
    Vector3 ambient{0};
    const Light* sky = nullptr;
    Vector3 skyDirection{0, 1, 0};  // towards the light
    Vector3 skyColor{0};
    RenderTexture* skyShadow = nullptr;
    Matrix4 skyMatrix{1};
    float skyShadowStrength = 0;

    std::vector<const Light*> local;
    RenderTexture* sightMask = nullptr;
    const Light* sightLight = nullptr;
    Vector4 sightArea{0};
    float sightStrength = 0;

    RenderTexture* spotShadow = nullptr;
    const Light* spotLight = nullptr;
    Matrix4 spotMatrix{1};
    float spotStrength = 0;
};

namespace CameraPass {

/// One render of the camera into its target.
void Run(Camera& camera);
/// Chooses the lights and renders their shadows for a camera that sees `frustum`.
LightSetup PrepareLights(const Camera& camera, const Frustum& frustum);
/// Draws the list, each item with its material and the lights.
void Draw(const DrawList& list, const LightSetup& lights);

}  // namespace CameraPass

namespace ShadowPasses {

/// Renders the sky light's shadow map around what the camera sees; gives the matrix from the world to the map.
Matrix4 RenderSkyShadow(const Camera& camera, Light& light);
/// Renders a spot light's shadow map; gives the matrix from the world to the map.
Matrix4 RenderSpotShadow(Light& light);
/// Renders the light's line-of-sight mask; gives its area as (centre x, centre z, 1 / width, 0).
Vector4 RenderSightMask(Light& light);

}  // namespace ShadowPasses
