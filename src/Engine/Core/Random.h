#pragma once

#include "Engine/Core/RandomSource.h"

/// The runtime's random source, which decides a battle. What is only seen or heard keeps a RandomSource of its own,
/// so that a battle goes the same way with and without drawing.
namespace Random {

RandomSource& Source();

/// From `low` up to but not including `high`; `low` when that range is empty.
inline int Range(int low, int high) {
    return Source().Range(low, high);
}
inline float Range(float low, float high) {
    return Source().Range(low, high);
}
inline float Value() {
    return Source().Value();
}
inline Vector2 InsideUnitCircle() {
    return Source().InsideUnitCircle();
}
inline Vector3 OnUnitSphere() {
    return Source().OnUnitSphere();
}

}  // namespace Random
