#pragma once

#include "Engine/Core/Math.h"

/// The screen as the game sees it. The game draws at Size, and the picture is scaled into the window.
namespace Screen {

/// The drawing size in pixels; 1280 x 720 until it is set.
Vector2Int Size();
void SetResolution(Vector2Int size);
inline int Width() {
    return Size().x;
}
inline int Height() {
    return Size().y;
}

/// The window's size in pixels, which is also that of a screenshot.
Vector2Int WindowSize();
void SetWindowSize(Vector2Int size);
/// The largest part of the window that has the drawing size's shape, centred.
Rect PictureArea();

}  // namespace Screen
