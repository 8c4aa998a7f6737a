/*
 * Feeds made-up device events into the queue and checks what Input reports in the frames that
 * follow. Step takes the events in: pressed and released hold for one frame, held lasts in
 * between, and a release that comes right behind its press waits for the next frame so that
 * neither is lost. Positions go in counted from the top of the window and come out counted from
 * the bottom of the drawing.
 */
#include "Engine/Input/Input.h"

#include "Engine/Input/SyntheticInput.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Screen.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

using Kind = PointerEvent::Kind;
using SyntheticInput::Touch;

/// Without a window the picture fills a window of the drawing's size, so a window position only flips upside down.
class InputTest : public EngineTest {
protected:
    InputTest() {
        // The dummy driver lets SDL run without a display. The closing 0 leaves a driver already
        // set in the environment alone.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Screen::SetResolution({kWidth, kHeight});
    }

    // With a height of 720, the window position {100, 100} becomes {100, 620}.
    static Vector2 Drawing(Vector2 window) { return {window.x, kHeight - window.y}; }

    // Looks a finger up by its id, so the tests need not rely on the order of the list. The copy
    // stays good after the next Step.
    static std::optional<Finger> FindFinger(int id) {
        for (const Finger& finger : Input::Fingers()) {
            if (finger.id == id) return finger;
        }
        return std::nullopt;
    }

