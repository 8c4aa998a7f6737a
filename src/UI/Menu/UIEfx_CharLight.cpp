/*
 * Finds up to three beams on the first frame, gives each a starting phase, and from then on sets
 * their rotation from the elapsed time alone, so a slow frame causes no drift.
 */
#include "UI/Menu/UIEfx_CharLight.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kDegreesPerSecond = 30;

}  // namespace

void UIEfx_CharLight::Describe(Schema<UIEfx_CharLight>& schema) {
    schema.Field("angle", &UIEfx_CharLight::angle);
}

void UIEfx_CharLight::OnFirstFrame() {
    // The phases and the width are derived from angle once, here, so angle must have its final
    // value by now.
    angle2 = 2 * angle;
    pointNum = Owner().ChildCount();
    list_angle = {-angle, 0, angle};
    // Only the first three beams have a phase; a layout holds no more.
    for (int i = 0; i < std::min(pointNum, kPointMax); ++i) list_point[i] = Owner().Find("Point" + std::to_string(i));
    startTime = Time::Now();
}

float UIEfx_CharLight::BeamAngle(int i, float t) const {
    // With angle 20 the value runs between 0 and 40 and is shifted down by 20: beam 1 after 1 s
    // has 0 + 30, so it stands at 10 degrees.
    return PingPong(list_angle[i] + t * kDegreesPerSecond, angle2) - angle;
}

void UIEfx_CharLight::OnFrame() {
    const auto t = static_cast<float>(Time::Now() - startTime);
    for (int i = 0; i < kPointMax; ++i) {
        if (list_point[i]) list_point[i]->SetLocalRotation(Euler(0, 0, BeamAngle(i, t)));
    }
}
