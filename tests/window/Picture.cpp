/*
 * Compares, measures and saves RGBA pictures held as plain byte rows. The measuring methods first
 * clip their rect to the picture, then step through it row by row with the same offset formula.
 * The two comparisons use one offset for both pixel arrays, so they return 0 at once when the
 * sizes differ.
 */
#include "window/Picture.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBytes = 4;
constexpr int kChannels = 3;
/// Each channel at least this bright makes a pixel ink.
constexpr int kInk = 200;

/// `rect` clipped to the picture; empty when nothing is left.
PixelRect Clipped(const Picture& picture, PixelRect rect) {
    // Edges are clipped rather than sizes: x -10 with width 30 becomes left 0, right 20, width 20.
    // A rect wholly outside gives a negative difference, which is raised to 0 so that the loops
    // don't run.
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, picture.width);
    const int bottom = std::min(rect.y + rect.height, picture.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace

float Picture::Likeness(const Picture& other, PixelRect rect, int tolerance) const {
    if (other.width != width || other.height != height) return 0;
    const PixelRect area = Clipped(*this, rect);
    if (area.width == 0 || area.height == 0) return 0;
    int alike = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * kBytes;
            // One channel out of tolerance rules out the whole pixel; alpha is not compared.
            bool near = true;
            for (int c = 0; c < kChannels; ++c)
                near = near && std::abs(pixels[at + c] - other.pixels[at + c]) <= tolerance;
            alike += near ? 1 : 0;
        }
    }
    return static_cast<float>(alike) / static_cast<float>(area.width * area.height);
}

float Picture::InkLikeness(const Picture& other, PixelRect rect) const {
    if (other.width != width || other.height != height) return 0;
    const PixelRect area = Clipped(*this, rect);
    const auto ink = [](const uint8_t* pixel) { return pixel[0] >= kInk && pixel[1] >= kInk && pixel[2] >= kInk; };
    int both = 0, either = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * kBytes;
            const bool mine = ink(&pixels[at]);
            const bool theirs = ink(&other.pixels[at]);
            both += mine && theirs ? 1 : 0;
            either += mine || theirs ? 1 : 0;
        }
    }
    // 300 pixels that are ink in both over 400 in either give 0.75. No ink at all, or an empty
    // area, gives 1 and avoids dividing by zero.
    return either == 0 ? 1.0f : static_cast<float>(both) / static_cast<float>(either);
}

float Picture::Brightness(PixelRect rect) const {
    const PixelRect area = Clipped(*this, rect);
    if (area.width == 0 || area.height == 0) return 0;
    double sum = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * width + x) * kBytes;
            sum += pixels[at] + pixels[at + 1] + pixels[at + 2];
        }
    }
    return static_cast<float>(sum / (kChannels * static_cast<double>(area.width) * area.height));
}

bool Picture::Save(const std::string& pngPath) const {
    if (Empty()) return false;
    // SDL takes a non-const pointer and the surface only borrows the pixels, so the copy has to
    // outlive the surface.
    std::vector<uint8_t> copy = pixels;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * kBytes, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    return saved;
}
