#pragma once

#include "playtest/Playtest.h"
#include "support/Stepper.h"

#include <memory>
#include <optional>

/// The real game, in this process, on an empty data folder. Positions are pixels of the window from its top left.
class GameTest : public Stepper {
protected:
    GameTest();
    ~GameTest() override;

    /// Starts the game in a scene, with `options`. A game that is running quits first and leaves its data.
    void Launch(std::string scene = "Check");
    void Step(int frames = 1) override { game->Step(frames); }
    bool StepUntilScene(std::string_view name, float seconds = 10);

    /// The centre of the frontmost visible control whose handler, text or path's end is `what`.
    std::optional<Vector2> FindControl(std::string_view what) const;
    /// Whether a visible label holds `text`.
    bool Shows(std::string_view text) const;
    /// Taps such a control with finger 0; fails the test when there is none.
    void Tap(std::string_view what);
    void Tap(Vector2 position);
    void Drag(Vector2 from, Vector2 to, int frames = 12);
    void Press(std::string_view key);

    /// Seed 1 unless the test says otherwise.
    Playtest::Options options;
    std::unique_ptr<Playtest> game;
};
