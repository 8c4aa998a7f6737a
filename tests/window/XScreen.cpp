/*
 * Starts a private Xvfb and works on it in two ways: through its own Xlib connection it finds,
 * photographs and closes windows, and through xdotool runs it sends mouse and key input. The
 * constructor does its steps in a fixed order: cookie file, server, display number, connection.
 * The other methods rely on the display name and connection that it leaves behind. Xlib errors
 * turn into empty results, while a failed xdotool run leaves its message in lastError_.
 */
#include "window/XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kCookieBytes = 16;
constexpr const char* kCookieKind = "MIT-MAGIC-COOKIE-1";
/// Where Xvfb writes the display number that it chose.
constexpr int kDisplayFd = 3;
constexpr auto kServerStart = 30s;
constexpr auto kToolTime = 20s;
constexpr auto kPoll = 50ms;
constexpr int kDepth = 24;
constexpr int kBytes = 4;
constexpr uint8_t kOpaque = 255;
/// What a program that exec could not find exits with.
constexpr int kNotFound = 127;

std::array<uint8_t, kCookieBytes> NewCookie() {
    std::random_device source;
    std::array<uint8_t, kCookieBytes> cookie{};
    for (uint8_t& byte : cookie) byte = static_cast<uint8_t>(source());
    return cookie;
}

// Two digits a byte, high half first, so 0x3f becomes "3f" and the 16 bytes become the 32 digits
// that xauth is given.
std::string Hex(const std::array<uint8_t, kCookieBytes>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 0xf]};
    return text;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The dot is xauth's short name for the MIT-MAGIC-COOKIE-1 protocol. Naming the file with -f
// leaves the user's own authority file alone.
void AddCookie(const std::string& file, const std::string& display, const std::string& cookie) {
    const Finished added = RunProgram("xauth", {"-q", "-f", file, "add", display, ".", cookie}, {}, kToolTime);
    if (added.status == kNotFound)
        throw std::runtime_error("there is no xauth: tools/install-packages check installs it");
    if (added.status != 0) throw std::runtime_error("xauth could not add the cookie: " + added.output);
}

/// The number that Xvfb writes on `fd` once it listens, or "" when it ends or the deadline passes first.
std::string ReadDisplayNumber(int fd, ChildProcess& server) {
    std::string number;
    const auto end = Clock::now() + kServerStart;
    while (Clock::now() < end && server.Running()) {
        pollfd reading{fd, POLLIN, 0};
        // The short wait lets the loop notice a server that has ended or a passed deadline; a
        // timeout and an interrupted poll both just go round again.
        if (poll(&reading, 1, static_cast<int>(std::chrono::milliseconds(kPoll).count())) <= 0) continue;
        char c = 0;
        // Reading one byte at a time stops exactly at the newline. End of file before it means
        // that the writer has gone, so digits read so far are dropped.
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return "";
}

/// Xlib's own handler ends the process on any error, such as asking after a window that its program has just closed:
/// here such a call gives no answer instead, which the caller sees.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XScreen::XScreen(int width, int height) {
    const auto cookie = NewCookie();
    const std::string authority = folder_.Path() + "/Xauthority";
    // The server takes every cookie of its file, whatever display it names; clients look up theirs by display, which
    // is added once the server has chosen it.
    AddCookie(authority, "localhost/unix:0", Hex(cookie));
    int ends[2];
    // Close-on-exec keeps both ends out of programs started meanwhile; Xvfb gets the write end
    // through `keep`, under the number that -displayfd names.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for Xvfb");
    const std::string log = folder_.Path() + "/Xvfb.log";
    server_ = std::make_unique<ChildProcess>(ChildProcess::Start{
        .program = "Xvfb",
        .arguments = {"-displayfd", std::to_string(kDisplayFd), "-auth", authority, "-screen", "0",
                      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(kDepth), "-nolisten",
                      "tcp", "-noreset"},
        .outputFile = log,
        .keep = ends[1],
        .keptAs = kDisplayFd});
    // While this process held the write end too, the pipe would not report end of file when Xvfb
    // dies.
    close(ends[1]);
    const std::string number = ReadDisplayNumber(ends[0], *server_);
    close(ends[0]);
    if (number.empty()) {
        // An early exit with 127 tells a missing program from a server that started and failed,
        // whose log goes into the message.
        if (server_->Wait(kPoll) == kNotFound) {
            throw std::runtime_error("there is no Xvfb: tools/install-packages check installs it");
        }
        throw std::runtime_error("Xvfb did not start: " + FileText(log));
    }
    display_ = ":" + number;
    AddCookie(authority, display_, Hex(cookie));

    // Hands the cookie to Xlib directly, so this process needs no XAUTHORITY in its own
    // environment. It has to come before XOpenDisplay, which uses it. The casts only satisfy the
    // old signature.
    XSetAuthorization(const_cast<char*>(kCookieKind), static_cast<int>(std::string_view(kCookieKind).size()),
                      reinterpret_cast<char*>(const_cast<uint8_t*>(cookie.data())), kCookieBytes);
    // The handler is global to the process, so it holds for any other Xlib connection here as
    // well.
    XSetErrorHandler(IgnoreError);
    connection_ = XOpenDisplay(display_.c_str());
    if (!connection_) throw std::runtime_error("can't connect to Xvfb on " + display_);
}

