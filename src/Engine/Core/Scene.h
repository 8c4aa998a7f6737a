#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Runtime.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A scene load that is under way.
struct SceneLoad {
    bool done = false;
};

/// The one loaded scene, together with the objects that are kept across scenes. Searches find inactive objects too.
namespace Scene {

/// Reads content/scenes/<name>.json now, throwing a ContentError if it is missing or broken, and replaces the
/// current scene with it at the end of the frame. Of several loads in one frame the last wins.
void Load(std::string_view name);
/// As Load, but reads the file after the next frame has been drawn; an error in it is a fault.
std::shared_ptr<const SceneLoad> LoadAsync(std::string_view name);
/// Empty before the first scene.
const std::string& Name();
/// How many objects and components live, kept ones included: what a watch on memory growth counts.
int ObjectCount();
int ComponentCount();

/// Valid until the tree changes.
const std::vector<std::unique_ptr<Object>>& Roots();
/// The first in creation order; empty when there is none.
Ref<Object> FindWithTag(std::string_view tag);
std::vector<Ref<Object>> FindAllWithTag(std::string_view tag);

/// The first component, in creation order, that `matches`.
Ref<Component> FindComponentIf(bool (*matches)(Component&));
/// Walks every component of the scene: keep the answer rather than asking each frame.
template <class T>
Ref<T> FindComponent() {
    return FindComponentIf([](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }).template As<T>();
}

template <class T>
struct SingletonSlot {
    Ref<T> component;
};

/// The scene's one T; when it has none, a new one on a new object called `objectName`. Cheap after the first call.
/// One that is to outlive its scene calls Object::KeepAcrossScenes in its OnCreate.
template <class T>
T& Singleton(std::string_view objectName) {
    Ref<T>& known = Runtime::Service<SingletonSlot<T>>().component;
    if (!known) known = FindComponent<T>();
    if (!known) known = Object::Create(std::string(objectName))->AddComponent<T>();
    return *known;
}

/// Raised when a new scene has replaced the old one and its components have been created.
Event<>& Changed();
/// Raised when the application quits, before anything is destroyed.
Event<>& Quitting();

}  // namespace Scene
