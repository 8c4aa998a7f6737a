/*
 * These functions are a thin front for the current World, which owns the scene, its objects and
 * its events. Loading only hands the world a request, so the current scene stays in place when a
 * call here returns. The searches and counts walk the world's lists of references and skip those
 * that have become empty.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Blueprint.h"
#include "Engine/Core/World.h"

#include <algorithm>

std::vector<std::shared_ptr<const Blueprint>> ReadSceneFile(std::string_view name) {
    const std::string path = "scenes/" + std::string(name) + ".json";
    const std::optional<ContentNode> file = ContentFiles::ReadJson(path);
    if (!file) throw ContentError("there is no scene " + std::string(name) + " (" + path + ")");
    std::vector<std::shared_ptr<const Blueprint>> roots;
    // Objects are only parsed into blueprints here, in file order; nothing is created in the world
    // yet.
    for (const ContentNode& object : file->Member("objects").Items()) roots.push_back(Blueprint::Parse(object));
    return roots;
}

void Scene::Load(std::string_view name) {
    // The file is read before the world is told of it, so a ContentError leaves the pending scene
    // as it was.
    World::Get().SetPendingScene(std::string(name), ReadSceneFile(name), nullptr);
}

std::shared_ptr<const SceneLoad> Scene::LoadAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    // The world and the caller share one SceneLoad, which the caller can only read. The file is
    // not opened here, so a missing scene does not throw from this call.
    World::Get().SetAsyncScene(std::string(name), load);
    return load;
}

const std::string& Scene::Name() {
    return World::Get().SceneName();
}

int Scene::ObjectCount() {
    const auto& objects = World::Get().AllObjects();
    // A list of ten references of which three are empty counts as 7.
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](const Ref<Object>& o) { return bool(o); }));
}

int Scene::ComponentCount() {
    const auto& components = World::Get().AllComponents();
    return static_cast<int>(
        std::count_if(components.begin(), components.end(), [](const Ref<Component>& c) { return bool(c); }));
}

const std::vector<std::unique_ptr<Object>>& Scene::Roots() {
    return World::Get().Roots();
}

Ref<Object> Scene::FindWithTag(std::string_view tag) {
    for (const auto& object : World::Get().AllObjects()) {
        if (object && object->Tag() == tag) return object;
    }
    return {};
}

std::vector<Ref<Object>> Scene::FindAllWithTag(std::string_view tag) {
    std::vector<Ref<Object>> found;
    for (const auto& object : World::Get().AllObjects()) {
        if (object && object->Tag() == tag) found.push_back(object);
    }
    return found;
}

// A plain function pointer keeps the walk out of the header: FindComponent<T> passes a lambda
// without captures that does the dynamic_cast.
Ref<Component> Scene::FindComponentIf(bool (*matches)(Component&)) {
    for (const auto& component : World::Get().AllComponents()) {
        if (Component* found = component.Get(); found && matches(*found)) return component;
    }
    return {};
}

Event<>& Scene::Changed() {
    return World::Get().Changed();
}

Event<>& Scene::Quitting() {
    return World::Get().Quitting();
}
