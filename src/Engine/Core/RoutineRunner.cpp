/*
 * Start runs a coroutine to its first wait, and Step, once a frame, resumes those whose wait is
 * over. Freeing a routine destroys its coroutine but leaves an entry with an empty handle, which
 * the loops skip and Compact erases after the step, so indices hold while routines start or stop
 * one another.
 */
#include "Engine/Core/RoutineRunner.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Runtime.h"

// A wait of s seconds that began at time t ends in the first later frame that starts at t + s or after; the slack
// absorbs the rounding of frame times that add up to s.
constexpr double kWaitSlack = 1e-6;

RoutineRunner::~RoutineRunner() {
    for (auto& entry : entries_) Free(*entry);
}

void RoutineRunner::Start(Component& owner, std::string_view name, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->owner = &owner;
    entry->name = std::string(name);
    entry->handle = std::exchange(routine.handle_, {});
    ++owner.routineCount_;
    // The entry lives on the heap, so this reference stays valid while the routine starts others
    // and the vector grows.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Resume(started);
}

void RoutineRunner::Stop(const Component& owner, std::string_view name) {
    if (owner.routineCount_ == 0) return;
    for (auto& entry : entries_) {
        if (entry->handle && entry->name == name && entry->owner.Get() == &owner) {
            entry->stopped = true;
            // Destroying a coroutine that is executing is undefined, so one that stops itself is
            // only marked here and Resume frees it once it suspends.
            if (!entry->running) Free(*entry);
        }
    }
}

void RoutineRunner::StopAll(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& entry : entries_) {
        if (entry->handle && entry->owner.Get() == &owner) {
            entry->stopped = true;
            if (!entry->running) Free(*entry);
        }
    }
}

void RoutineRunner::Step() {
    stepping_ = true;
    // Routines started during the step run to their first wait at once and wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.handle) continue;
        if (!entry.owner) {
            Free(entry);
            continue;
        }
        if (Ready(entry)) Resume(entry);
    }
    stepping_ = false;
    Compact();
}

bool RoutineRunner::Ready(const Entry& entry) const {
    const Runtime& runtime = Runtime::Current();
    // A routine that suspended in frame 7 is not resumed before frame 8, even after a wait of 0
    // seconds.
    if (runtime.Frame() <= entry.waitFrame) return false;
    auto& promise = entry.handle.promise();
    if (promise.waitCondition) {
        bool ready = false;
        // A condition that throws leaves `ready` false, so the routine goes on waiting and is
        // asked again next frame.
        Faults::Contain(entry.owner.Get(), [&] { ready = promise.waitCondition(); });
        return ready;
    }
    // A wait of 0.5 begun at 2.0 is over at 2.4999995, since the slack lifts that to 2.5000005.
    return runtime.Now() + kWaitSlack >= entry.waitStart + promise.waitSeconds;
}

bool RoutineRunner::Resume(Entry& entry) {
    auto& promise = entry.handle.promise();
    // The old wait is cleared first; a suspension that sets no new one then ends in the next
    // frame.
    promise.waitCondition = nullptr;
    promise.waitSeconds = 0;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    if (promise.failure) {
        const Component* owner = entry.owner.Get();
        try {
            std::rethrow_exception(std::exchange(promise.failure, nullptr));
        } catch (...) {
            Faults::ReportCaught(owner);
        }
        Free(entry);
        return false;
    }
    if (entry.handle.done() || entry.stopped) {
        Free(entry);
        return false;
    }
    entry.waitStart = Runtime::Current().Now();
    entry.waitFrame = Runtime::Current().Frame();
    return true;
}

void RoutineRunner::Free(Entry& entry) {
    if (!entry.handle) return;
    entry.handle.destroy();
    entry.handle = {};
    // An owner that is already gone has no count left to lower.
    if (Component* owner = entry.owner.Get()) --owner->routineCount_;
}

void RoutineRunner::Compact() {
    if (stepping_) return;
    std::erase_if(entries_, [](const auto& entry) { return !entry->handle; });
}
