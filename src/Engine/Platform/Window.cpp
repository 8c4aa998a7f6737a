/*
 * Keeps one SDL window and its OpenGL ES 3 context as a service of the runtime. Opening takes
 * video, window and context in that order, and closing, or a failure halfway, gives back in
 * reverse what was taken. The Window calls other than Open cope with a missing runtime or service,
 * while the WindowSurface calls go straight to the window and need it open.
 */
#include "Engine/Platform/Window.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/WindowSurface.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/ScreenTarget.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int kGlesMajor = 3;
constexpr int kGlesMinor = 0;

/// The window belongs to the runtime, so that a test's window and every GPU object in it go with the test.
class WindowState {
public:
    ~WindowState() { Close(); }

    void Open(const Window::Options& options) {
        if (window_) return;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("No display could be opened: ") + SDL_GetError());
        }
        // Set only after SDL has started video, so that Close quits the subsystem once for each
        // start; SDL counts both.
        videoStarted_ = true;
        // SDL reads these attributes while it creates the window and the context, so they have to
        // be set before either.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlesMajor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlesMinor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.size.x, options.size.y, flags);
        if (!window_) Fail("No window could be opened: ");
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) Fail("OpenGL ES 3 is not available: ");
        SDL_GL_MakeCurrent(window_, context_);
        // The context's own version text decides, since a driver may give another version than the
        // one asked for: "OpenGL ES 3.2" passes, "OpenGL ES 2.0" doesn't.
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!version || std::string(version).find("OpenGL ES 3") == std::string::npos) {
            Fail("OpenGL ES 3 is not available: ");
        }
        SDL_GL_SetSwapInterval(1);
        Gl::ContextMade();
        Log::Info("Window {}x{}, {}", options.size.x, options.size.y, version);
    }

    // May run after any step of Open, and more than once: each handle is tested first and cleared
    // afterwards. Release and ContextLost come before the context is deleted, while GL calls can
    // still reach it.
    void Close() {
        if (context_) {
            ScreenTarget::Release();
            Gl::ContextLost();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }

    SDL_Window* Get() const { return window_; }

private:
    [[noreturn]] void Fail(const char* what) {
        // The text is built before Close, whose own SDL calls could replace the last error.
        const std::string message = what + std::string(SDL_GetError());
        Close();
        throw std::runtime_error(message);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
};

// Null when there is no runtime or no window service in it, so callers test the result.
WindowState* Found() {
    return Runtime::Exists() ? Runtime::FindService<WindowState>() : nullptr;
}

}  // namespace

namespace Window {

void Open(const Options& options) {
    Runtime::Service<WindowState>().Open(options);
    // The drawing phase starts with the window.
    Graphics::DrawsEveryFrame();
}

bool IsOpen() {
    const WindowState* state = Found();
    return state && state->Get();
}

void Present() {
    if (!IsOpen()) return;
    // The picture has to be in the window's back buffer before the swap shows that buffer.
    ScreenTarget::ShowInWindow();
    WindowSurface::Swap();
}

void Close() {
    if (WindowState* state = Found()) state->Close();
}

bool ShowMessageBox(const std::string& title, const std::string& text) {
    const WindowState* state = Found();
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL names no driver until video has started, hence the null test before the name is
    // compared.
    if (!state || !state->Get() || !driver) return false;
    const std::string name = driver;
    if (name == "offscreen" || name == "dummy") return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), state->Get()) == 0;
}

}  // namespace Window

namespace WindowSurface {

Vector2Int DrawableSize() {
    Vector2Int size;
    SDL_GL_GetDrawableSize(Found()->Get(), &size.x, &size.y);
    return size;
}

void Resize(Vector2Int size) {
    SDL_SetWindowSize(Found()->Get(), size.x, size.y);
}

void Swap() {
    SDL_GL_SwapWindow(Found()->Get());
}

}  // namespace WindowSurface
