#pragma once

#include "Engine/Core/RandomSource.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class ComponentRegistry;
class World;

/// The points of a frame at which the engine's systems work, in order.
enum class FramePhase {
    input,
    pointers,
    completions,
    // first-frame calls, frame calls, routines
    agents,
    animation,
    // late calls
    layout,
    drawing,
    sound,
    // destruction, then a scene change
};

/// A service that works every frame, from its first use on.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// Called for every phase; a fault in it is contained.
    virtual void OnPhase(FramePhase phase) = 0;
};

struct RuntimeSettings {
    /// Holds preferences, device id, log, analytics and screenshots.
    std::string dataFolder;
    /// Searched in order for every content file.
    std::vector<std::string> contentRoots;
    uint64_t seed = 0;
    /// The component classes that content may name. Must outlive the runtime.
    const ComponentRegistry* components = nullptr;
};

/// One run of the game: its clock, its random source, its scene and its process-wide services. There is one at a
/// time, used on one thread; destroying it destroys all of these, so the next one starts fresh.
class Runtime {
public:
    explicit Runtime(RuntimeSettings settings);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current() { return *current_; }
    static bool Exists() { return current_ != nullptr; }

    /// The runtime's one T, default-constructed on first use. Services are destroyed after the last object, in the
    /// reverse of the order in which they became ready.
    template <class T>
    static T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto service = std::make_shared<T>();
        FrameSystem* system = nullptr;
        if constexpr (std::is_base_of_v<FrameSystem, T>) system = service.get();
        current_->AddService(ServiceIndex<T>(), service, system);
        return *service;
    }
    /// Null before its first use.
    template <class T>
    static T* FindService() {
        const size_t index = ServiceIndex<T>();
        return index < current_->serviceAt_.size() ? static_cast<T*>(current_->serviceAt_[index]) : nullptr;
    }

    /// Runs one frame that lasts `seconds`.
    void Step(float seconds);

    /// Runs `work` in the completions phase of the next frame.
    void Later(std::function<void()> work);

    const RuntimeSettings& Settings() const { return settings_; }
    RandomSource& Random() { return random_; }
    float Delta() const { return delta_; }
    double Now() const { return now_; }
    int Frame() const { return frame_; }

private:
    friend class World;

    struct OwnedService {
        size_t index;
        std::shared_ptr<void> service;
        FrameSystem* system;
    };

    static size_t NextServiceIndex();
    template <class T>
    static size_t ServiceIndex() {
        static const size_t index = NextServiceIndex();
        return index;
    }
    void AddService(size_t index, std::shared_ptr<void> service, FrameSystem* system);
    void RunPhase(FramePhase phase);

    static inline Runtime* current_ = nullptr;

    RuntimeSettings settings_;
    RandomSource random_;
    float delta_ = 0;
    double now_ = 0;
    int frame_ = 0;
    std::vector<void*> serviceAt_;
    std::vector<OwnedService> services_;
    std::vector<FrameSystem*> systems_;
    std::vector<std::function<void()>> later_;
    std::unique_ptr<World> world_;
};
