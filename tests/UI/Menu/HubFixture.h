#pragma once

// The real selection scene on a fresh data folder, set up and waiting for fingers.

#include "Engine/Core/Object.h"
#include "playtest/GameTest.h"

#include <string>
#include <string_view>

class UI_Selection;
class UI_Main;
class UI_Task;
namespace TAVO_Data {
class Data_Player;
class DP_Coin;
}  // namespace TAVO_Data

class HubFixture : public GameTest {
protected:
    /// Starts the selection scene and waits until the hub is set up. A player without a name is asked for one
    /// first; `named` gives them one by fingers.
    void LaunchHub(Vector2Int size = {1280, 720}, bool named = true);
    /// Types a name into the nickname panel and confirms it.
    void ChooseName(const std::string& name);
    /// Waits for the egg panel and taps it on until it closes, as soon as the player may.
    void TapThroughTheEgg();
    UI_Selection& Hub() const;
    UI_Main& Main() const;
    UI_Task& Task() const;
    TAVO_Data::Data_Player& Player() const;
    TAVO_Data::DP_Coin& Coin() const;
    /// An object of the main module, by its path under "Show".
    Object& MainAt(std::string_view path) const;
    /// Shown on screen: the object and all its parents are active.
    static bool Visible(const Object& object) { return object.IsActiveInScene(); }
    /// Replaces the egg's table, so that a draw gives what the test wants.
    void UseBox(std::string_view json) const;
    static constexpr const char* kName = "雾中行者";

    /// Keeps a picture when FOGFALL_SHOTS names a folder.
    void Picture(const std::string& name);
};
