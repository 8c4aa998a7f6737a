/*
 * Opens a window on SDL's offscreen driver and checks how pointer positions map to the drawing
 * when the two differ in shape, and that text input works with a window open. The driver and the
 * size of the drawing are set before the window opens, and the window is closed again after each
 * test.
 */
#include "Engine/Input/Input.h"

#include "Engine/Input/SyntheticInput.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "support/EngineTest.h"

#include <cstdlib>

namespace {

using SyntheticInput::Touch;

/// A window off screen whose shape differs from the drawing's, so the picture is letterboxed inside it.
class WindowedInputTest : public EngineTest {
protected:
    WindowedInputTest() {
        // The closing 1 replaces a driver set earlier in the environment. It has to be in place
        // before the window opens, since SDL reads it when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Screen::SetResolution({1280, 720});
        Window::Open({.size = {1280, 800}});
    }
    ~WindowedInputTest() override { Window::Close(); }
};

TEST_F(WindowedInputTest, WindowPositionsBecomeDrawingPixelsFromTheBottomLeft) {
    ASSERT_EQ(Screen::WindowSize(), Vector2Int(1280, 800));
    // The picture is 1280 x 720 with bands of 40 pixels above and below.
    struct Case {
        Vector2 window;
        Vector2 drawing;
    };
    // The band is taken off and the height turned over: y = 720 - (window y - 40). So 759 gives 1,
    // and 20 gives 740, which is not clamped to the drawing.
    const Case cases[] = {
        {{0, 40}, {0, 720}},
        {{640, 400}, {640, 360}},
        {{100, 759}, {100, 1}},
        {{5, 20}, {5, 740}},  // in the band: outside the drawing
    };
    for (const Case& c : cases) {
        // Mouse and touch are given the same place and have to agree on where it is in the
        // drawing.
        SyntheticInput::Finger(0, Touch::down, c.window, true);
        SyntheticInput::Finger(7, Touch::down, c.window, false);
        Step();
        ASSERT_EQ(Input::Fingers().size(), 2u);
        EXPECT_EQ(Input::Fingers()[0].position, c.drawing) << "mouse at " << c.window.x << ", " << c.window.y;
        EXPECT_EQ(Input::Fingers()[1].position, c.drawing) << "finger at " << c.window.x << ", " << c.window.y;
        SyntheticInput::Finger(0, Touch::up, c.window, true);
        SyntheticInput::Finger(7, Touch::up, c.window, false);
        // A lifted finger is still listed in the frame of its lift, so a second frame is needed
        // before the next case counts two again.
        Step(2);
    }
}

TEST_F(WindowedInputTest, TextInputCanStartAndStopOverAField) {
    Input::StartTextInput({{100, 100}, {300, 40}});
    SyntheticInput::Text("abc");
    Step();
    EXPECT_EQ(Input::TypedText(), "abc");
    Input::StopTextInput();
    // The cursor calls have no result to check here. They only have to run with a window open.
    Input::SetCursorVisible(false);
    Input::SetCursorVisible(true);
}

}  // namespace
