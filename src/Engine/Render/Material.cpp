/*
 * Keeps a material's properties by name and uploads them, with its blend, cull and depth state,
 * when the material is bound. Setters go through Slot, which finds or adds an entry, and getters
 * through Find; names meet the shader's uniforms only in Bind, so a property that the shader lacks
 * is simply not uploaded. Global vectors are shared by the whole runtime and fill in where a
 * material has no property of that name.
 */
#include "Engine/Render/Material.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/Texture.h"

#include <glm/gtc/type_ptr.hpp>

namespace {

// The scale is in x and y, the offset in z and w.
constexpr Vector4 kNoScaleOrOffset{1, 1, 0, 0};

/// A white pixel for the samplers that a material leaves empty.
GLuint WhiteTexture() {
    static GLuint texture = 0;
    static uint32_t generation = 0;
    // The texture is kept between calls and made anew once its generation is no longer alive, as
    // the old name then means nothing.
    if (!texture || !Gl::Alive(generation)) {
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        generation = Gl::Generation();
    }
    return texture;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// The runtime's global properties: few, so a list.
struct GlobalVectors {
    std::vector<std::pair<std::string, Vector4>> values;

    Vector4* Find(std::string_view name) {
        for (auto& [key, value] : values) {
            if (key == name) return &value;
        }
        return nullptr;
    }
    const Vector4* Find(std::string_view name) const { return const_cast<GlobalVectors*>(this)->Find(name); }
};

}  // namespace

void Material::SetGlobalVector(std::string_view name, Vector4 value) {
    GlobalVectors& globals = Runtime::Service<GlobalVectors>();
    if (Vector4* found = globals.Find(name)) {
        *found = value;
    } else {
        globals.values.emplace_back(std::string(name), value);
    }
}

// Materials without their own value fall back to Bind's defaults again. An unknown name changes
// nothing.
void Material::ClearGlobal(std::string_view name) {
    std::erase_if(Runtime::Service<GlobalVectors>().values, [&](const auto& entry) { return entry.first == name; });
}

// An unset global reads as zero, just like one set to zero.
Vector4 Material::GetGlobalVector(std::string_view name) {
    const Vector4* found = Runtime::Service<GlobalVectors>().Find(name);
    return found ? *found : Vector4(0);
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // Null is ignored, since Bind uses the shader without a check. The properties stay and are
    // matched by name to the new shader's uniforms.
    if (shader) shader_ = std::move(shader);
}

const Material::Property* Material::Find(std::string_view name) const {
    for (const Property& property : properties_) {
        if (property.name == name) return &property;
    }
    return nullptr;
}

// The reference holds only until the next new name is added, which may move the list's storage.
Material::Property& Material::Slot(std::string_view name, Property::Kind kind) {
    Property* found = const_cast<Property*>(Find(name));
    if (!found) found = &properties_.emplace_back(Property{std::string(name)});
    found->kind = kind;
    return *found;
}

void Material::SetFloat(std::string_view name, float value) {
    Slot(name, Property::Kind::vector).value = Vector4(value, 0, 0, 0);
}

// Stored as a float, so whole numbers are exact only up to 16,777,216 either way; 16,777,217 comes
// back one lower.
void Material::SetInt(std::string_view name, int value) {
    SetFloat(name, static_cast<float>(value));
}

void Material::SetColor(std::string_view name, Color value) {
    Slot(name, Property::Kind::vector).value = Vector4(value.r, value.g, value.b, value.a);
}

void Material::SetVector(std::string_view name, Vector4 value) {
    Slot(name, Property::Kind::vector).value = value;
}

void Material::SetMatrix(std::string_view name, const Matrix4& value) {
    Slot(name, Property::Kind::matrix).matrix = value;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Property& slot = Slot(name, Property::Kind::texture);
    slot.texture = std::move(texture);
    // A slot holds a picture or a render texture, not both. Bind lets the render texture win, so
    // one left here would hide the new picture.
    slot.renderTexture.reset();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<RenderTexture> texture) {
    Property& slot = Slot(name, Property::Kind::texture);
    slot.renderTexture = std::move(texture);
    slot.texture.reset();
}

// Changes only x and y of the "_ST" vector and keeps the offset. On a fresh material a scale of
// (2, 3) gives (2, 3, 0, 0), and an offset of (0.5, 0) set after it gives (2, 3, 0.5, 0).
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    const std::string key = std::string(name) + "_ST";
    const Vector4 old = HasProperty(key) ? GetVector(key) : kNoScaleOrOffset;
    SetVector(key, {scale.x, scale.y, old.z, old.w});
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    const std::string key = std::string(name) + "_ST";
    const Vector4 old = HasProperty(key) ? GetVector(key) : kNoScaleOrOffset;
    SetVector(key, {old.x, old.y, offset.x, offset.y});
}

