/*
 * Keeps the scene's objects and components and calls their hooks. A component waits in a queue for
 * its first-frame call, which then enters it into the sorted lists of the frame and late calls it
 * wants. Destruction is only queued when asked for; EndFrame and DestroyAll carry it out in rounds
 * that run the end hooks before they free anything. A requested scene waits in pending_ and
 * replaces the old one after that.
 */
#include "Engine/Core/World.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Blueprint.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

/// Hands the pages that the allocator holds free back to the system. A battle frees a hundred megabytes or so when it
/// ends, and much of that lies in holes between what lives on (the hub, the services kept across scenes, the driver's
/// caches), which the allocator keeps for itself unless asked: without this the resident memory grows by a few
/// megabytes with each battle while what is in use stays the same. Costs up to about 12 ms on leaving a battle, less
/// for a small scene.
void GiveBackFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

World::World() = default;

World::~World() = default;

World& World::Get() {
    return *Runtime::Current().world_;
}

void World::Register(Object& object) {
    // Objects and components draw their serials from one counter that starts at 1, so a higher
    // serial means created later, and 0 is left to stand for a dead reference in a sort.
    object.serial_ = ++nextSerial_;
    objects_.emplace_back(&object);
}

void World::Register(Component& component) {
    component.serial_ = ++nextSerial_;
    components_.emplace_back(&component);
}

void World::QueueFirstFrame(Component& component) {
    // The flag keeps a component in the queue once, however often it is enabled and disabled
    // before its turn.
    if (component.queued_) return;
    component.queued_ = true;
    firstFrame_.emplace_back(&component);
}

void World::QueueDestroy(Object& object) {
    doomedObjects_.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    doomedComponents_.emplace_back(&component);
}

void World::InsertSorted(std::vector<Ref<Component>>& list, Component& component) {
    // The new entry goes before the first one with a higher serial: with 2, 5 and 9 in the list, 7
    // goes before 9. Calls so keep to creation order even when an older component starts late.
    const auto later =
        std::upper_bound(list.begin(), list.end(), component.serial_, [](uint64_t serial, const auto& ref) {
            const Component* other = ref.Get();
            return !other || serial < other->serial_;
        });
    list.insert(later, Ref<Component>(&component));
}

void World::RunFirstFrameCalls() {
    // The queue is taken whole, so components that become live during these calls land in a fresh
    // one and wait for the next run.
    auto waiting = std::exchange(firstFrame_, {});
    std::sort(waiting.begin(), waiting.end(),
              [](const auto& a, const auto& b) { return (a ? a->serial_ : 0) < (b ? b->serial_ : 0); });
    for (const auto& ref : waiting) {
        Component* component = ref.Get();
        if (!component || component->ended_) continue;
        // Cleared before the check for live_, so that a component passed over while disabled can
        // be queued again.
        component->queued_ = false;
        // One disabled before its first frame waits until it is enabled again.
        if (!component->live_ || component->started_) continue;
        component->started_ = true;
        Faults::Contain(component, [component] { component->OnFirstFrame(); });
        if (component->ended_) continue;
        if (component->wantsFrames_) InsertSorted(frameCalls_, *component);
        if (component->wantsLateFrames_) InsertSorted(lateCalls_, *component);
    }
}

// Entries that are finished are emptied in place and erased after the walk, so indices hold during
// it. A disabled component is skipped but keeps its place, and is called again once it is live;
// one that no longer wants the calls is dropped.
template <class Call>
void World::RunCalls(std::vector<Ref<Component>>& list, bool Component::*wants, Call call) {
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i].Get();
        if (component && !component->ended_ && component->live_) {
            Faults::Contain(component, [&] { call(*component); });
        }
        // The call may have destroyed it for good; a Ref that has gone dead is simply dropped.
        component = list[i].Get();
        if (!component || component->ended_ || !(component->*wants)) {
            list[i] = {};
            dropped = true;
        }
    }
    if (dropped) std::erase_if(list, [](const auto& ref) { return !ref; });
}

void World::RunFrameCalls() {
    RunCalls(frameCalls_, &Component::wantsFrames_, [](Component& component) { component.OnFrame(); });
}

void World::RunLateCalls() {
    RunCalls(lateCalls_, &Component::wantsLateFrames_, [](Component& component) { component.OnLateFrame(); });
}

// ended_ is set before any hook runs, so a component reached twice, say by itself and through its
// object's tree, is ended once. OnDisable is for a live component and OnDestroy for a created one;
// its routines stop last.
void World::EndComponent(Component& component) {
    if (component.ended_) return;
    component.ended_ = true;
    if (component.live_) {
        component.live_ = false;
        Faults::Contain(&component, [&] { component.OnDisable(); });
    }
    if (component.created_) Faults::Contain(&component, [&] { component.OnDestroy(); });
    World::Get().routines_.StopAll(component);
}

