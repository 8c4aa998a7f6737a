#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>
#include <vector>

/// The framebuffer of the drawing size into which cameras without a target and the overlays draw. It is scaled,
/// letterboxed, into the window when the picture is shown. Needs an open window.
namespace ScreenTarget {

/// Binds it, made or remade at the drawing size.
void Bind();
/// Draws it into the bound framebuffer of `size` pixels, letterboxed to Screen::PictureArea's shape.
void DrawLetterboxed(Vector2Int size);
/// Into the window's default framebuffer.
void ShowInWindow();
/// The window's picture, rows from the top, four bytes a pixel.
std::vector<uint8_t> ReadWindowPicture(Vector2Int size);
/// Forgets the GPU objects, before the context goes.
void Release();

}  // namespace ScreenTarget
