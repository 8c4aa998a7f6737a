/*
 * Makes materials from JSON content, from a small table of built-in ones or straight from a
 * shader's address. Load looks for a file first and then in the table; files and inline content
 * both go through Read, which sets the render state and hands each entry of "properties" to
 * ReadProperty. ReadProperty picks the setter from the JSON value's form alone, without asking the
 * shader what type it declares.
 */
#include "Engine/Render/Material.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/Texture.h"

namespace {

std::shared_ptr<Shader> LoadShader(std::string_view address) {
    auto shader = Assets::LoadNow<Shader>(address);
    // Throwing here lets the callers count on a shader that is not null.
    if (!shader) throw ContentError("there is no shader " + std::string(address));
    return shader;
}

/// The engine's own materials, which renderers without one draw with. A file of the same address replaces one.
struct BuiltIn {
    std::string_view address;
    std::string_view shader;
    BlendMode blend;
    bool round;  // the particle shader's soft spot
};

constexpr BuiltIn kBuiltIns[] = {
    {"Engine/Lit", "Lit", BlendMode::none, false},
    {"Engine/Unlit", "Unlit", BlendMode::none, false},
    {"Engine/Sprite", "Unlit", BlendMode::alpha, false},
    {"Engine/Line", "Unlit", BlendMode::alpha, false},
    {"Engine/Text", "Text", BlendMode::alpha, false},
    {"Engine/Particle", "Particle", BlendMode::alpha, true},
    {"Engine/ParticleAdditive", "Particle", BlendMode::additive, true},
};

}  // namespace

// Gives null for an address that has neither a file nor a table entry. A file replaces a built-in
// material whole: none of the table's settings are merged into it.
std::shared_ptr<Material> Material::Load(std::string_view address) {
    const std::optional<ContentNode> node = ContentFiles::ReadJson("materials/" + std::string(address) + ".json");
    if (node) return Read({*node}, std::string(address));
    for (const BuiltIn& builtIn : kBuiltIns) {
        if (builtIn.address != address) continue;
        std::shared_ptr<Material> material = Create(builtIn.shader);
        // Create named the material after its shader, which several built-ins share, so the
        // address takes its place.
        material->name_ = std::string(address);
        material->blend_ = builtIn.blend;
        if (builtIn.blend != BlendMode::none) {
            // Flat things seen from either side, which draw over what is behind them without hiding it.
            material->queue_ = kTransparentQueue;
            material->cull_ = CullMode::off;
            material->depthWrite_ = false;
        }
        if (builtIn.round) material->SetFloat("_Round", 1);
        return material;
    }
    return nullptr;
}

// Inline content has no address, so the material's name is empty.
std::shared_ptr<Material> Material::FromContent(const FieldSource& source) {
    return Read(source, "");
}

// Throws ContentError when the shader is missing. Render state stays at the class's defaults, and
// no properties are set.
std::shared_ptr<Material> Material::Create(std::string_view shaderAddress) {
    std::shared_ptr<Material> material(new Material);
    material->shader_ = LoadShader(shaderAddress);
    material->name_ = std::string(shaderAddress);
    return material;
}

Material::~Material() = default;

std::shared_ptr<Material> Material::Read(const FieldSource& source, std::string name) {
    std::shared_ptr<Material> material(new Material);
    material->name_ = std::move(name);
    // Remembers an explicit queue until all keys are read, so the order of "queue" and "blend" in
    // the file doesn't matter.
    bool queueGiven = false;
    for (const auto& [key, value] : source.node.Members()) {
        const FieldSource field = source.With(value);
        if (key == "shader") {
            try {
                material->shader_ = LoadShader(value.AsString());
            } catch (const ContentError& error) {
                // Reported again through the value, which ties the message to the entry that names
                // the shader.
                value.Fail(error.what());
            }
        } else if (key == "queue") {
            material->queue_ = value.AsInt();
            queueGiven = true;
        } else if (key == "blend") {
            material->blend_ = field.As<BlendMode>();
        } else if (key == "cull") {
            material->cull_ = field.As<CullMode>();
        } else if (key == "depthWrite") {
            material->depthWrite_ = value.AsBool();
        } else if (key == "depthTest") {
            material->depthTest_ = value.AsBool();
        } else if (key == "properties") {
            for (const auto& [property, setting] : value.Members())
                material->ReadProperty(property, field.With(setting));
        } else {
            // Unknown keys are reported rather than skipped, so a misspelt setting doesn't go
            // unnoticed.
            value.Fail("a material has no " + std::string(key));
        }
    }
    if (!material->shader_) source.node.Fail("a material needs a shader");
    // A blended material must draw after the opaque ones behind it. With "blend" alone it moves to
    // the transparent queue; with a "queue" of its own it keeps that number, whatever the blend.
    // Cull and depthWrite are not adjusted here, unlike for the blended built-ins.
    if (!queueGiven && material->blend_ != BlendMode::none) material->queue_ = kTransparentQueue;
    return material;
}

void Material::ReadProperty(std::string_view name, const FieldSource& value) {
    const ContentNode& node = value.node;
    if (node.IsNumber()) {
        SetFloat(name, node.AsFloat());
    } else if (node.IsString() && node.AsString().starts_with("#")) {
        SetColor(name, value.As<Color>());
    } else if (node.IsString()) {
        auto texture = Assets::LoadNow<Texture>(node.AsString());
        if (!texture) node.Fail("there is no picture " + node.AsString());
        SetTexture(name, std::move(texture));
    } else if (node.IsArray()) {
        if (node.Size() < 1 || node.Size() > 4) node.Fail("a vector has one to four numbers");
        // Components not given stay 0, so [2, 3] becomes (2, 3, 0, 0).
        Vector4 vector{0};
        for (size_t i = 0; i < node.Size(); ++i) vector[static_cast<int>(i)] = node.Item(i).AsFloat();
        SetVector(name, vector);
    } else if (node.IsObject() && node.Find("renderTexture")) {
        const std::string& address = node.Member("renderTexture").AsString();
        auto texture = Assets::LoadNow<RenderTexture>(address);
        if (!texture) node.Fail("there is no render texture " + address);
        SetTexture(name, std::move(texture));
    } else if (node.IsObject()) {
        // Reads the inner value by the same rules, so "texture" may be a picture's address or a
        // renderTexture object. Under "_MainTex", {"texture": "crate", "scale": [2, 2]} sets the
        // picture and then "_MainTex_ST" to (2, 2, 0, 0).
        ReadProperty(name, value.With(node.Member("texture")));
        if (auto scale = node.Find("scale")) SetTextureScale(name, value.With(*scale).As<Vector2>());
        if (auto offset = node.Find("offset")) SetTextureOffset(name, value.With(*offset).As<Vector2>());
    } else {
        node.Fail("a property is a number, a colour, a vector or a texture");
    }
}