void World::EndTree(Object& object) {
    // Walks copies made of Refs, because the hooks may change the lists of components and
    // children. Whatever is gone by its turn reads as null and is skipped.
    std::vector<Ref<Component>> components;
    for (const auto& component : object.components_) components.emplace_back(component.get());
    for (const auto& component : components) {
        if (component) EndComponent(*component);
    }
    std::vector<Ref<Object>> children;
    for (const auto& child : object.children_) children.emplace_back(child.get());
    for (const auto& child : children) {
        if (child) EndTree(*child);
    }
}

void World::DestroyQueued() {
    bool any = false;
    // Hooks may queue more destruction. It lands in the lists just emptied and is taken in the
    // next round, until a round adds nothing.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        any = true;
        const auto components = std::exchange(doomedComponents_, {});
        const auto objects = std::exchange(doomedObjects_, {});
        // Every OnDestroy of a round comes before anything of it is freed, so all of it can still be reached.
        for (const auto& component : components) {
            if (component) EndComponent(*component);
        }
        for (const auto& object : objects) {
            if (object) EndTree(*object);
        }
        for (const auto& ref : components) {
            if (Component* component = ref.Get()) {
                std::erase_if(component->owner_->components_, [&](const auto& c) { return c.get() == component; });
            }
        }
        // An object that was queued twice or lay under another doomed one may be gone by its turn,
        // hence the test.
        for (const auto& object : objects) {
            if (object) object->Detach();
        }
    }
    if (any) {
        std::erase_if(objects_, [](const auto& ref) { return !ref; });
        std::erase_if(components_, [](const auto& ref) { return !ref; });
    }
}

void World::EndFrame() {
    DestroyQueued();
    // An asynchronous load asked for in frame 10 has readAfterFrame 11, so its file is read at the
    // end of frame 11 at the earliest and the scene changes in the same call. If the read fails,
    // ready stays false and the request is dropped, which leaves the present scene running.
    if (pending_ && !pending_->ready && Runtime::Current().Frame() >= pending_->readAfterFrame) {
        Faults::Contain(nullptr, [&] {
            auto file = ReadSceneFile(pending_->name);
            pending_->roots = std::move(file);
            pending_->ready = true;
        });
        if (!pending_->ready) pending_.reset();
    }
    if (pending_ && pending_->ready) ChangeScene();
}

void World::ChangeScene() {
    // Moved out first, so that a load asked for by a hook below becomes a new request for a later
    // frame.
    const auto pending = std::move(pending_);
    for (const auto& root : roots_) {
        if (!root->kept_) doomedObjects_.emplace_back(root.get());
    }
    DestroyQueued();
    // Comes after the old objects are gone, so that they no longer hold assets, and before the
    // free pages are given back.
    Assets::ReleaseUnused();
    GiveBackFreeMemory();
    sceneName_ = pending->name;
    // A failure to build is contained, so the loads are still marked done and listeners still hear
    // of the change.
    Faults::Contain(nullptr, [&] { ObjectBuilder::BuildScene(pending->roots); });
    for (const auto& load : pending->loads) load->done = true;
    changed_.Raise();
}

void World::DestroyAll() {
    for (const auto& root : roots_) doomedObjects_.emplace_back(root.get());
    DestroyQueued();
    firstFrame_.clear();
    frameCalls_.clear();
    lateCalls_.clear();
}

void World::SetPendingScene(std::string name, std::vector<std::shared_ptr<const Blueprint>> roots,
                            std::shared_ptr<SceneLoad> load) {
    // A newer request replaces the one still pending but takes over its loads, so whoever waits on
    // the earlier one is told when the later scene is in place.
    auto loads = pending_ ? std::move(pending_->loads) : std::vector<std::shared_ptr<SceneLoad>>{};
    if (load) loads.push_back(std::move(load));
    pending_ =
        std::make_unique<PendingScene>(PendingScene{std::move(name), std::move(roots), std::move(loads), 0, true});
}

void World::SetAsyncScene(std::string name, std::shared_ptr<SceneLoad> load) {
    auto loads = pending_ ? std::move(pending_->loads) : std::vector<std::shared_ptr<SceneLoad>>{};
    loads.push_back(std::move(load));
    pending_ = std::make_unique<PendingScene>(
        PendingScene{std::move(name), {}, std::move(loads), Runtime::Current().Frame() + 1, false});
}

const std::vector<Ref<Object>>& World::AllObjects() {
    return objects_;
}

const std::vector<Ref<Component>>& World::AllComponents() {
    return components_;
}
