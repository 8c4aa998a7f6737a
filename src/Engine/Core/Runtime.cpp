/*
 * Step drives a frame through its phases in a fixed order, with the world's calls and routines
 * between them. Services are added on first use and, if they are frame systems, join the phases;
 * the destructor takes the world down before them, while Current() still works.
 */
#include "Engine/Core/Runtime.h"

#include "Engine/Core/Faults.h"
#include "Engine/Core/World.h"

#include <stdexcept>

Runtime::Runtime(RuntimeSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
    if (current_) throw std::logic_error("a runtime exists already");
    // Set before the world is built, so that code run by its constructor can already call
    // Current().
    current_ = this;
    world_ = std::make_unique<World>();
}

Runtime::~Runtime() {
    world_->DestroyAll();
    world_.reset();
    later_.clear();
    // Services go in the reverse of the order in which they became ready; one may still use an older one meanwhile.
    while (!services_.empty()) {
        OwnedService owned = std::move(services_.back());
        // The service leaves the list and the table before its destructor runs, so a lookup from
        // there finds null.
        services_.pop_back();
        serviceAt_[owned.index] = nullptr;
        std::erase(systems_, owned.system);
        owned.service.reset();
    }
    current_ = nullptr;
}

size_t Runtime::NextServiceIndex() {
    static size_t next = 0;
    return next++;
}

void Runtime::AddService(size_t index, std::shared_ptr<void> service, FrameSystem* system) {
    // Indices are per type and shared by successive runtimes, so a first service with index 5
    // makes six slots, five of them null.
    if (serviceAt_.size() <= index) serviceAt_.resize(index + 1, nullptr);
    serviceAt_[index] = service.get();
    services_.push_back({index, std::move(service), system});
    if (system) systems_.push_back(system);
}

void Runtime::RunPhase(FramePhase phase) {
    // A system that becomes ready during a phase first works in the next one.
    const size_t count = systems_.size();
    for (size_t i = 0; i < count; ++i) Faults::Contain(nullptr, [&] { systems_[i]->OnPhase(phase); });
}

void Runtime::Later(std::function<void()> work) {
    later_.push_back(std::move(work));
}

void Runtime::Step(float seconds) {
    // The clock adds the previous frame's length: steps of 0.25, 0.5 and 1 start at 0, 0.25 and
    // 0.75.
    now_ += delta_;
    delta_ = seconds;
    ++frame_;
    World& world = *world_;
    RunPhase(FramePhase::input);
    RunPhase(FramePhase::pointers);
    RunPhase(FramePhase::completions);
    // The list is swapped out first, so work that calls Later again is queued for the next frame.
    for (auto& work : std::exchange(later_, {})) Faults::Contain(nullptr, work);
    world.RunFirstFrameCalls();
    world.RunFrameCalls();
    world.Routines().Step();
    RunPhase(FramePhase::agents);
    RunPhase(FramePhase::animation);
    world.RunLateCalls();
    RunPhase(FramePhase::layout);
    RunPhase(FramePhase::drawing);
    RunPhase(FramePhase::sound);
    world.EndFrame();
}
