/*
 * Sets up a renderer without a display and reads pixels back for the render tests. The constructor
 * registers the components and opens a window; SpawnCamera then gives a test a camera and the
 * texture it draws into, and Pixel and Brightness read that texture after a render.
 */
#include "RenderTest.h"

#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Render/RenderTexture.h"

#include <cstdlib>

RenderTest::RenderTest() {
    // No display is needed: SDL's offscreen driver gives a context without one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AddRenderComponents(components);
    Window::Open({.title = "render test", .size = {320, 180}});
}

Ref<Object> RenderTest::SpawnCamera(Vector3 position, float size, std::shared_ptr<RenderTexture>& target) {
    Ref<Object> object = Object::Create("Camera");
    object->SetPosition(position);
    // LookAt turns the object from where it stands, so the position has to be set first.
    object->LookAt(Vector3(0));
    Ref<Camera> camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
    camera->SetBackgroundColor(Color{0, 0, 0, 1});
    target = std::make_shared<RenderTexture>(kTargetSize, 24);
    camera->SetTargetTexture(target);
    return object;
}

Vector4 RenderTest::Pixel(const RenderTexture& texture, Vector2Int at) {
    const Color color = texture.ReadPixel(at);
    return Vector4(color.r, color.g, color.b, color.a) * 255.0f;
}

float RenderTest::Brightness(const RenderTexture& texture, Vector2Int at) {
    const Vector4 pixel = Pixel(texture, at);
    return (pixel.x + pixel.y + pixel.z) / 3;
}
