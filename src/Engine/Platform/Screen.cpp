/*
 * Holds the game's drawing size in the runtime, apart from the window's own size, and fits the one
 * into the other; with no window open, the drawing size stands in for the window's.
 */
#include "Engine/Platform/Screen.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Window.h"
#include "Engine/Platform/WindowSurface.h"

namespace {

constexpr Vector2Int kDefaultSize{1280, 720};

struct ScreenState {
    Vector2Int size = kDefaultSize;
};

}  // namespace

namespace Screen {

Vector2Int Size() {
    return Runtime::Service<ScreenState>().size;
}

void SetResolution(Vector2Int size) {
    Runtime::Service<ScreenState>().size = glm::max(size, Vector2Int(1));
}

Vector2Int WindowSize() {
    return Window::IsOpen() ? WindowSurface::DrawableSize() : Size();
}

void SetWindowSize(Vector2Int size) {
    if (Window::IsOpen()) WindowSurface::Resize(glm::max(size, Vector2Int(1)));
}

Rect PictureArea() {
    const Vector2 window(WindowSize());
    const Vector2 picture(Size());
    // A 1280x720 picture in a 1600x1000 window scales by 1.25 to 1600x900 at (0, 50).
    const float scale = std::min(window.x / picture.x, window.y / picture.y);
    const Vector2 size = glm::round(picture * scale);
    return {glm::floor((window - size) * 0.5f), size};
}

}  // namespace Screen
