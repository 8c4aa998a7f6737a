/*
 * Recomputes the alpha of its own object's image each frame from the time since the first frame;
 * without an image it does nothing.
 */
#include "UI/Menu/UIEfx_EggLight.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Time.h"
#include "Engine/Widgets/Image.h"

namespace {

constexpr float kLowAlpha = 0.5f;
constexpr float kSwing = 0.5f;

}  // namespace

float UIEfx_EggLight::Alpha(float t) {
    // 0.75 at 0.25 s, 1 at 0.5 s, back to 0.5 at 1 s.
    return kLowAlpha + PingPong(t, kSwing);
}

void UIEfx_EggLight::OnFirstFrame() {
    img_light = GetComponent<Image>();
    startTime = Time::Now();
}

void UIEfx_EggLight::OnFrame() {
    if (!img_light) return;
    img_light->SetColor({1, 1, 1, Alpha(static_cast<float>(Time::Now() - startTime))});
}
