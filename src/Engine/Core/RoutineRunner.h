#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;

/// The routines of every component, resumed once a frame in the order in which they were started.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    /// Runs the routine to its first wait now.
    void Start(Component& owner, std::string_view name, Routine routine);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    /// Resumes every routine whose wait is over.
    void Step();

private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        Routine::Handle handle;
        double waitStart = 0;
        int waitFrame = 0;
        bool stopped = false;
        bool running = false;
    };

    /// Resumes one routine; false once it has ended, failed or been stopped.
    bool Resume(Entry& entry);
    bool Ready(const Entry& entry) const;
    static void Free(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    bool stepping_ = false;
};
