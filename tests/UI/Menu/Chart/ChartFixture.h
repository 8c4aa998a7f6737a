#pragma once

// The chart module and the team editor on a screen of their own in the real game: a camera, the tables' load and
// one canvas that holds both, set up as the hub sets them up once the tables are in.

#include "Engine/Core/Object.h"
#include "playtest/GameTest.h"

#include <functional>
#include <string>
#include <string_view>

class UI_Char;
class Panel_Team;

class ChartFixture : public GameTest {
protected:
    /// Starts the game on the screen and sets both up once the tables are in; `before` may change the profile first.
    void LaunchChart(Vector2Int size = {1280, 720}, const std::function<void()>& before = {});

    UI_Char& Chart() const;
    Panel_Team& Team() const;
    /// An object by its path under the chart module's "Show" or the team editor's "Show".
    Object& ChartAt(std::string_view path) const;
    Object& TeamAt(std::string_view path) const;
    /// Shown on screen: the object and all its parents are active.
    static bool Visible(const Object& object) { return object.IsActiveInScene(); }
    static std::string TextOf(const Object& object);
    /// The centre of an object's rect in window pixels from the top left, as fingers take them.
    static Vector2 WindowCentre(const Object& object);

    /// Lets the pictures and the layout settle.
    void Settle() { Step(20); }
    /// Keeps a picture when FOGFALL_SHOTS names a folder.
    void Picture(const std::string& name);
};
