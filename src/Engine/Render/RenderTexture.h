#pragma once

// A picture that cameras and blits draw into and materials read: a colour texture and a depth buffer. The GPU objects
// are made on first use and remade when the size or format changes, which costs as much as a full clear.

#include "Engine/Core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FieldSource;

class RenderTexture {
public:
    /// rgba8 is what the screen has; rgba16f holds values above 1; depth has no colour, and materials read its depth.
    enum class Format { rgba8, rgba16f, depth };

    RenderTexture(Vector2Int size, int depthBits = 16, Format format = Format::rgba8);
    /// {"size": [w, h], "depth": 16 | 24 | 0, "format": "rgba8"}.
    static std::shared_ptr<RenderTexture> FromContent(const FieldSource& source);
    /// content/rendertextures/<address>.json, in that form: one texture that cameras and materials share by name.
    /// Null for a missing file.
    static std::shared_ptr<RenderTexture> Load(std::string_view address);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    Vector2Int Size() const { return size_; }
    int Width() const { return size_.x; }
    int Height() const { return size_.y; }
    void SetSize(Vector2Int size);
    Format GetFormat() const { return format_; }
    int DepthBits() const { return depthBits_; }
    /// Nearest filtering, for pictures that must keep hard edges (masks, shadows).
    void SetNearest(bool nearest);

    /// The texture that materials sample: the colour, or the depth of a depth texture.
    unsigned Handle() const;
    /// Binds it for drawing, with the viewport over all of it.
    void Bind() const;
    /// Rows from the top, four bytes a pixel; empty for a depth texture. Needs a context.
    std::vector<uint8_t> ReadPixels() const;
    /// One pixel from the bottom left; values above 1 stay in an rgba16f texture; black for a depth texture.
    Color ReadPixel(Vector2Int at) const;

private:
    void Make() const;
    void Free() const;

    Vector2Int size_;
    int depthBits_;
    Format format_;
    bool nearest_ = false;
    mutable uint32_t generation_ = 0;
    mutable unsigned framebuffer_ = 0;
    mutable unsigned color_ = 0;
    mutable unsigned depth_ = 0;
};
