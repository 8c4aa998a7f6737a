#pragma once

#include "Engine/Core/Math.h"

#include <string>

/// The game's one window and its OpenGL ES 3 context. Under SDL's offscreen driver (SDL_VIDEODRIVER=offscreen) it is
/// a surface without a display, which is how tests and playtest draw. Main thread only.
namespace Window {

struct Options {
    std::string title = "Fogfall";
    /// The window's size in pixels; the drawing size is Screen::Size.
    Vector2Int size{1280, 720};
    bool resizable = true;
};

/// Opens the window and makes its context current. Does nothing when it is open. Throws a std::runtime_error whose
/// message is one line fit for the player when there is no display or no OpenGL ES 3.
void Open(const Options& options);
bool IsOpen();
/// Shows what was drawn into the default framebuffer since the last call.
void Present();
void Close();

/// A message in a box of the window system, over the window, drawn with the display's own fonts: what the game can
/// say when it has none of its own. Waits until the player dismisses it. False, doing nothing, without a display
/// (SDL's offscreen and dummy drivers) or when the box can't be shown.
bool ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace Window
