#pragma once

// What the shadow passes share: a shader that draws flat black or depth, and a note of what each light's shadow
// target was last drawn from, so that a render path's several renders of one frame draw each shadow once.

#include "Engine/Core/Math.h"

#include <cstdint>
#include <unordered_map>

class DrawList;
class Light;
class Shader;

namespace ShadowSupport {

/// Draws positions only, in black.
const Shader& FlatShader();
/// Draws the opaque items of the list with the flat shader.
void DrawPlain(const DrawList& list, const Matrix4& viewProjection);
/// Whether the light's target holds what `key` describes; if not, it will once the caller has drawn it.
bool Holds(const Light& light, uint64_t key);

/// FNV-1a over what a shadow is drawn from.
class Fingerprint {
public:
    /// A pointer counts by its address, not by what it points at.
    template <class T>
    void Add(const T* pointer) {
        Add(reinterpret_cast<uintptr_t>(pointer));
    }
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
    }
    uint64_t Value() const { return hash_; }

private:
    static constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace ShadowSupport
