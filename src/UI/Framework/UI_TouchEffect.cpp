/*
 * Watches for a primary press each frame, casts a ray from the camera through the pointer and
 * emits particles at a fixed distance along it.
 */
#include "UI/Framework/UI_TouchEffect.h"

#include "Engine/Core/Schema.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"

namespace {

constexpr int kPrimaryButton = 0;
constexpr int kMainBurst = 1;
constexpr int kChildBurst = 10;

}  // namespace

void UI_TouchEffect::Describe(Schema<UI_TouchEffect>& schema) {
    schema.Field("ps_main", &UI_TouchEffect::ps_main);
    schema.Field("ps_child", &UI_TouchEffect::ps_child);
    schema.Field("camera", &UI_TouchEffect::camera);
    schema.Field("far", &UI_TouchEffect::far);
}

void UI_TouchEffect::OnFirstFrame() {
    // Fills in only a camera that content left out; while there is none, OnFrame does nothing.
    if (!camera) camera = Camera::Main();
}

void UI_TouchEffect::OnFrame() {
    if (!Input::ButtonPressed(kPrimaryButton) || !camera) return;
    const Ray ray = camera->ScreenPointToRay(Input::PointerPosition());
    if (ps_main) {
        // Moved before emitting, so the particle starts at the touch.
        ps_main->Owner().SetPosition(ray.At(far));
        ps_main->Emit(kMainBurst);
    }
    if (ps_child) ps_child->Emit(kChildBurst);
}
