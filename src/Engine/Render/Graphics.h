#pragma once

#include <string>

/// The renderer as the programs drive it: whether the drawing phase draws, and the picture on the screen.
namespace Graphics {

/// On by default in the game; playtest turns it off unless told to render, and draws only for a shot.
void SetDrawEveryFrame(bool draw);
bool DrawsEveryFrame();
/// Draws the current frame now, cameras and overlays, as the drawing phase would.
void DrawNow();
/// Saves the window's picture as PNG, at the window's size. False, with a log line, when that can't be done.
bool Capture(const std::string& pngPath);

}  // namespace Graphics
