#pragma once

// OpenGL ES 3.0 for the .cpp files of the renderer and the window. Nothing outside them includes this.

#include <GLES3/gl3.h>

#include <cstdint>

namespace Gl {

/// Counts up each time a context is made or destroyed, so that a GPU object made under an older context is never
/// deleted under a newer one.
uint32_t Generation();
/// Whether a context is current whose generation is `generation`.
bool Alive(uint32_t generation);
/// Whether any context is current.
bool HasContext();
void ContextMade();
void ContextLost();

/// The vertex attribute locations that every shader declares with layout qualifiers.
enum Attribute : unsigned { kPosition = 0, kNormal = 1, kColor = 2, kUv = 3 };

}  // namespace Gl
