#pragma once

// Counts the instances of a class that are alive in the process: a member of this type, one per instance, counts
// them. It costs an atomic addition as each is made and as it goes, and nothing in size where the member is marked
// [[no_unique_address]]. Meant for figures that tests and benchmarks watch, such as growth over many battles.

#include <atomic>

template <class Counted>
class LiveCount {
public:
    LiveCount() { ++alive_; }
    LiveCount(const LiveCount&) { ++alive_; }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { --alive_; }

    static int Alive() { return alive_; }

private:
    static inline std::atomic<int> alive_{0};
};
