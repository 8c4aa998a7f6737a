#pragma once

// A light that lit shaders add up: the one directional light that shines brightest is the sky light, and of the
// point and spot lights the kMaxLocalLights nearest to a camera light what it sees.
//
// Shadows are hard. The sky light's come from a shadow map of the renderers that cast shadows, fitted to what the
// camera sees. A point or spot light's are line-of-sight shadows: the outlines of the renderers that block sight
// (MeshRenderer's "blocksSight"), extruded away from the light on the ground plane, drawn into a top-down mask
// around the light. They fall the same at every height, as sight does in a top-down game, and cost one small pass.
// A spot light without "sightShadows" has a shadow map of the renderers that cast shadows instead. Of the local
// lights one has a sight mask and one a shadow map; the others cast none.

#include "Engine/Core/Component.h"
#include "Engine/Core/Schema.h"

#include <memory>

class RenderTexture;

class Light : public Component {
public:
    enum class Type { directional, point, spot };
    enum class Shadows { none, hard };
    static constexpr int kMaxLocalLights = 4;

    /// "type", "color", "intensity", "range", "spotAngle", "shadows", "shadowStrength", "sightShadows",
    /// "cullingMask", "shadowResolution".
    static void Describe(Schema<Light>& schema);
    Light();
    ~Light() override;

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    float Range() const { return range_; }
    void SetRange(float range) { range_ = range; }
    /// The whole cone's angle, in degrees.
    float SpotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
    Shadows GetShadows() const { return shadows_; }
    void SetShadows(Shadows shadows) { shadows_ = shadows; }
    /// 1 leaves no light in a shadow, 0 casts none.
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }
    /// Line-of-sight shadows rather than a shadow map, for a spot light; a point light always has them.
    bool SightShadows() const { return sightShadows_ || type_ == Type::point; }
    void SetSightShadows(bool sight) { sightShadows_ = sight; }
    /// The layers it lights and whose renderers cast its shadows.
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    int ShadowResolution() const { return shadowResolution_; }

    /// The light's shadow map or sight mask, made on first use.
    RenderTexture& ShadowTarget();

private:
    void OnEnable() override;
    void OnDisable() override;

    Type type_ = Type::point;
    Color color_;
    float intensity_ = 1;
    float range_ = 10;
    float spotAngle_ = 30;
    Shadows shadows_ = Shadows::none;
    float shadowStrength_ = 1;
    bool sightShadows_ = true;
    LayerMask cullingMask_ = kAllLayers;
    int shadowResolution_ = 1024;
    std::unique_ptr<RenderTexture> shadowTarget_;
};

/// The light that reaches everything, whatever faces where.
namespace Ambient {

Color GetColor();
void SetColor(Color color);
/// Multiplies the colour.
float Intensity();
void SetIntensity(float intensity);

}  // namespace Ambient

/// Sets the ambient light while it is live: "color", "intensity".
class AmbientLight : public Component {
public:
    static void Describe(Schema<AmbientLight>& schema);

private:
    void OnEnable() override;

    Color color_ = Color::FromBytes(90, 96, 110);
    float intensity_ = 1;
};
