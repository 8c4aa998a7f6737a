#include "Level/Camera/CameraRenderer.h"

#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderTexture.h"

void CameraRenderer::OnCreate() {
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera || !camera->TargetTexture()) return;
    camera->TargetTexture()->SetSize(Screen::Size());
    // Off and on again, so that the camera takes up its texture anew.
    camera->SetEnabled(false);
    camera->SetEnabled(true);
}
