#pragma once

/// What draws onto the screen after every camera has drawn into it: the widgets' canvases, the debug texts. The
/// renderer calls them in the drawing phase, lowest order first, with the screen's framebuffer bound (the drawing
/// size's own, with depth and 8 stencil bits, which is scaled into the window afterwards: an overlay must not bind
/// framebuffer 0), its viewport set to the drawing size, depth test, scissor and face culling off and straight alpha
/// blending on.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    virtual int OverlayOrder() const { return 0; }
    virtual void DrawOverlay() = 0;
};

namespace ScreenOverlays {

/// The overlay must be removed before it dies.
void Add(ScreenOverlay* overlay);
void Remove(ScreenOverlay* overlay);

}  // namespace ScreenOverlays
