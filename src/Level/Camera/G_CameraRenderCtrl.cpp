#include "Level/Camera/G_CameraRenderCtrl.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"

void G_CameraRenderCtrl::Describe(Schema<G_CameraRenderCtrl>& schema) {
    schema.Field("CombineFinal", &G_CameraRenderCtrl::CombineFinal);
    schema.Field("ViewLight", &G_CameraRenderCtrl::ViewLight);
}

G_CameraRenderCtrl::G_CameraRenderCtrl() = default;
G_CameraRenderCtrl::~G_CameraRenderCtrl() = default;

void G_CameraRenderCtrl::OnCreate() {
    if (ViewLight) return;
    if (const Ref<Object> tagged = Scene::FindWithTag("ViewLight")) ViewLight = tagged->GetComponent<Light>();
}
