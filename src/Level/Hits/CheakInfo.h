#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

class G_CharacterState;

/// What a line test met first.
enum class HitType { charT = 0, wall = 1, no = 2 };

/// The result of a line test.
struct CheakInfo {
    HitType type = HitType::no;
    /// Zero when nothing was hit.
    Vector3 point{0};
    /// The fighter hit, for charT only.
    Ref<G_CharacterState> state;
};
