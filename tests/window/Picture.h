#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A rectangle of pixels from the top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A picture of a screen or a window: rows from the top, four bytes a pixel (red, green, blue and alpha), as the
/// engine captures its own.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool Empty() const { return pixels.empty(); }
    /// The share, 0 to 1, of the pixels of `rect` whose channels all lie within `tolerance` of `other`'s, which must
    /// be as large; 0 for a rect that lies outside either.
    float Likeness(const Picture& other, PixelRect rect, int tolerance) const;
    /// How much of the ink of `rect` the two pictures share, 0 to 1: the pixels that are ink in both over those that
    /// are ink in either. Ink is near white, as the text and icons of a half transparent control are over whatever
    /// world lies behind it. 1 when neither holds ink.
    float InkLikeness(const Picture& other, PixelRect rect) const;
    /// The mean of the three channels over `rect`, 0 to 255.
    float Brightness(PixelRect rect) const;
    /// Saves it as PNG; false when that can't be done.
    bool Save(const std::string& pngPath) const;
};
