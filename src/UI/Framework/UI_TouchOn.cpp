#include "UI/Framework/UI_TouchOn.h"

#include "Engine/Input/Input.h"
#include "Engine/Widgets/EventSystem.h"

namespace {

bool IsPartOf(const Object* hit, const Object& self) {
    for (; hit; hit = hit->Parent().Get()) {
        if (hit == &self) return true;
    }
    return false;
}

}  // namespace

bool UI_TouchOn::IsOn() const {
    if (!IsLive()) return false;
    const EventSystem& events = EventSystem::Current();
    // The aim stick's finger is seldom the first one, so every finger on the screen is asked, the held mouse too.
    for (const Finger& finger : Input::Fingers()) {
        if (IsPartOf(events.Raycast(finger.position).Get(), Owner())) return true;
    }
    return false;
}
