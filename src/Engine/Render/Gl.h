#pragma once

// OpenGL ES 3.0 for the .cpp files of the renderer, the window and the widgets. Nothing outside them includes this.

#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>
#include <string>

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

/// Compiles and links a program; `file` names the sources in errors. `beforeLink` may bind attribute locations.
/// Throws a ContentError with the compiler's or linker's log.
GLuint BuildProgram(const std::string& vertex, const std::string& fragment, const std::string& file,
                    const std::function<void(GLuint)>& beforeLink = {});

/// The vertex attribute locations that every shader declares with layout qualifiers. A shader that can be drawn
/// instanced also takes each copy's object-to-world matrix (a mat4 at 4 to 7) and normal matrix (a mat3 at 8 to 10).
enum Attribute : unsigned { kPosition = 0, kNormal = 1, kColor = 2, kUv = 3, kInstanceModel = 4, kInstanceNormal = 8 };

}  // namespace Gl
