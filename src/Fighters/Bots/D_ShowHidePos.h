#pragma once

// A developer's view of the bots' cover search: placed on an object, it searches every frame for the hiding points
// that a bot standing there would find against `MarkObj`, and keeps them for the scene editor to draw as circles.
// It has no effect on play.
//
// Costs: one cover search a frame (a sphere sweep and a few rays per obstacle near it) while `MarkObj` lies within
// kMarkReach; nothing otherwise. Where it bites: the points are those of the last frame in which the mark was near.

#include "Engine/Core/Component.h"

#include <vector>

template <class T>
class Schema;

class D_ShowHidePos : public Component {
public:
    /// The search runs while the mark is nearer than this.
    static constexpr float kMarkReach = 20;
    /// Circles are drawn this far above their points.
    static constexpr float kDrawHeight = 0.5f;
    /// The smallest angle step of a circle, in radians.
    static constexpr float kMinTheta = 0.0001f;

    /// "MarkObj", "m_Transform", "m_Radius", "m_Theta", "m_Color".
    static void Describe(Schema<D_ShowHidePos>& schema);

    /// What the editor draws: for each hiding point, a closed circle of `m_Radius` kDrawHeight above it, in steps of
    /// `m_Theta` radians. Moves `m_Transform`, when set, over the points in turn; it rests on the last.
    std::vector<std::vector<Vector3>> DrawCircles();

    std::vector<Vector3> MarkHidePos;
    int CheckPlayerLayer = 0;
    /// A marker moved to each point while drawing, if set.
    Ref<Object> m_Transform;
    float m_Radius = 1;
    float m_Theta = 0.25f;
    Color m_Color{1, 0, 0, 1};
    /// The object to hide from.
    Ref<Object> MarkObj;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
};