XScreen::~XScreen() {
    // The connection closes first: Xlib ends the process when it finds its server gone.
    if (connection_) XCloseDisplay(connection_);
    server_->Stop();
}

std::vector<std::string> XScreen::Environment() const {
    return {"DISPLAY=" + display_, "XAUTHORITY=" + folder_.Path() + "/Xauthority"};
}

// Looks at the direct children of the root window and takes the first visible one whose
// _NET_WM_PID is `pid`. It looks at least once, even with a timeout of zero, and then every 50 ms
// until the time is up.
std::optional<XScreen::WindowId> XScreen::WindowOf(int pid, std::chrono::milliseconds timeout) {
    const Atom pidAtom = XInternAtom(connection_, "_NET_WM_PID", False);
    const auto end = Clock::now() + timeout;
    do {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::optional<WindowId> found;
        if (XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                // A window may close between the listing and this call, which then returns 0, and
                // the window is skipped.
                if (!XGetWindowAttributes(connection_, children[i], &attributes) ||
                    attributes.map_state != IsViewable) {
                    continue;
                }
                Atom type = 0;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char* value = nullptr;
                // Xlib delivers items of format 32 as longs, even where a long has 64 bits, hence
                // the cast to unsigned long.
                if (XGetWindowProperty(connection_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                       &items, &after, &value) == Success &&
                    value && items == 1 && format == 32 && *reinterpret_cast<unsigned long*>(value) == unsigned(pid)) {
                    found = children[i];
                }
                if (value) XFree(value);
            }
            if (children) XFree(children);
        }
        if (found) return found;
        std::this_thread::sleep_for(kPoll);
    } while (Clock::now() < end);
    return std::nullopt;
}

std::optional<PixelRect> XScreen::Place(WindowId window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection_, window, &attributes)) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, so the window's own corner is
    // translated to root coordinates.
    XTranslateCoordinates(connection_, window, DefaultRootWindow(connection_), 0, 0, &x, &y, &child);
    return PixelRect{x, y, attributes.width, attributes.height};
}

// Gives an empty picture when the window has gone or when part of it lies off the screen, since
// XGetImage refuses an area that reaches beyond the root.
Picture XScreen::Shot(WindowId window) {
    const std::optional<PixelRect> place = Place(window);
    if (!place) return {};
    // The screen's part, so that what covers the window shows as the user would see it.
    XImage* image =
        XGetImage(connection_, DefaultRootWindow(connection_), place->x, place->y, static_cast<unsigned>(place->width),
                  static_cast<unsigned>(place->height), AllPlanes, ZPixmap);
    if (!image) return {};
    Picture picture{place->width, place->height, {}};
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height * kBytes);
    uint8_t* out = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Each mask picks a channel and its count of trailing zeros shifts it down: with a red
            // mask of 0xff0000, pixel 0x336699 gives 0x33. This leaves red, green, blue order
            // whatever the server's layout.
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = static_cast<uint8_t>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            *out++ = static_cast<uint8_t>((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            *out++ = static_cast<uint8_t>((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
            *out++ = kOpaque;
        }
    }
    XDestroyImage(image);
    return picture;
}

// Sends the request that a window manager sends for its close button, so the program can shut down
// by itself. It doesn't wait for that to happen.
void XScreen::Close(WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection_, window, False, NoEventMask, &event);
    // Xlib buffers requests; without this the event could stay unsent until a later call.
    XSync(connection_, False);
}

// Needs at least one argument, as the first one names the command in the error message. A success
// clears the error of an earlier run.
bool XScreen::Xdotool(const std::vector<std::string>& arguments) {
    const Finished run = RunProgram("xdotool", arguments, Environment(), kToolTime);
    lastError_ = run.status == 0           ? ""
                 : run.status == kNotFound ? "there is no xdotool: tools/install-packages check installs it"
                                           : "xdotool " + arguments.front() + ": " + run.output;
    return run.status == 0;
}

bool XScreen::Focus(WindowId window) {
    return Xdotool({"windowfocus", "--sync", std::to_string(window)});
}

bool XScreen::MoveMouse(WindowId window, int x, int y) {
    return Xdotool({"mousemove", "--sync", "--window", std::to_string(window), std::to_string(x), std::to_string(y)});
}

// A failed move sends no click, and its error is the one kept.
bool XScreen::Click(WindowId window, int x, int y) {
    return MoveMouse(window, x, y) && Xdotool({"click", "1"});
}

bool XScreen::Button(int button, bool down) {
    return Xdotool({down ? "mousedown" : "mouseup", std::to_string(button)});
}

// The key stays down after xdotool exits, so each press needs a later call with false. Names are X
// key names, such as "Return" or "d".
bool XScreen::Key(const std::string& name, bool down) {
    return Xdotool({down ? "keydown" : "keyup", name});
}

// The delay is 50 ms a letter, so about 400 letters would use up the 20 s that a tool run is
// given.
bool XScreen::Type(const std::string& text) {
    return Xdotool({"type", "--delay", "50", text});
}
