#pragma once

// Numbers other than the pose that clips may key on a limb, such as a widget's offset or its alpha. The module that
// owns such a number registers it by name, before any clip that keys it is read; the names are a table of the
// program's code, as its component classes are, and are shared by every runtime.

#include <optional>
#include <string_view>

class Object;

struct AnimatedProperty {
    /// The number on `limb` now; none when the limb has nothing of the kind, which a clip then leaves alone.
    std::optional<float> (*get)(Object& limb) = nullptr;
    void (*set)(Object& limb, float value) = nullptr;
};

namespace AnimatedProperties {

/// Keys the property under `name` in clips, next to position, rotation and scale. A second one of a name replaces the
/// first.
void Add(std::string_view name, AnimatedProperty property);
/// Null for a name that nothing registered.
const AnimatedProperty* Find(std::string_view name);

}  // namespace AnimatedProperties
