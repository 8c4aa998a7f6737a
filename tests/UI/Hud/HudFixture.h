#pragma once

// The HUD on a scene of its own, in the real game: a camera, the screen, the tables' load and a level manager that
// stays switched off, so that the scene kind is the test's to choose and no fighter is spawned.

#include "Engine/Core/Object.h"
#include "playtest/GameTest.h"

#include <string>
#include <string_view>

class UI_Level;
class G_LevelMgr;
class G_PoisonFogCtrl;

class HudFixture : public GameTest {
protected:
    /// `scene` is a scene kind of the level manager: "wait", "game" or "learn". A fog, when asked for, stays switched
    /// off too, so that its state is the test's to set.
    void LaunchHud(std::string_view scene = "game", Vector2Int size = {1920, 1080}, bool withFog = false);
    UI_Level& Hud() const;
    G_LevelMgr& Level() const;
    G_PoisonFogCtrl& Fog() const;
    /// An object of the HUD by its path under the HUD's root.
    Object& At(std::string_view path) const;
    /// Shown on screen: the object and all its parents are active.
    bool Visible(std::string_view path) const;
    /// What a label of the HUD shows, without its tags.
    std::string TextOf(std::string_view path) const;
    /// Keeps a picture when FOGFALL_SHOTS names a folder.
    void Picture(const std::string& name);
};
