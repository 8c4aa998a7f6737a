// The cost of drawing a frame of the shadow scene at 1280x720 in whatever OpenGL ES the machine has (Mesa's software
// rasteriser on a machine without a GPU): a plain frame, one without shadows, and the game's render path of three
// passes into render textures put together by a full-screen composition. The figure moves every frame, so the
// shadows are drawn anew each frame (and once for all three passes).

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/MeshShapes.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Render/RenderTexture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr Vector2Int kSize{1280, 720};
constexpr float kFrame = 1.0f / 60;

/// A runtime with a window on the shadow scene.
class ShadowScene {
public:
    ShadowScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        AddRenderComponents(components_);
        const std::string share = ContentFiles::ShareFolder();
        RuntimeSettings settings;
        settings.contentRoots = {share + "/test-content", share + "/content"};
        settings.components = &components_;
        runtime_ = std::make_unique<Runtime>(std::move(settings));
        Window::Open({.title = "bench", .size = kSize});
        Graphics::SetDrawEveryFrame(false);
        Scene::Load("render/Shadows");
        runtime_->Step(kFrame);
    }

    /// Moves the figure a little, so that the shadows must be drawn again.
    void Stir() {
        for (const auto& root : Scene::Roots()) {
            if (root->Name() == "Figure") root->SetPosition(root->Position() + Vector3(stir_ = -stir_, 0, 0));
        }
    }

    void SetShadows(Light::Shadows shadows) {
        for (const auto& root : Scene::Roots()) {
            if (auto light = root->GetComponent<Light>()) light->SetShadows(shadows);
        }
    }

private:
    ComponentRegistry components_;
    std::unique_ptr<Runtime> runtime_;
    float stir_ = 0.01f;
};

void DrawFrame() {
    Graphics::DrawNow();
    Graphics::Finish();
}

void DrawFrames(benchmark::State& state, ShadowScene& scene) {
    DrawFrame();  // compiles the shaders and makes the shadow maps
    for (auto _ : state) {
        scene.Stir();
        DrawFrame();
    }
}

void BM_ShadowSceneFrame(benchmark::State& state) {
    ShadowScene scene;
    DrawFrames(state, scene);
}
BENCHMARK(BM_ShadowSceneFrame)->Unit(benchmark::kMillisecond);

void BM_ShadowSceneFrameWithoutShadows(benchmark::State& state) {
    ShadowScene scene;
    scene.SetShadows(Light::Shadows::none);
    DrawFrames(state, scene);
}
BENCHMARK(BM_ShadowSceneFrameWithoutShadows)->Unit(benchmark::kMillisecond);

/// The scene, its lighting and a block map rendered into three textures, then a composition onto the screen.
void BM_ThreePassesAndComposition(benchmark::State& state) {
    ShadowScene scene;
    Camera& camera = *Camera::Main();
    camera.SetEnabled(false);
    const auto sceneTexture = std::make_shared<RenderTexture>(kSize);
    const auto lighting = std::make_shared<RenderTexture>(kSize);
    const auto blockMap = std::make_shared<RenderTexture>(kSize);
    const std::shared_ptr<Material> compose = Material::Create("Unlit");
    compose->SetCull(CullMode::off);
    compose->SetDepthTest(false);
    const auto frame = [&] {
        scene.Stir();
        for (const auto& target : {sceneTexture, lighting, blockMap}) {
            camera.SetTargetTexture(target);
            camera.Render();
        }
        Graphics::Blit(sceneTexture, nullptr, *compose);
        Graphics::Finish();
    };
    frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_ThreePassesAndComposition)->Unit(benchmark::kMillisecond);

/// A field of 2,000 walls that block sight, 200 of them within the moving view light's reach.
void BM_ViewLightAmongManyWalls(benchmark::State& state) {
    ShadowScene scene;
    constexpr int kSide = 45;
    constexpr float kSpacing = 6;
    const auto wall = std::make_shared<const Mesh>(MeshShapes::Make(ShapeKind::box, {1, 2, 3}, Color{}));
    for (int i = 0; i < kSide * kSide; ++i) {
        Ref<Object> object = Object::Create("Wall");
        object->SetPosition({(i % kSide - kSide / 2) * kSpacing, 1, (i / kSide - kSide / 2) * kSpacing + 3});
        Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(wall);
        renderer->SetBlocksSight(true);
    }
    Object* light = nullptr;
    for (const auto& root : Scene::Roots()) {
        if (root->Name() == "ViewLight") light = root.get();
    }
    light->Get<Light>().SetRange(45);
    float step = 0.05f;
    DrawFrame();
    for (auto _ : state) {
        light->SetPosition(light->Position() + Vector3(step = -step, 0, 0));
        DrawFrame();
    }
}
BENCHMARK(BM_ViewLightAmongManyWalls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
