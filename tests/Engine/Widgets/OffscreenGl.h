/*
 * Opens a hidden OpenGL ES 3 window, prepares its framebuffer for drawing widgets and reads the
 * pixels back for comparing or saving as a PNG. Construct it, check IsReady, call Begin, draw, and
 * then Read; At and Save work on the rows that Read returns. It owns the window and the context
 * and releases both at the end.
 */
#pragma once

#include "Engine/Core/Math.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

/// A hidden window with an OpenGL ES 3 context under SDL's offscreen driver, for drawing widgets without the game's
/// window. Current from construction to destruction.
class OffscreenGl {
public:
    // Throws nothing on failure: each step runs only if the one before it worked, and a failure
    // leaves the context null, which IsReady reports.
    explicit OffscreenGl(Vector2Int size) : size_(size) {
        // Has to come before the video start below, which is when SDL picks its driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // The context attributes must be set before the window is created, as SDL uses them for
        // its pixel format too.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("widgets", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) SDL_GL_MakeCurrent(window_, context_);
    }
    ~OffscreenGl() {
        // Released in the reverse of the order of creation, since the context belongs to the
        // window and the window to the video subsystem.
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would hold the same window and context, and both destructors would release them.
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool IsReady() const { return context_ != nullptr; }
    std::string Error() const { return SDL_GetError(); }

    /// Sets the state that the renderer gives the overlays, and clears to `colour`.
    void Begin(Color colour) const {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size_.x, size_.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that it adds up as coverage: half transparent over
        // opaque gives 0.5 + 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    /// Rows from the top, four bytes a pixel.
    std::vector<uint8_t> Read() const {
        std::vector<uint8_t> bottomUp(static_cast<size_t>(size_.x) * size_.y * 4);
        // Four bytes a pixel keep every row a multiple of four, so GL's default packing adds no
        // padding.
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<uint8_t> rows(bottomUp.size());
        const size_t stride = static_cast<size_t>(size_.x) * 4;
        for (int y = 0; y < size_.y; ++y) {
            // GL returns the bottom row first; with three rows, y 0 copies row 2.
            std::copy_n(&bottomUp[(size_.y - 1 - y) * stride], stride, &rows[y * stride]);
        }
        return rows;
    }

    /// The pixel at x, y from the top left.
    static Color At(const std::vector<uint8_t>& rows, Vector2Int size, Vector2Int at) {
        // In an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The position must lie
        // inside the size, as nothing checks it.
        const size_t i = (static_cast<size_t>(at.y) * size.x + at.x) * 4;
        return Color::FromBytes(rows[i], rows[i + 1], rows[i + 2], rows[i + 3]);
    }

    bool Save(const std::vector<uint8_t>& rows, const std::string& path) const {
        // The surface borrows the pixels instead of copying them, so `rows` has to outlive it. SDL
        // takes a mutable pointer, hence the cast, but saving only reads.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rows.data()), size_.x, size_.y,
                                                                  32, size_.x * 4, SDL_PIXELFORMAT_RGBA32);
        const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
        // SDL accepts null here, so a surface that could not be made needs no branch.
        SDL_FreeSurface(surface);
        return saved;
    }

private:
    Vector2Int size_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};
