/*
 * Brings a component in line with its flags, and hands routines and destruction on to the World.
 * SetEnabled flips the flag and calls Refresh, which compares the wanted state with `live_` and
 * makes only the calls that are due, so a further Refresh without a change does nothing.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/Faults.h"
#include "Engine/Core/World.h"

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Component::Destroy() {
    World::Get().QueueDestroy(*this);
}

void Component::StartRoutine(Routine routine) {
    StartRoutine({}, std::move(routine));
}

void Component::StartRoutine(std::string_view name, Routine routine) {
    World::Get().Routines().Start(*this, name, std::move(routine));
}

void Component::RestartRoutine(std::string_view name, Routine routine) {
    // Stops first, since stopping by name afterwards would catch the new routine too.
    StopRoutine(name);
    StartRoutine(name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    World::Get().Routines().Stop(*this, name);
}

void Component::StopAllRoutines() {
    World::Get().Routines().StopAll(*this);
}

void Component::Refresh() {
    if (ended_) return;
    const bool active = owner_->activeInScene_ && !owner_->underConstruction_;
    if (active && !created_) {
        // Set before the call, so that a Refresh from within OnCreate doesn't run it again.
        created_ = true;
        Faults::Contain(this, [this] { OnCreate(); });
        if (ended_) return;
    }
    const bool live = created_ && active && enabled_;
    if (live == live_) return;
    live_ = live;
    if (live) {
        Faults::Contain(this, [this] { OnEnable(); });
        if (!started_) World::Get().QueueFirstFrame(*this);
    } else {
        Faults::Contain(this, [this] { OnDisable(); });
    }
}
