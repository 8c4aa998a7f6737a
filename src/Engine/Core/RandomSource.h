#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>

/// A small generator that its seed fully determines, on every platform. Not for secrets.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : state_(seed) {}

    /// A seed from the system that differs from run to run.
    static uint64_t FreshSeed();

    uint64_t Next();
    /// From `low` up to but not including `high`; `low` when that range is empty.
    int Range(int low, int high);
    float Range(float low, float high) { return low + (high - low) * Value(); }
    /// From 0 up to but not including 1.
    float Value();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

private:
    uint64_t state_;
};
