/*
 * Projects a world point through the main camera to a window pixel and reads colours there from a
 * picture of four bytes a pixel. The picture must have the window's current size, and the camera
 * must not have moved since it was taken, or the pixel no longer belongs to the point.
 */
#include "playtest/PictureProbe.h"

#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"

namespace {

constexpr float kUnlike = 40;
constexpr size_t kBytesPerPixel = 4;

}  // namespace

std::optional<Vector2Int> PictureProbe::PixelOf(Vector3 world) {
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
    const Vector2Int window = Screen::WindowSize();
    const Vector2 scale = Vector2(window) / Vector2(Screen::Size());
    const int x = static_cast<int>(screen.x * scale.x);
    // Screen rows count from the bottom, picture rows from the top: in a window 720 high,
    // unscaled, screen row 0 becomes 719.
    const int y = window.y - 1 - static_cast<int>(screen.y * scale.y);
    if (x < 0 || y < 0 || x >= window.x || y >= window.y) return std::nullopt;
    return Vector2Int(x, y);
}

std::optional<Vector3> PictureProbe::ColourAt(const std::vector<uint8_t>& picture, Vector3 world) {
    const std::optional<Vector2Int> pixel = PixelOf(world);
    if (!pixel) return std::nullopt;
    // With a window 100 wide, pixel (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
    const size_t at = (static_cast<size_t>(pixel->y) * Screen::WindowSize().x + pixel->x) * kBytesPerPixel;
    if (at + 2 >= picture.size()) return std::nullopt;
    return Vector3(picture[at], picture[at + 1], picture[at + 2]);
}

Vector3 PictureProbe::CornerColour(const std::vector<uint8_t>& picture) {
    return Vector3(picture[0], picture[1], picture[2]);
}

float PictureProbe::ShareUnlike(const std::vector<uint8_t>& picture, Vector3 world, Vector3 ground, int half) {
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
    const Vector2Int window = Screen::WindowSize();
    const Vector2 scale = Vector2(window) / Vector2(Screen::Size());
    const int cx = static_cast<int>(screen.x * scale.x);
    const int cy = window.y - 1 - static_cast<int>(screen.y * scale.y);
    int unlike = 0;
    int count = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            // Pixels off the window leave the count too: with half 1 around the top left pixel,
            // the share is out of 4, not 9.
            if (x < 0 || y < 0 || x >= window.x || y >= window.y) continue;
            const size_t at = (static_cast<size_t>(y) * window.x + x) * kBytesPerPixel;
            // The distance runs over the three channels together: 30 off in two of them gives
            // about 42 and counts, 30 in one doesn't.
            unlike += Distance(Vector3(picture[at], picture[at + 1], picture[at + 2]), ground) > kUnlike;
            ++count;
        }
    }
    return count > 0 ? static_cast<float>(unlike) / static_cast<float>(count) : 0;
}
