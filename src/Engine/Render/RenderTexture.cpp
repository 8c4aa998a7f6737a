/*
 * Manages an off-screen framebuffer with its colour and depth textures. The GPU objects are
 * created lazily: the setters only free them, and Handle makes them again when a material, Bind or
 * a read next needs them. That is why the GL names are mutable and the methods const. The
 * generation noted in Make tells whether the names still belong to the living GL context.
 */
#include "Engine/Render/RenderTexture.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Gl.h"

#include <cmath>

namespace {

constexpr int kMaxSize = 8192;

// No pixels are uploaded, but glTexImage2D still wants a format and type that fit the internal
// format.
struct TextureFormat {
    GLint internal;
    GLenum format;
    GLenum type;
};

TextureFormat ColorFormat(RenderTexture::Format format) {
    if (format == RenderTexture::Format::rgba16f) return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Each side is clamped on its own: 0 by 9000 becomes 1 by 8192.
Vector2Int Checked(Vector2Int size) {
    return glm::clamp(size, Vector2Int(1), Vector2Int(kMaxSize));
}

}  // namespace

// A depth texture needs a depth buffer to be sampled, so asking for 0 bits gives it 16.
RenderTexture::RenderTexture(Vector2Int size, int depthBits, Format format)
    : size_(Checked(size)),
      depthBits_(format == Format::depth ? std::max(depthBits, 16) : depthBits),
      format_(format) {}

std::shared_ptr<RenderTexture> RenderTexture::FromContent(const FieldSource& source) {
    Vector2Int size{256, 256};
    int depth = 16;
    Format format = Format::rgba8;
    for (const auto& [key, value] : source.node.Members()) {
        const FieldSource field = source.With(value);
        if (key == "size") {
            size = field.As<Vector2Int>();
        } else if (key == "depth") {
            depth = field.As<int>();
        } else if (key == "format") {
            format = field.As<Format>();
        } else {
            // A misspelt key is reported at its own value instead of silently leaving the default.
            value.Fail("a render texture has no " + std::string(key));
        }
    }
    // Depth 0 is accepted for the depth format as well; the constructor then raises it to 16.
    if (depth != 0 && depth != 16 && depth != 24) source.node.Fail("the depth is 0, 16 or 24 bits");
    return std::make_shared<RenderTexture>(size, depth, format);
}

std::shared_ptr<RenderTexture> RenderTexture::Load(std::string_view address) {
    const auto node = ContentFiles::ReadJson("rendertextures/" + std::string(address) + ".json");
    return node ? FromContent({*node}) : nullptr;
}

RenderTexture::~RenderTexture() {
    Free();
}

void RenderTexture::SetSize(Vector2Int size) {
    // Clamped before comparing, so asking again for an oversized texture doesn't throw away its
    // contents.
    size = Checked(size);
    if (size == size_) return;
    size_ = size;
    Free();
}

void RenderTexture::SetNearest(bool nearest) {
    if (nearest == nearest_) return;
    nearest_ = nearest;
    // The filter is set when the textures are made, so a change needs new ones, and the picture is
    // lost.
    Free();
}

void RenderTexture::Free() const {
    // Names from a dead generation are only forgotten: in a new context the same numbers could
    // belong to other objects.
    if (framebuffer_ && Gl::Alive(generation_)) {
        glDeleteFramebuffers(1, &framebuffer_);
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteTextures(1, &depth_);
    }
    framebuffer_ = color_ = depth_ = 0;
}

void RenderTexture::Make() const {
    generation_ = Gl::Generation();
    const GLint filter = nearest_ ? GL_NEAREST : GL_LINEAR;
    const auto newTexture = [&](GLuint& name, GLint internal, GLenum format, GLenum type, GLint textureFilter) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, size_.x, size_.y, 0, format, type, nullptr);
        // There is one mip level, so the minifying filter must be one without mipmaps; GL's
        // default would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, textureFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, textureFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (format_ != Format::depth) {
        const TextureFormat color = ColorFormat(format_);
        newTexture(color_, color.internal, color.format, color.type, filter);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    } else {
        // With no colour attachment, the framebuffer is told to write no colour.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
    }
    if (depthBits_ > 0) {
        // 1 to 16 bits give a 16-bit buffer, anything more a 24-bit one.
        const bool deep = depthBits_ > 16;
        // Depth is read without filtering; a shadow lookup compares it.
        newTexture(depth_, deep ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT,
                   deep ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    }
    // The framebuffer stays bound, which the clear in Handle relies on.
    glBindTexture(GL_TEXTURE_2D, 0);
}

unsigned RenderTexture::Handle() const {
    // Zeroes names of a lost context, so that the next test makes new ones.
    if (framebuffer_ && !Gl::Alive(generation_)) Free();
    if (!framebuffer_) {
        Make();
        // New texture storage has undefined contents, so a texture sampled before anything is
        // drawn into it reads as transparent black.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return format_ == Format::depth ? depth_ : color_;
}

void RenderTexture::Bind() const {
    // Called for its effect: the framebuffer must exist before its name is bound.
    Handle();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

std::vector<uint8_t> RenderTexture::ReadPixels() const {
    if (format_ == Format::depth) return {};
    Bind();
    std::vector<uint8_t> rows(static_cast<size_t>(size_.x) * size_.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (format_ == Format::rgba8) {
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    } else {
        std::vector<float> values(rows.size());
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_FLOAT, values.data());
        for (size_t i = 0; i < values.size(); ++i) {
            // Values above 1 are cut to 255 here; 0.5 becomes 127.5 and rounds to 128.
            rows[i] = static_cast<uint8_t>(std::lround(Clamp01(values[i]) * 255));
        }
    }
    // GL returns the bottom row first, so rows swap ends: in a picture 4 high, row 0 goes to row
    // 3.
    std::vector<uint8_t> flipped(rows.size());
    const size_t stride = static_cast<size_t>(size_.x) * 4;
    for (int y = 0; y < size_.y; ++y) {
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>(y * stride), stride,
                    flipped.begin() + static_cast<ptrdiff_t>((size_.y - 1 - y) * stride));
    }
    return flipped;
}

Color RenderTexture::ReadPixel(Vector2Int at) const {
    // Unlike in ReadPixels, y counts up from the bottom, as GL has it. The position isn't checked
    // and must lie within the size.
    Bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (format_ == Format::rgba16f) {
        float value[4] = {};
        glReadPixels(at.x, at.y, 1, 1, GL_RGBA, GL_FLOAT, value);
        return {value[0], value[1], value[2], value[3]};
    }
    uint8_t pixel[4] = {};
    if (format_ == Format::rgba8) glReadPixels(at.x, at.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}
