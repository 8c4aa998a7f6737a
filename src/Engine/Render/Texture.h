#pragma once

#include "Engine/Core/LiveCount.h"
#include "Engine/Core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A picture in the GPU's memory: content/pictures/<address>.svg or .png. An SVG is rasterised at the size that it
/// declares. The GL object is made on the first use of Handle, on the main thread, so textures can be loaded before
/// the window opens. A picture loaded from a file gives up its copy of the pixels once the GPU holds them and reads its
/// file again when a new window and context need them; one made from pixels keeps them, four bytes each, so that it
/// lives on when the window and its context are made again.
class Texture {
public:
    enum class Filter { linear, nearest };
    enum class Wrap { clamp, repeat };

    /// Null for a missing file; throws a ContentError for one that can't be read.
    static std::shared_ptr<Texture> Load(std::string_view address);
    /// Rows from the top, four bytes a pixel, not premultiplied.
    static std::shared_ptr<Texture> FromPixels(Vector2Int size, std::span<const uint8_t> rgba, std::string name = {});
    ~Texture();
    /// How many textures the process holds.
    static int Alive() { return LiveCount<Texture>::Alive(); }

    const std::string& Name() const { return name_; }
    Vector2Int Size() const { return size_; }
    void SetFilter(Filter filter);
    void SetWrap(Wrap wrap);
    /// The GL texture name, made on first use.
    unsigned Handle() const;
    /// Replaces a block of pixels, `at` from the top left, rows from the top.
    void Write(Vector2Int at, Vector2Int size, std::span<const uint8_t> rgba);

    /// Names the current GL context, 0 for none. The GL objects that were made under another one are gone with it.
    static uint64_t CurrentContext();

private:
    Texture() = default;
    /// The picture's file again, for a texture that gave up its pixels.
    void RestorePixels() const;

    [[no_unique_address]] LiveCount<Texture> counted_;
    std::string name_;
    Vector2Int size_;
    Filter filter_ = Filter::linear;
    Wrap wrap_ = Wrap::clamp;
    mutable std::vector<uint8_t> pixels_;
    bool fromFile_ = false;  // the pixels can be read again from the picture's file
    mutable unsigned handle_ = 0;
    mutable uint64_t context_ = 0;  // the one that the handle belongs to
};

/// A part of a texture, with the border that nine-slicing keeps, as pixels of the texture. Loaded like a texture,
/// by the same address; a file "<address>.slice.json" beside it may give {"rect": [x, y, w, h], "border": [l, b, r,
/// t]}.
struct Sprite {
    static std::shared_ptr<Sprite> Load(std::string_view address);
    /// The whole texture.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture);
    /// A clear pixel, which stands in for a picture whose file is missing, so that the screen works without it.
    static std::shared_ptr<Sprite> Missing();

    std::shared_ptr<Texture> texture;
    /// From the texture's bottom left.
    Rect rect;
    /// Left, bottom, right, top.
    Vector4 border;
};