    static std::vector<Kind> EventKinds() {
        std::vector<Kind> kinds;
        for (const PointerEvent& event : Input::PointerEvents()) kinds.push_back(event.kind);
        return kinds;
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
};

TEST_F(InputTest, TwoFingersMoveAtOnceUnderSmallIdsThatAreUsedAgain) {
    // The device's own ids are arbitrary numbers. Input hands out the lowest free ones instead, so
    // 41 becomes 0 and 97 becomes 1.
    SyntheticInput::Finger(41, Touch::down, {100, 100}, false);
    SyntheticInput::Finger(97, Touch::down, {600, 300}, false);
    Step();
    ASSERT_EQ(Input::Fingers().size(), 2u);
    EXPECT_EQ(FindFinger(0)->position, Drawing({100, 100}));
    EXPECT_EQ(FindFinger(1)->position, Drawing({600, 300}));
    // Touching also presses button 0, so code written for a mouse works with fingers.
    EXPECT_TRUE(Input::ButtonPressed(0));

    SyntheticInput::Finger(41, Touch::move, {150, 120}, false);
    SyntheticInput::Finger(97, Touch::move, {500, 350}, false);
    Step();
    EXPECT_EQ(EventKinds(), (std::vector{Kind::move, Kind::move}));
    EXPECT_EQ(FindFinger(0)->position, Drawing({150, 120}));
    EXPECT_EQ(FindFinger(1)->position, Drawing({500, 350}));
    // The pointer follows finger 0, not the finger that moved last.
    EXPECT_EQ(Input::PointerPosition(), Drawing({150, 120}));
    EXPECT_TRUE(Input::ButtonHeld(0));

    SyntheticInput::Finger(41, Touch::up, {160, 130}, false);
    Step();
    EXPECT_EQ(EventKinds(), std::vector{Kind::up});
    EXPECT_EQ(Input::Fingers().size(), 2u) << "a finger lifted in this frame is still listed";
    EXPECT_TRUE(Input::ButtonReleased(0));

    // By now the lifted finger has left the list and 0 is free again. The other finger keeps id 1
    // and its position, though it sent nothing in this frame.
    SyntheticInput::Finger(5, Touch::down, {700, 700}, false);
    Step();
    ASSERT_EQ(Input::Fingers().size(), 2u);
    EXPECT_EQ(FindFinger(0)->position, Drawing({700, 700})) << "the lifted finger's id is used again";
    EXPECT_EQ(FindFinger(1)->position, Drawing({500, 350}));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsSeenOverTwoFrames) {
    // Both events are queued before any frame runs. Taken in together they would cancel out, and a
    // game that looks once a frame would miss the tap.
    SyntheticInput::Finger(1, Touch::down, {10, 10}, false);
    SyntheticInput::Finger(1, Touch::up, {10, 10}, false);
    SyntheticInput::Key("Space", true);
    SyntheticInput::Key("Space", false);
    Step();
    EXPECT_EQ(EventKinds(), std::vector{Kind::down});
    EXPECT_TRUE(Input::ButtonHeld(0));
    Step();
    EXPECT_EQ(EventKinds(), std::vector{Kind::up});
    // The key was queued behind the lifted finger, which had to wait a frame, so its press arrives
    // in the second frame and its release in the third. An event that waits holds back those
    // behind it, which keeps them in order.
    EXPECT_TRUE(Input::KeyPressed(Key::space));
    EXPECT_TRUE(Input::KeyHeld(Key::space));
    Step();
    EXPECT_TRUE(Input::KeyReleased(Key::space));
    EXPECT_FALSE(Input::KeyHeld(Key::space));
    Step();
    EXPECT_FALSE(Input::KeyReleased(Key::space));
    EXPECT_TRUE(Input::Fingers().empty());
}

TEST_F(InputTest, LosingTheFocusLiftsHeldKeysFingersAndButtons) {
    SyntheticInput::Key("W", true);
    SyntheticInput::Finger(3, Touch::down, {50, 60}, false);
    SyntheticInput::Finger(4, Touch::down, {70, 80}, false);
    SyntheticInput::MouseButton(1, true, {5, 5});
    Step();
    // Makes sure the key has arrived, so that the zero further down comes from losing the focus.
    ASSERT_EQ(Input::Axis("Vertical"), 1);

    SyntheticInput::FocusLost();
    Step();
    EXPECT_FALSE(Input::KeyHeld(Key::w));
    EXPECT_TRUE(Input::KeyReleased(Key::w));
    EXPECT_EQ(Input::Axis("Vertical"), 0);
    // Fingers end with a cancel and not an up, so that a lost touch can be told from a finished
    // tap. Keys and buttons count as released.
    EXPECT_EQ(EventKinds(), (std::vector{Kind::cancel, Kind::cancel}));
    EXPECT_FALSE(Input::ButtonHeld(0));
    EXPECT_FALSE(Input::ButtonHeld(1));
    EXPECT_TRUE(Input::ButtonReleased(1));

    // What the devices report once the player lets go changes nothing more.
    SyntheticInput::Key("W", false);
    SyntheticInput::Finger(3, Touch::up, {50, 60}, false);
    SyntheticInput::Finger(4, Touch::move, {90, 90}, false);
    Step();
    EXPECT_FALSE(Input::KeyReleased(Key::w));
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_TRUE(Input::Fingers().empty());
}

TEST_F(InputTest, FocusLossRightAfterAPressWaitsAFrameSoThePressIsSeen) {
    // Losing the focus would release D in the very frame that presses it, so it waits just as an
    // ordinary release does.
    SyntheticInput::Key("D", true);
    SyntheticInput::FocusLost();
    Step();
    EXPECT_TRUE(Input::KeyPressed(Key::d));
    Step();
    EXPECT_TRUE(Input::KeyReleased(Key::d));
    EXPECT_FALSE(Input::KeyHeld(Key::d));
}

TEST_F(InputTest, AxesComeFromLettersAndArrows) {
    struct Case {
        std::vector<const char*> held;
        float horizontal;
        float vertical;
    };
    // Two keys for the same direction do not add up, so A with Left is still -1. Opposite keys
    // cancel out even when one is a letter and the other an arrow.
    const Case cases[] = {
        {{}, 0, 0},         {{"D"}, 1, 0},     {{"Left"}, -1, 0},   {{"A", "Left"}, -1, 0}, {{"A", "Right"}, 0, 0},
        {{"W", "D"}, 1, 1}, {{"Down"}, 0, -1}, {{"S", "Up"}, 0, 0},
    };
    for (const Case& c : cases) {
        for (const char* name : c.held) ASSERT_TRUE(SyntheticInput::Key(name, true));
        Step();
        EXPECT_EQ(Input::Axis("Horizontal"), c.horizontal) << testing::PrintToString(c.held);
        EXPECT_EQ(Input::Axis("Vertical"), c.vertical) << testing::PrintToString(c.held);
        // Lets go and steps once more, so that the next case starts with no key held.
        for (const char* name : c.held) SyntheticInput::Key(name, false);
        Step();
    }
    EXPECT_THROW(Input::Axis("Sideways"), std::invalid_argument);
}

TEST_F(InputTest, KeysByTheirSdlNames) {
    // The result tells whether SDL knows the name, not whether the game has a use for the key.
    EXPECT_FALSE(SyntheticInput::Key("NoSuchKey", true));
    EXPECT_TRUE(SyntheticInput::Key("F5", true)) << "a key that nothing listens to is still a key";
    const std::pair<const char*, Key> keys[] = {
        {"1", Key::digit1},   {"Return", Key::enter}, {"Escape", Key::escape}, {"Backspace", Key::backspace},
        {"Delete", Key::del}, {"F9", Key::f9},        {"N", Key::n},
    };
    for (const auto& [name, key] : keys) {
        ASSERT_TRUE(SyntheticInput::Key(name, true)) << name;
        Step();
        EXPECT_TRUE(Input::KeyPressed(key)) << name;
        // The first press counts as a repeat too, so code that moves a text cursor can ask for
        // repeats alone. The next frame brings no new event and is no repeat.
        EXPECT_TRUE(Input::KeyRepeated(key)) << name;
        Step();
        EXPECT_TRUE(Input::KeyHeld(key)) << name;
        EXPECT_FALSE(Input::KeyPressed(key)) << name;
        EXPECT_FALSE(Input::KeyRepeated(key)) << name;
        SyntheticInput::Key(name, false);
        Step();
    }
}

TEST_F(InputTest, TypedTextAndCompositionCrossTheQueue) {
    // Longer than one of SDL's text events holds, with characters of several bytes across the cut.
    const std::string text = "Fogfall 雾落 — ünïcödé ñame that goes on 世界";
    // Text an input method is still working on is kept apart from typed text until it is
    // committed.
    SyntheticInput::Composition("雾");
    Step();
    EXPECT_EQ(Input::Composition(), "雾");
    EXPECT_EQ(Input::TypedText(), "");

    // The text has to be cut to pass through the queue, and must arrive whole and in a single
    // frame.
    SyntheticInput::Text(text);
    Step();
    EXPECT_EQ(Input::TypedText(), text);
    EXPECT_EQ(Input::Composition(), "") << "committing ends the composition";
    // Typed text holds for one frame only, or it would be entered twice.
    Step();
    EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(InputTest, TheMouseIsFingerZeroWhileItsLeftButtonIsHeld) {
    // With no button down the mouse moves the pointer and sends an event, but does not count as a
    // finger.
    SyntheticInput::Finger(0, Touch::move, {300, 200}, true);
    Step();
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_TRUE(Input::PointerEvents()[0].isMouse);
    EXPECT_TRUE(Input::Fingers().empty());
    EXPECT_EQ(Input::PointerPosition(), Drawing({300, 200}));

    SyntheticInput::Finger(0, Touch::down, {310, 210}, true);
    Step();
    ASSERT_EQ(Input::Fingers().size(), 1u);
    EXPECT_EQ(Input::Fingers()[0].id, 0);
    EXPECT_TRUE(Input::ButtonPressed(0));
    // The button went down at a new place, so a move there is reported before the press.
    EXPECT_EQ(EventKinds(), (std::vector{Kind::move, Kind::down}));

    // Only the left button makes the mouse a finger. A second button is followed by itself and
    // leaves the first one held.
    SyntheticInput::MouseButton(1, true, {310, 210});
    Step();
    EXPECT_TRUE(Input::ButtonPressed(1));
    EXPECT_TRUE(Input::ButtonHeld(0));

    SyntheticInput::Finger(0, Touch::up, {320, 220}, true);
    SyntheticInput::MouseButton(1, false, {320, 220});
    Step();
    EXPECT_TRUE(Input::ButtonReleased(0));
    EXPECT_TRUE(Input::ButtonReleased(1));
    EXPECT_EQ(Input::PointerPosition(), Drawing({320, 220}));
    // A button number that no device reported is simply not held.
    EXPECT_FALSE(Input::ButtonHeld(7));
}

TEST_F(InputTest, ClosingTheWindowAsksToQuit) {
    Step();
    EXPECT_FALSE(Device::QuitRequested());
    SyntheticInput::CloseWindow();
    Step();
    EXPECT_TRUE(Device::QuitRequested());
    // The wish to quit belongs to a runtime and must not end the next one at once.
    Restart();
    EXPECT_FALSE(Device::QuitRequested()) << "a new runtime starts afresh";
}

TEST_F(InputTest, WhatARuntimeLeavesInTheQueueDoesNotReachTheNext) {
    SyntheticInput::Key("W", true);
    // No Step has taken the key in yet, so it is still waiting in the queue when the runtime is
    // replaced.
    Restart();
    Step();
    EXPECT_FALSE(Input::KeyHeld(Key::w));
}

}  // namespace
