/*
 * Lets a test bake a scene and then play it as if the mesh had come with the content. Bake writes
 * the scene, loads it and writes the mesh gathered from it; OpenBaked restarts the runtime after
 * that and loads the scene again, now with its mesh file in place. OpenWallField and SpawnAgent
 * build on this with ready JSON.
 */
#include "Engine/Navigation/NavigationTest.h"

#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavSceneBake.h"
#include "Engine/Navigation/NavigationComponents.h"
#include "Engine/Physics/PhysicsComponents.h"

#include <fmt/core.h>

NavigationTest::NavigationTest() {
    AddNavigationComponents(components);
    AddPhysicsComponents(components);
}

void NavigationTest::Bake(const std::string& name, std::string_view sceneJson) {
    WriteContent("scenes/" + name + ".json", sceneJson);
    Scene::Load(name);
    Step();
    // GatherNavBake works on the open scene, so the load and the step have to come first.
    WriteContent("navmesh/" + name + ".bin", BakeNavMesh(GatherNavBake()).Write());
}

void NavigationTest::OpenBaked(const std::string& name, std::string_view sceneJson) {
    Bake(name, sceneJson);
    Restart();
    Scene::Load(name);
    Step();
}

void NavigationTest::OpenWallField(std::string_view objects) {
    // The lamp's layer 4 is in neither list, so it must leave the ground round it untouched.
    OpenBaked("navigation/WallField", fmt::format(R"({{"objects": [
        {}
        {{"name": "Settings", "components": {{"NavMeshSettings": {{"groundLayers": [0], "obstacleLayers": [9],
            "agentRadius": 0.5, "cellSize": 0.25, "tileSize": 32}}}}}},
        {{"name": "Ground", "position": [0, -0.5, 0], "components": {{"BoxCollider": {{"size": [40, 1, 40]}}}}}},
        {{"name": "Wall", "layer": 9, "position": [0, 1, 0], "components": {{"BoxCollider": {{"size": [20, 2, 1]}}}}}},
        {{"name": "Lamp", "layer": 4, "position": [-15, 0, -15], "components": {{"BoxCollider": {{"size": [4, 4, 4]}}}}}},
        {{"name": "Hall", "position": [10, 0, 10], "rotation": [0, 45, 0],
            "components": {{"NavArea": {{"area": "InDoorF1", "size": [6, 2, 6]}}}}}}
    ]}})",
                                                  objects));
}

NavAgent& NavigationTest::SpawnAgent(Vector3 position, std::string_view agentFields) {
    // Doubled braces are literal ones, so the fields land inside the component's own: "speed": 6
    // becomes {"NavAgent": {"speed": 6}}.
    const Ref<Object> object =
        Spawn(fmt::format(R"({{"name": "Agent", "position": [{}, {}, {}], "components": {{"NavAgent": {{{}}}}}}})",
                          position.x, position.y, position.z, agentFields));
    return *object->GetComponent<NavAgent>();
}
