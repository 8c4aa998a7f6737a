#pragma once

// The renderer as the programs drive it. The drawing phase renders every live camera, lowest depth first, then the
// overlays, into the screen's own framebuffer at the drawing size, and shows that letterboxed in the window. Without
// an open window nothing draws: a program that draws off screen opens one under SDL's offscreen driver
// (SDL_VIDEODRIVER=offscreen), which needs no display. A frame of a lit scene with shadows at 1280x720 costs about
// 8 to 15 ms in Mesa's software rasteriser.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Material;
class RenderTexture;
class Texture;

namespace Graphics {

/// On by default in the game; playtest turns it off unless told to render, and draws only for a shot.
void SetDrawEveryFrame(bool draw);
bool DrawsEveryFrame();
/// Draws the current frame now, cameras and overlays, as the drawing phase would, without showing it.
void DrawNow();
/// Waits until everything asked of the GPU is drawn, which a measurement of drawing must. Nothing without a window.
void Finish();
/// Saves the window's picture as PNG, at the window's size. False, with a log line, when that can't be done.
bool Capture(const std::string& pngPath);
/// Saves a render texture as PNG, as the build does for pictures it derives from models and scenes. False, with a log
/// line, when that can't be done (no window, a depth texture, a folder that can't be written).
bool Save(const RenderTexture& texture, const std::string& pngPath);
/// The picture that Capture saves: rows from the top, four bytes a pixel, at the window's size. Empty without a window.
std::vector<uint8_t> CapturePixels();

/// Draws a rectangle over all of `target` (null: the screen) with `material`, whose "_MainTex" becomes `source`
/// (none: left as it is). The material's shader sees u_model and u_viewProj as identities and a quad from -1 to 1 in
/// x and y, so any shader that transforms its vertices fills the target.
void Blit(std::shared_ptr<RenderTexture> source, RenderTexture* target, Material& material);
void Blit(std::shared_ptr<Texture> source, RenderTexture* target, Material& material);

}  // namespace Graphics
