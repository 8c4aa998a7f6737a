/*
 * Builds GL programs and tracks the life of the context. The generation rises when a context is
 * made and when it is lost, so owners of GPU objects can compare the number they stored with
 * Alive.
 */
#include "Engine/Render/Gl.h"

#include "Engine/Core/ContentNode.h"

#include <algorithm>

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing null; at least one byte is kept so that an empty
    // log is still a valid string.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint CompileStage(GLenum stage, const std::string& source, const std::string& file) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the delete.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw ContentError(file + ": " + log);
    }
    return shader;
}

uint32_t generation = 1;
bool current = false;
}  // namespace

namespace Gl {

uint32_t Generation() {
    return generation;
}

bool Alive(uint32_t made) {
    // An object made at generation 2 stays dead after a loss (3) and a new context (4), even
    // though a context is current again.
    return current && made == generation;
}

bool HasContext() {
    return current;
}

void ContextMade() {
    ++generation;
    current = true;
}

void ContextLost() {
    ++generation;
    current = false;
}

GLuint BuildProgram(const std::string& vertex, const std::string& fragment, const std::string& file,
                    const std::function<void(GLuint)>& beforeLink) {
    const GLuint vertexStage = CompileStage(GL_VERTEX_SHADER, vertex, file + ".vert");
    GLuint fragmentStage = 0;
    try {
        fragmentStage = CompileStage(GL_FRAGMENT_SHADER, fragment, file + ".frag");
    } catch (...) {
        // The vertex stage would leak if the fragment stage throws.
        glDeleteShader(vertexStage);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexStage);
    glAttachShader(program, fragmentStage);
    // Attribute locations take effect at linking, so they must be bound before it.
    if (beforeLink) beforeLink(program);
    glLinkProgram(program);
    // GL keeps an attached shader until its program goes, so deleting here just hands over
    // ownership.
    glDeleteShader(vertexStage);
    glDeleteShader(fragmentStage);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw ContentError(file + ": " + log);
    }
    return program;
}

}  // namespace Gl
