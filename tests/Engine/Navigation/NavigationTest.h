#pragma once

#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavMesh.h"
#include "support/EngineTest.h"

#include <string>

/// A runtime that knows the navigation and collider classes, and bakes scenes in the test itself.
class NavigationTest : public EngineTest {
protected:
    NavigationTest();

    /// Writes the scene and bakes it as the build would. Leaves it open in a runtime that has no mesh for it.
    void Bake(const std::string& name, std::string_view sceneJson);
    /// Bakes the scene and opens it in a fresh runtime.
    void OpenBaked(const std::string& name, std::string_view sceneJson);
    /// The field of the tests: ground 40 x 40 with its top at 0, a wall from x -10 to 10 across z 0, and an indoor
    /// area round (10, 0, 10). `objects` are added to it, as JSON objects each followed by a comma.
    void OpenWallField(std::string_view objects = "");

    /// An object with a NavAgent at `position`, whose other fields the JSON may add to.
    NavAgent& SpawnAgent(Vector3 position, std::string_view agentFields = "");
};
