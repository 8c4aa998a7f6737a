#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <string_view>

template <class T>
class Schema;

/// A piece of behaviour on an object, which owns it. Made by Object::AddComponent or from content, where the class
/// lists its fields in `static void Describe(Schema<Class>&)`.
///
/// The constructor knows neither object nor fields: set-up belongs in OnCreate.
class Component : public Referable {
public:
    virtual ~Component();

    Object& Owner() const { return *owner_; }
    std::string_view TypeName() const { return typeName_; }

    template <class T>
    Ref<T> GetComponent() const {
        return owner_->GetComponent<T>();
    }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active with all its ancestors: the time between OnEnable and OnDisable.
    bool IsLive() const { return live_; }

    /// Removes the component from its object at the end of the frame.
    void Destroy();

    /// Runs `routine` to its first wait at once. It goes on while the component is disabled or its object inactive.
    void StartRoutine(Routine routine);
    void StartRoutine(std::string_view name, Routine routine);
    /// Stops the running routines of that name first.
    void RestartRoutine(std::string_view name, Routine routine);
    /// A routine that stops itself runs on to its next wait.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

protected:
    Component() = default;

    /// Once, as soon as the object is active, even if the component is disabled. From content: after all objects of
    /// the scene or template exist and all fields are bound, in file order.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Once, before the first OnFrame or OnLateFrame.
    virtual void OnFirstFrame() {}
    /// Only after OnCreate. Everything that is destroyed along with this component can still be reached.
    virtual void OnDestroy() {}

    /// Asks for OnPoseChanged.
    void WatchPose() { owner_->poseWatched_ = true; }

private:
    friend class Object;
    friend class World;
    friend class RoutineRunner;
    friend class ObjectBuilder;

    // A class that doesn't override these is called once and then taken off the list.
    virtual void OnFrame() { wantsFrames_ = false; }
    virtual void OnLateFrame() { wantsLateFrames_ = false; }
    /// The object's world pose has changed, for the first time since it was last read. Must only take note, and
    /// neither read nor change a pose.
    virtual void OnPoseChanged() {}

    /// Makes the calls that bring the component in line with its own and its object's flags.
    void Refresh();

    Object* owner_ = nullptr;
    std::string_view typeName_;
    uint64_t serial_ = 0;
    int routineCount_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool queued_ = false;  // for its first frame
    bool ended_ = false;
    bool wantsFrames_ = true;
    bool wantsLateFrames_ = true;
};
