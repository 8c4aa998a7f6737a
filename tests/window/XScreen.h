#pragma once

// A virtual X screen of a test's own, and a user at it: Xvfb on a display number that it picks itself, open only to
// the holders of its cookie, with the real mouse and keyboard events of the XTEST extension (through xdotool) and the
// close request that a window manager sends when the user closes a window.
//
// Costs: starting the server takes some tenths of a second and each input call a process of a few milliseconds; a
// picture of a 1280x720 window some milliseconds. Where it bites: there is no window manager, so a window is placed
// where its program asks and has the keyboard only once it was given the focus.

#include "support/TempFolder.h"
#include "window/ChildProcess.h"
#include "window/Picture.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

class XScreen {
public:
    using WindowId = unsigned long;

    /// Throws a std::runtime_error when the server does not start.
    XScreen(int width, int height);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    /// DISPLAY and XAUTHORITY for the programs that show on it.
    std::vector<std::string> Environment() const;

    /// The viewable top-level window of the process `pid` once it is mapped; none at the deadline.
    std::optional<WindowId> WindowOf(int pid, std::chrono::milliseconds timeout);
    /// Where the window lies on the screen; none once it is gone.
    std::optional<PixelRect> Place(WindowId window);
    /// What the screen shows of the window; empty once it is gone, or when it doesn't lie wholly on the screen.
    Picture Shot(WindowId window);
    /// Asks the window to close, as its close button does.
    void Close(WindowId window);

    // The user: positions are pixels of the window from its top left. Each call returns once the server has the
    // events. False, with the reason in `LastError`, when xdotool failed.
    bool Focus(WindowId window);
    bool MoveMouse(WindowId window, int x, int y);
    bool Click(WindowId window, int x, int y);
    /// 1 the left button, 3 the right.
    bool Button(int button, bool down);
    /// A key by its X name, such as "d" or "Escape".
    bool Key(const std::string& name, bool down);
    /// Types text key by key.
    bool Type(const std::string& text);
    const std::string& LastError() const { return lastError_; }

private:
    bool Xdotool(const std::vector<std::string>& arguments);

    TempFolder folder_;
    std::string display_;
    std::unique_ptr<ChildProcess> server_;
    _XDisplay* connection_ = nullptr;
    std::string lastError_;
};