float Material::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}

int Material::GetInt(std::string_view name) const {
    // Rounds to the nearest, so 2.9999 reads as 3 where a plain cast would give 2.
    return static_cast<int>(std::lround(GetFloat(name)));
}

Color Material::GetColor(std::string_view name) const {
    const Property* found = Find(name);
    if (!found) return {};
    return {found->value.x, found->value.y, found->value.z, found->value.w};
}

// Sees only the material's own properties, neither globals nor Bind's defaults: an unset
// "_MainTex_ST" reads as zeros here, though Bind would upload (1, 1, 0, 0).
Vector4 Material::GetVector(std::string_view name) const {
    const Property* found = Find(name);
    return found ? found->value : Vector4(0);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const std::string key = std::string(name) + "_ST";
    return HasProperty(key) ? Vector2(GetVector(key)) : Vector2(1);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const std::string key = std::string(name) + "_ST";
    const Vector4 st = HasProperty(key) ? GetVector(key) : kNoScaleOrOffset;
    return {st.z, st.w};
}

// Sets blending, culling and depth on every call, whichever way they go, so nothing carries over
// from the material bound before.
void Material::ApplyState() const {
    if (blend_ == BlendMode::none) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        switch (blend_) {
            case BlendMode::alpha:
                // Alpha has factors of its own so that coverage adds up: a source alpha of 0.5
                // over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour's factors would
                // give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::additive:
                // Adds the colour weighted by its alpha and leaves the target's alpha alone, as
                // multiply does too.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::multiply:
                glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
                break;
            case BlendMode::none:
                break;
        }
    }
    if (cull_ == CullMode::off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(cull_ == CullMode::back ? GL_BACK : GL_FRONT);
    }
    glDepthMask(depthWrite_ ? GL_TRUE : GL_FALSE);
    if (depthTest_) {
        glEnable(GL_DEPTH_TEST);
        // Equal depth passes, so a surface drawn a second time at the same depth still shows.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

// Makes the shader current, applies the state and uploads a value for each uniform that is not the
// renderer's. Gives the number of texture units taken, which is also the first free unit, or -1
// with nothing changed by the material when the shader can't be used.
int Material::Bind() const {
    if (!shader_->Use()) return -1;
    ApplyState();
    const GlobalVectors& globals = Runtime::Service<GlobalVectors>();
    int unit = 0;
    for (const Shader::Uniform& uniform : shader_->Uniforms()) {
        if (uniform.name.starts_with("u_")) continue;  // the renderer's own
        const Property* property = Find(uniform.name);
        switch (uniform.type) {
            case GL_SAMPLER_2D: {
                GLuint handle = 0;
                if (property && property->texture) handle = property->texture->Handle();
                if (property && property->renderTexture) handle = property->renderTexture->Handle();
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                // An empty sampler reads white, so a shader that multiplies by it keeps its
                // colour. WhiteTexture may itself bind a texture while making it, which is why the
                // unit is selected first.
                glBindTexture(GL_TEXTURE_2D, handle ? handle : WhiteTexture());
                glUniform1i(uniform.location, unit++);
                break;
            }
            case GL_FLOAT_MAT4: {
                // Matrices don't look at the globals, which hold vectors only; an unset one is the
                // identity.
                const Matrix4 matrix = property ? property->matrix : Matrix4(1);
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(matrix));
                break;
            }
            default: {
                // The material's own value comes first, then a global, then the default: (1, 1, 0,
                // 0) for "_ST" names, white for "_Color", otherwise zero. An unset "_Color" is
                // thus white unless a global of that name says otherwise.
                Vector4 value = property ? property->value : Vector4(0);
                if (!property && EndsWith(uniform.name, "_ST")) value = kNoScaleOrOffset;
                if (!property && uniform.name == "_Color") value = Vector4(1);
                if (const Vector4* global = property ? nullptr : globals.Find(uniform.name)) value = *global;
                switch (uniform.type) {
                    case GL_FLOAT:
                        glUniform1f(uniform.location, value.x);
                        break;
                    case GL_FLOAT_VEC2:
                        glUniform2f(uniform.location, value.x, value.y);
                        break;
                    case GL_FLOAT_VEC3:
                        glUniform3f(uniform.location, value.x, value.y, value.z);
                        break;
                    case GL_FLOAT_VEC4:
                        glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
                        break;
                    case GL_INT:
                    case GL_BOOL:
                        glUniform1i(uniform.location, static_cast<GLint>(std::lround(value.x)));
                        break;
                    default:
                        break;
                }
            }
        }
    }
    // Later texture calls that don't choose a unit then act on unit 0, not on the last sampler's.
    glActiveTexture(GL_TEXTURE0);
    return unit;
}
