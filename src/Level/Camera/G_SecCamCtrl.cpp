/*
 * Hooks two handlers onto the camera of its own object at creation, which set the sky light's
 * intensity around each render; without a camera nothing is hooked.
 */
#include "Level/Camera/G_SecCamCtrl.h"

#include "Engine/Core/Schema.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"

namespace {

constexpr float kDuringRender = 1.2f;
constexpr float kAfterRender = 1.45f;

}  // namespace

void G_SecCamCtrl::Describe(Schema<G_SecCamCtrl>& schema) {
    schema.Field("SkyLight", &G_SecCamCtrl::SkyLight);
}

void G_SecCamCtrl::OnCreate() {
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera) return;
    camera->BeforeRender().Add({this, [this] {
                                    // SkyLight is tested at each render, so it may be empty when
                                    // the handlers are added.
                                    if (SkyLight) SkyLight->SetIntensity(kDuringRender);
                                }});
    camera->AfterRender().Add({this, [this] {
                                   if (SkyLight) SkyLight->SetIntensity(kAfterRender);
                               }});
}
