/*
 * Draws a widget mesh with one shader, one vertex array and two buffers. Program builds these at
 * the first draw, and again when the GL context has changed, since the old names mean nothing in
 * the new one. Draw uploads the whole mesh and then issues one call for each run that has indices,
 * with that run's texture and clip.
 */
#include "Engine/Widgets/WidgetBatch.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/WidgetMesh.h"

#include "Engine/Render/Gl.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

// The slots tie the shader's attributes to the vertex array; Program uses the same numbers for
// both.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kUvSlot = 1;
constexpr GLuint kColourSlot = 2;
constexpr GLuint kGreySlot = 3;

std::string ShaderSource(const std::string& path) {
    const std::optional<std::string> source = ContentFiles::ReadBytes(path);
    if (!source) throw std::runtime_error("the widgets' shader " + path + " is missing");
    return *source;
}

}  // namespace

// One white pixel stands in for the texture of runs that have none, so one shader serves both
// kinds.
WidgetBatch::WidgetBatch() {
    const uint8_t white[] = {255, 255, 255, 255};
    white_ = Texture::FromPixels({1, 1}, white, "white");
}

WidgetBatch::~WidgetBatch() {
    // Under another context these numbers could belong to someone else's objects, so they are
    // deleted only under the context that made them.
    if (program_ == 0 || context_ != Texture::CurrentContext()) return;
    glDeleteProgram(program_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

unsigned WidgetBatch::Program() {
    // Names made under a context that is gone died with it.
    if (program_ != 0 && context_ == Texture::CurrentContext()) return program_;
    context_ = Texture::CurrentContext();
    const GLuint program = Gl::BuildProgram(ShaderSource("shaders/ui.vert"), ShaderSource("shaders/ui.frag"),
                                            "shaders/ui", [](GLuint made) {
                                                // A bound location counts only from the next link of
                                                // the program.
                                                glBindAttribLocation(made, kPositionSlot, "position");
                                                glBindAttribLocation(made, kUvSlot, "uv");
                                                glBindAttribLocation(made, kColourSlot, "colour");
                                                glBindAttribLocation(made, kGreySlot, "grey");
                                            });
    program_ = program;
    screenSizeAt_ = glGetUniformLocation(program, "screenSize");
    // glUniform1i sets the program in use, so this comes first. Unit 0 is the one that Draw makes
    // active.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers the index buffer, so Draw doesn't bind it again. It doesn't
    // remember the GL_ARRAY_BUFFER binding, which Draw therefore sets before its upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(WidgetVertex);
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WidgetVertex, position)));
    glEnableVertexAttribArray(kUvSlot);
    glVertexAttribPointer(kUvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WidgetVertex, uv)));
    glEnableVertexAttribArray(kColourSlot);
    // Normalised: a byte of 255 reaches the shader as 1.
    glVertexAttribPointer(kColourSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(WidgetVertex, colour)));
    glEnableVertexAttribArray(kGreySlot);
    glVertexAttribPointer(kGreySlot, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WidgetVertex, grey)));
    // Unbound, so that an index buffer bound elsewhere doesn't replace the one remembered here.
    glBindVertexArray(0);
    return program_;
}

void WidgetBatch::Draw(const WidgetMesh& mesh) {
    // An empty mesh returns before Program, so it doesn't cause the shader to be built.
    if (mesh.Indices().empty()) return;
    glUseProgram(Program());
    const Vector2Int screen = Screen::Size();
    glUniform2f(screenSizeAt_, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(WidgetVertex)),
                 mesh.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const WidgetMesh::Run& run : mesh.Runs()) {
        if (run.indexCount == 0) continue;
        if (run.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor takes whole pixels, so the box is widened to them: 10.4 to 20.2 becomes
            // 10 to 21, a width of 11.
            const Vector2 low = glm::floor(run.clip->min), high = glm::ceil(run.clip->Max());
            glScissor(static_cast<GLint>(low.x), static_cast<GLint>(low.y), static_cast<GLsizei>(high.x - low.x),
                      static_cast<GLsizei>(high.y - low.y));
        } else {
            // The scissor test stays on between calls, so a run without a clip has to turn off
            // what the run before may have left.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, (run.texture ? run.texture : white_)->Handle());
        // The last argument is an offset in bytes into the index buffer: a first index of 6 gives
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.firstIndex * sizeof(uint32_t)));
        DrawStats::Count(static_cast<int64_t>(run.indexCount / 3));
    }
    // Left on, the last run's clip would also cut later drawing and clearing.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}
