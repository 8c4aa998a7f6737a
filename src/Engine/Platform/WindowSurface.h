#pragma once

#include "Engine/Core/Math.h"

/// What the screen and the renderer need of the open window, beyond Window.h. Only while it is open.
namespace WindowSurface {

/// In pixels, which may differ from the window's size in points on a dense display.
Vector2Int DrawableSize();
void Resize(Vector2Int size);
/// Shows the default framebuffer.
void Swap();

}  // namespace WindowSurface
