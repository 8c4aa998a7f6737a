#pragma once

// Light beams that swing to and fro behind the hub's show character: each child "Point" + i turns about its z axis
// between -angle and +angle, the three a third of a swing apart. Costs a frame call that turns three objects.

#include "Engine/Core/Component.h"

#include <array>

template <class T>
class Schema;

class UIEfx_CharLight : public Component {
public:
    static constexpr int kPointMax = 3;
    static constexpr float kDefaultAngle = 20;

    /// angle.
    static void Describe(Schema<UIEfx_CharLight>& schema);

    /// The z angle of beam i, t seconds after the start.
    float BeamAngle(int i, float t) const;

    float angle = kDefaultAngle;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    float angle2 = 2 * kDefaultAngle;
    std::array<float, kPointMax> list_angle{-kDefaultAngle, 0, kDefaultAngle};
    int pointNum = kPointMax;
    std::array<Ref<Object>, kPointMax> list_point;
    double startTime = 0;
};
