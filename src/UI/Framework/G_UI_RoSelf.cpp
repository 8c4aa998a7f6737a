/*
 * Adds a turn scaled by the frame's time, so the frame rate doesn't change the speed.
 */
#include "UI/Framework/G_UI_RoSelf.h"

#include "Engine/Core/Time.h"

namespace {

constexpr float kDegreesPerSecond = 15;

}  // namespace

void G_UI_RoSelf::OnFrame() {
    Object& self = Owner();
    self.SetLocalRotation(self.LocalRotation() * AngleAxis(kDegreesPerSecond * Time::Delta(), kUp));
}
