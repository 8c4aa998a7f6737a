/*
 * Registers lights with the render world while they are enabled, makes their shadow textures on
 * demand and keeps the runtime's ambient light. The ambient colour and intensity live in one
 * service per runtime, which the Ambient functions read and write and an AmbientLight fills when
 * it is enabled.
 */
#include "Engine/Render/Light.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RenderWorld.h"

namespace {

constexpr int kMinShadowResolution = 64;
constexpr int kMaxShadowResolution = 4096;

struct AmbientState {
    Color color = Color::FromBytes(90, 96, 110);
    float intensity = 1;
};

void ReadMask(Light& light, const FieldSource& source) {
    // A number is taken as the mask's bits, by way of double, which holds every 32-bit integer
    // exactly; anything else goes to ReadLayerMask.
    light.SetCullingMask(source.node.IsNumber() ? static_cast<LayerMask>(source.node.AsDouble())
                                                : ReadLayerMask(source));
}

}  // namespace

void Light::Describe(Schema<Light>& schema) {
    schema.Field("type", &Light::type_);
    schema.Field("color", &Light::color_);
    schema.Field("intensity", &Light::intensity_);
    schema.Field("range", &Light::range_);
    schema.Field("spotAngle", &Light::spotAngle_);
    schema.Field("shadows", &Light::shadows_);
    schema.Field("shadowStrength", &Light::shadowStrength_);
    schema.Field("sightShadows", &Light::sightShadows_);
    schema.Custom("cullingMask", &ReadMask);
    schema.Field("shadowResolution", &Light::shadowResolution_);
}

// Constructor and destructor are defined here because the header only declares RenderTexture, and
// unique_ptr needs the whole type to delete it.
Light::Light() = default;
Light::~Light() = default;

void Light::OnEnable() {
    RenderWorld& world = RenderWorld::Get();
    world.Add(world.lights, *this);
}

void Light::OnDisable() {
    RenderWorld& world = RenderWorld::Get();
    world.Remove(world.lights, *this);
}

RenderTexture& Light::ShadowTarget() {
    const int resolution = Clamp(shadowResolution_, kMinShadowResolution, kMaxShadowResolution);
    // Shadow maps are depth textures, sight masks colour ones. A directional light takes a depth
    // map even though sightShadows_ is true by default.
    const bool depth = type_ == Type::directional || !SightShadows();
    const auto format = depth ? RenderTexture::Format::depth : RenderTexture::Format::rgba8;
    if (!shadowTarget_ || shadowTarget_->GetFormat() != format) {
        shadowTarget_ = std::make_unique<RenderTexture>(Vector2Int(resolution), depth ? 24 : 0, format);
    }
    // Only a change of format replaces the texture, which ends earlier references to it; a change
    // of resolution goes through SetSize. A resolution of 10 becomes 64, and 10000 becomes 4096.
    shadowTarget_->SetSize(Vector2Int(resolution));
    return *shadowTarget_;
}

namespace Ambient {

Color GetColor() {
    return Runtime::Service<AmbientState>().color;
}

void SetColor(Color color) {
    Runtime::Service<AmbientState>().color = color;
}

float Intensity() {
    return Runtime::Service<AmbientState>().intensity;
}

void SetIntensity(float intensity) {
    Runtime::Service<AmbientState>().intensity = intensity;
}

}  // namespace Ambient

void AmbientLight::Describe(Schema<AmbientLight>& schema) {
    schema.Field("color", &AmbientLight::color_);
    schema.Field("intensity", &AmbientLight::intensity_);
}

// Copies the values once, so of several ambient lights the last one enabled decides.
void AmbientLight::OnEnable() {
    Ambient::SetColor(color_);
    Ambient::SetIntensity(intensity_);
}
