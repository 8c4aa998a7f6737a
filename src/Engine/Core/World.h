#pragma once

// The objects of the running scene and the lists that a frame walks. Only the core's own files include this: game
// code reaches it through Object, Component and Scene.

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/RoutineRunner.h"

#include <memory>
#include <string>
#include <vector>

struct Blueprint;
struct SceneLoad;

/// The root objects that content/scenes/<name>.json describes; throws a ContentError when it is missing or broken.
std::vector<std::shared_ptr<const Blueprint>> ReadSceneFile(std::string_view name);

class World {
public:
    World();
    ~World();

    static World& Get();

    /// Every root object, kept ones included, in the order of the tree.
    std::vector<std::unique_ptr<Object>>& Roots() { return roots_; }

    void Register(Object& object);
    void Register(Component& component);
    /// The component has just become live for the first time.
    void QueueFirstFrame(Component& component);
    void QueueDestroy(Object& object);
    void QueueDestroy(Component& component);

    void RunFirstFrameCalls();
    void RunFrameCalls();
    void RunLateCalls();
    RoutineRunner& Routines() { return routines_; }

    /// Destroys what was asked for during the frame, then changes the scene if one was asked for.
    void EndFrame();
    /// Ends and frees every object, kept ones too.
    void DestroyAll();

    /// From Scene::Load and Scene::LoadAsync.
    void SetPendingScene(std::string name, std::vector<std::shared_ptr<const Blueprint>> roots,
                         std::shared_ptr<SceneLoad> load);
    void SetAsyncScene(std::string name, std::shared_ptr<SceneLoad> load);
    const std::string& SceneName() const { return sceneName_; }

    /// Creation order.
    const std::vector<Ref<Object>>& AllObjects();
    const std::vector<Ref<Component>>& AllComponents();

    Event<>& Changed() { return changed_; }
    Event<>& Quitting() { return quitting_; }

private:
    struct PendingScene {
        std::string name;
        std::vector<std::shared_ptr<const Blueprint>> roots;
        std::vector<std::shared_ptr<SceneLoad>> loads;
        int readAfterFrame = 0;  // an asynchronous load reads its file once this frame has been drawn
        bool ready = false;
    };

    /// Calls OnDisable and OnDestroy on every component of the tree, children after parents.
    static void EndTree(Object& object);
    static void EndComponent(Component& component);
    void DestroyQueued();
    void ChangeScene();
    void InsertSorted(std::vector<Ref<Component>>& list, Component& component);
    template <class Call>
    void RunCalls(std::vector<Ref<Component>>& list, bool Component::*wants, Call call);

    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Ref<Object>> objects_;
    std::vector<Ref<Component>> components_;
    std::vector<Ref<Component>> firstFrame_;
    std::vector<Ref<Component>> frameCalls_;
    std::vector<Ref<Component>> lateCalls_;
    std::vector<Ref<Object>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    RoutineRunner routines_;
    uint64_t nextSerial_ = 0;
    std::string sceneName_;
    std::unique_ptr<PendingScene> pending_;
    Event<> changed_;
    Event<> quitting_;
};
