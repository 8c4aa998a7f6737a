#pragma once

// How much the GPU was asked to draw: every draw call the renderer, the shadow passes, blits and widgets make is
// counted, with its triangles and instances. A frame's counts start with each drawing of the frame (Graphics::DrawNow)
// and are kept, once it ends, as the last frame's. Costs an addition per draw call; without a runtime nothing counts.

#include <cstdint>

namespace DrawStats {

struct Counts {
    int drawCalls = 0;
    /// One per copy of a mesh drawn, so an instanced draw of 50 trees counts 50 here and one call above.
    int instances = 0;
    int64_t triangles = 0;
};

/// The counts of the last frame that finished drawing; zeros before the first.
Counts LastFrame();
/// The counts since the current frame began drawing, or since the last frame ended: what a caller that draws on its
/// own (a blit, a camera rendered by hand) has added.
Counts Current();

// For the renderer's own use.

/// A draw call of `triangles` triangles a copy, `instances` copies.
void Count(int64_t triangles, int instances = 1);
/// Starts a frame's counts.
void BeginFrame();
/// Keeps the current counts as the last frame's and starts again from zero.
void EndFrame();

}  // namespace DrawStats
