#pragma once

// The fogfall program as a player runs it, in a window of a virtual X screen, driven by real mouse and key events
// and judged by what it leaves in its data folder and what the screen shows of it. Where to click and what a screen
// looks like come from a twin: the same game in this process at the same size, which walks the same road first, so
// that no position is written into a test.
//
// Costs: the game in the window runs at the wall clock's pace, drawn in software; a test that plays a battle takes a
// minute or two. Where it bites: a picture is compared only where a control lies, and a control over the moving world
// is judged by the share of its pixels that look alike, so a test waits for a likeness, never for equality.

#include "playtest/GameTest.h"
#include "window/ChildProcess.h"
#include "window/Picture.h"
#include "window/XScreen.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A control as the twin shows it: where it lies and the twin's picture of the screen around it.
struct Sight {
    /// How the window's picture is held against the twin's: pixel by pixel, or only where either shows ink, for a
    /// half transparent control over the moving world.
    enum class Match { pixels, ink };

    PixelRect rect;
    Picture picture;
    Match match = Match::pixels;
};

class GameWindowTest : public GameTest {
protected:
    /// The share of a control's pixels that must look as the twin's: a panel that is still opening looks nine
    /// tenths alike.
    static constexpr float kLikeShare = 0.97f;
    /// For ink: the edges of letters over a changing world come out a little thicker or thinner.
    static constexpr float kInkShare = 0.75f;
    /// For a text that must be whole: a letter of a name is about a hundredth of its field.
    static constexpr float kSameShare = 0.998f;

    /// The window's size, and the twin's.
    explicit GameWindowTest(Vector2Int size = {1280, 720});
    ~GameWindowTest() override;

    // The twin.
    /// Where the twin's frontmost visible control whose handler, text or path's end is `what` lies; fails the test
    /// when there is none.
    PixelRect TwinRect(std::string_view what);
    /// The control and the twin's picture of the screen now.
    Sight TwinSight(std::string_view what, Sight::Match match = Sight::Match::pixels);
    /// Runs the twin until the control shows and a second more, for its screen to settle; fails the test when it
    /// doesn't show within `seconds` of game time.
    Sight TwinAwait(std::string_view what, Sight::Match match = Sight::Match::pixels, float seconds = 120);

    // The game in the window.
    using GameTest::Shows;
    /// Starts fogfall with keyboard and mouse on a fresh data folder, with these further options, and waits for its
    /// window.
    void StartGame(std::vector<std::string> options = {});
    /// Checks every `kLook` until `done` holds; false at the deadline or when the game ended.
    bool Await(const std::function<bool()>& done, std::chrono::seconds timeout);
    /// Whether the window shows the control as the twin does, in at least `share` of its pixels.
    bool Shows(const Sight& sight, float share = kLikeShare);
    /// Keeps a picture of the window when it never does.
    bool AwaitShown(const Sight& sight, std::chrono::seconds timeout, float share = kLikeShare);
    void ClickOn(PixelRect rect);
    /// The window's picture now, kept under `name` when FOGFALL_SHOTS names a folder.
    Picture Look(const std::string& name = "");
    /// Closes the window and checks that the game ended with status 0 and logged no error.
    void CloseWindowAndExpectACleanEnd();

    // The game's files.
    std::string LogText() const;
    /// The names of the analytics events that it recorded, in order.
    std::vector<std::string> AnalyticsEvents() const;
    /// The text of a key of its preferences; "" for none.
    std::string Preference(const std::string& key) const;
    const std::string& DataFolder() const { return gameData_.Path(); }

    const Vector2Int size;
    XScreen screen;
    XScreen::WindowId window = 0;

private:
    TempFolder gameData_;
    std::unique_ptr<ChildProcess> game_;
    int looks_ = 0;
};

/// The path of a program of this build.
std::string ProgramPath(const std::string& name);
