#pragma once

// The menu's panels in the real game, on a scene of their own ("menu/Panels"): the egg stage under a camera and one
// canvas with every panel, the coin label and the busy overlay, as the hub places them.

#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "playtest/GameTest.h"

#include <string>
#include <string_view>

class PanelsFixture : public GameTest {
protected:
    void LaunchPanels(Vector2Int size = {1280, 720});

    template <class T>
    T& Find() const {
        const Ref<T> found = Scene::FindComponent<T>();
        EXPECT_TRUE(found);
        return *found;
    }
    /// An object by its path under the panel's or component's own object.
    template <class T>
    Object& PartOf(std::string_view path) const {
        return Find<T>().Owner().At(path);
    }
    /// Shown on screen: the object and all its parents are active.
    template <class T>
    bool Visible(std::string_view path) const {
        return PartOf<T>(path).IsActiveInScene();
    }
    /// What a label shows, without its tags.
    static std::string TextOf(const Object& label);
    /// Keeps a picture when FOGFALL_SHOTS names a folder.
    void Picture(const std::string& name);
};
