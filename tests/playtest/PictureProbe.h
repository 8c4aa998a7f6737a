#pragma once

// Reading a picture of the screen where the main camera sees a point of the world: for tests that check that
// something is drawn (or not) at its place.

#include "Engine/Core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace PictureProbe {

/// The window pixel, from the top left, where the main camera sees `world`; none off the window.
std::optional<Vector2Int> PixelOf(Vector3 world);
/// The colour, 0..255 a channel, of the window's picture where the main camera sees `world`; none off the window.
std::optional<Vector3> ColourAt(const std::vector<uint8_t>& picture, Vector3 world);

/// The colour of the picture's top left pixel, 0..255 a channel: the bare ground in a test that keeps it clear.
Vector3 CornerColour(const std::vector<uint8_t>& picture);

/// The share of a square of 2 `half` + 1 window pixels a side, around where the main camera sees `world`, whose
/// colour differs from `ground` by more than 40 (0..255 a channel). `picture` holds the window's pixels, four bytes
/// each, rows from the top.
float ShareUnlike(const std::vector<uint8_t>& picture, Vector3 world, Vector3 ground, int half);

}  // namespace PictureProbe
