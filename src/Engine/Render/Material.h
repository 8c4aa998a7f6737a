#pragma once

// How a surface is drawn: a shader, the values of its uniforms by name, and the blend, cull and depth state.
// content/materials/<address>.json:
//
//   {"shader": "Lit", "blend": "alpha", "cull": "off", "queue": 3000, "depthWrite": false,
//    "properties": {"_Color": "#FF5050", "_MainTex": "Effects/Glow", "_Strength": 0.5, "_MoveDir": [0, 0, 0, 0]}}
//
// A property is a number, a colour ("#..."), a vector of up to four numbers, a texture by picture address (or
// {"texture": address, "scale": [x, y], "offset": [x, y]}), or {"renderTexture": address} (see RenderTexture::Load).
// A uniform the material doesn't set reads 0, a texture white, "_Color" white, and "<texture>_ST" (scale in xy,
// offset in zw) (1, 1, 0, 0). Loaded materials are shared: a renderer hands out its own copy for changes
// (Renderer::GetMaterial).
//
// The engine's own need no file: "Engine/Lit" and "Engine/Unlit" (opaque), "Engine/Sprite" and "Engine/Line" (unlit
// and blended), "Engine/Text", "Engine/Particle" and "Engine/ParticleAdditive". A file of the same address replaces
// one. content/shaders/README.md tells what shaders are given.

#include "Engine/Core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RenderTexture;
class Shader;
class Texture;
struct FieldSource;

enum class BlendMode { none, alpha, additive, multiply };
enum class CullMode { back, front, off };

class Material {
public:
    /// Render queues: lower ones draw first; above kLastOpaqueQueue they are drawn back to front.
    static constexpr int kBackgroundQueue = 1000;
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kLastOpaqueQueue = 2500;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kOverlayQueue = 4000;

    /// Null for a missing file; throws a ContentError for a broken one or a missing shader.
    static std::shared_ptr<Material> Load(std::string_view address);
    /// The same description written in place.
    static std::shared_ptr<Material> FromContent(const FieldSource& source);
    /// With no properties set. Throws a ContentError for a missing shader.
    static std::shared_ptr<Material> Create(std::string_view shaderAddress);
    Material(const Material& other) = default;
    ~Material();

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    int RenderQueue() const { return queue_; }
    void SetRenderQueue(int queue) { queue_ = queue; }
    bool IsTransparent() const { return queue_ > kLastOpaqueQueue; }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    CullMode Cull() const { return cull_; }
    void SetCull(CullMode cull) { cull_ = cull; }
    bool DepthWrite() const { return depthWrite_; }
    void SetDepthWrite(bool write) { depthWrite_ = write; }
    bool DepthTest() const { return depthTest_; }
    void SetDepthTest(bool test) { depthTest_ = test; }

    // Properties by uniform name

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector4 value);
    void SetMatrix(std::string_view name, const Matrix4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture);
    /// The "<name>_ST" vector's halves.
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);

    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    /// 0 for one that isn't set.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    /// White for one that isn't set.
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    /// The "_Color" property, which most shaders have.
    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    /// Uses the shader and sets the blend, cull and depth state and every uniform the material knows. Returns the
    /// first texture unit left free, or -1 when the shader didn't compile. Needs a context.
    int Bind() const;

    // Global properties: a vector that every material which doesn't set that property itself gives its shader, for
    // the state of the world that many shaders share. They belong to the runtime; whoever sets one clears it again.

    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void ClearGlobal(std::string_view name);
    /// 0 for one that isn't set.
    static Vector4 GetGlobalVector(std::string_view name);

private:
    struct Property {
        enum class Kind { vector, matrix, texture };
        std::string name;
        Kind kind = Kind::vector;
        Vector4 value{0};
        Matrix4 matrix{1};
        std::shared_ptr<Texture> texture;
        std::shared_ptr<RenderTexture> renderTexture;
    };

    Material() = default;
    static std::shared_ptr<Material> Read(const FieldSource& source, std::string name);
    void ReadProperty(std::string_view name, const FieldSource& value);
    const Property* Find(std::string_view name) const;
    Property& Slot(std::string_view name, Property::Kind kind);
    void ApplyState() const;

    std::string name_;
    std::shared_ptr<Shader> shader_;
    int queue_ = kGeometryQueue;
    BlendMode blend_ = BlendMode::none;
    CullMode cull_ = CullMode::back;
    bool depthWrite_ = true;
    bool depthTest_ = true;
    std::vector<Property> properties_;
};
