/*
 * Keeps an off-screen framebuffer at the drawing size and copies its colour, scaled to the picture
 * area on black, into a draw framebuffer. The window and a capture share that copy: one binds
 * framebuffer 0, the other an off-screen target whose pixels it then reads back and flips. Both
 * targets last from call to call until Release, which needs the GL context to be there still.
 */
#include "Engine/Render/ScreenTarget.h"

#include "Engine/Platform/Screen.h"
#include "Engine/Render/Gl.h"

#include <memory>

namespace {

/// A colour and depth framebuffer of one size.
struct Target {
    Vector2Int size{0};
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;

    void Make(Vector2Int newSize) {
        // Frees the old objects first, so that a remake at another size doesn't leak them. The new
        // framebuffer stays bound for both reading and drawing.
        Free();
        size = newSize;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        // One packed renderbuffer serves as both depth and stencil.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    void Free() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        framebuffer = color = depth = 0;
    }
};

Target screen;
Target windowCopy;  // for a capture: the window's picture drawn off screen

void BlitLetterboxed(Vector2Int size) {
    const Rect area = Screen::PictureArea();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer);
    glViewport(0, 0, size.x, size.y);
    // The scissor box would clip both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Vector2Int min(area.min);
    const Vector2Int max(area.Max());
    // Nearest copies pixel for pixel when the sizes match; a 640x360 screen shown over 1280x720 is
    // filtered linearly instead.
    glBlitFramebuffer(0, 0, screen.size.x, screen.size.y, min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT,
                      screen.size == max - min ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

namespace ScreenTarget {

void Bind() {
    const Vector2Int size = Screen::Size();
    if (!screen.framebuffer || screen.size != size) screen.Make(size);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
}

void DrawLetterboxed(Vector2Int size) {
    if (!screen.framebuffer) Bind();
    BlitLetterboxed(size);
}

void ShowInWindow() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    DrawLetterboxed(Screen::WindowSize());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> ReadWindowPicture(Vector2Int size) {
    if (!windowCopy.framebuffer || windowCopy.size != size) windowCopy.Make(size);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowCopy.framebuffer);
    DrawLetterboxed(size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, windowCopy.framebuffer);
    std::vector<uint8_t> rows(static_cast<size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads from the bottom up.
    const size_t stride = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> flipped(rows.size());
    // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>(y * stride), stride,
                    flipped.begin() + static_cast<ptrdiff_t>((size.y - 1 - y) * stride));
    }
    return flipped;
}

void Release() {
    screen.Free();
    windowCopy.Free();
    // Target has no destructor, so its objects must be freed before this overwrites their names.
    // The size goes back to zero too.
    screen = {};
    windowCopy = {};
}

}  // namespace ScreenTarget
