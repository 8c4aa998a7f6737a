// The screen as it is without a window, for the input tests while the engine is built without its render module,
// which owns the screen. It goes once that module is in, since it would hide the real screen from every test.

#include "Engine/Platform/Screen.h"

namespace {

Vector2Int drawingSize{1280, 720};

}  // namespace

namespace Screen {

Vector2Int Size() {
    return drawingSize;
}

void SetResolution(Vector2Int size) {
    drawingSize = size;
}

Vector2Int WindowSize() {
    return drawingSize;
}

void SetWindowSize(Vector2Int) {}

Rect PictureArea() {
    return {{0, 0}, Vector2(drawingSize)};
}

}  // namespace Screen
