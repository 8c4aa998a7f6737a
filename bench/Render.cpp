// The cost of drawing a busy town fight at 1280x720 in whatever OpenGL ES the machine has (Mesa's software rasteriser
// on a machine without a GPU): the battle scene staged on Millbrook's main street, ten fighters shooting in view with
// their effects and the item trays round them. A frame of the game's own render path at each quality, against three
// bare passes of the same view (a plain camera into three textures, no lights' extras, no interface) put together by
// one full-screen composition, measured in the same run.
//
// Only the drawing is timed (the frame's drawing and the wait for the GPU); the game steps between two draws
// untimed, so the fight moves. Counters: frame_ms, draw_calls and triangles of one frame, peak_mb (the process's
// peak memory), and, in the same run, vs_bare (a quality's frame over the bare passes') and vs_high (over the high
// quality's). Run them all at once, bare first: `bench_render`.

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/MeshShapes.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Render/RenderTexture.h"
#include "Fighters/G_CharacterState.h"
#include "playtest/Playtest.h"
#include "playtest/Staging.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using Quality = TAVO_Data::Data_Option::Quality;

constexpr Vector2Int kSize{1280, 720};
constexpr uint64_t kSeed = 3;
// The owner and eleven bots: ten fight round the owner in the street, one stands behind a wall.
constexpr int kMatch = 12;
constexpr int kFighters = 10;
constexpr float kFightReach = 7;
constexpr float kWarmSeconds = 1;  // the first shots fly, effects and trays load, shaders compile
constexpr int kWarmFrames = 3;
constexpr int kFrames = 120;  // two seconds of the fight

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// The mean frame of each measured kind in this run, for the ratios.
std::map<std::string, double> measured;

/// The battle, staged: the town fight at one quality.
class TownFight {
public:
    explicit TownFight(Quality quality) {
        Playtest::Options options;
        options.game.scene = "GameField_Battle";
        options.game.seed = kSeed;
        options.game.size = kSize;
        options.game.dataFolder = data_.Path();
        game_.emplace(options);
        Staging::SetQuality(quality);
        Staging::SetMatchSize(kMatch);
        stage_.emplace(*game_);
        ready_ = stage_->InPlane() && stage_->Landed(Staging::Place::street);
        if (!ready_) return;
        const Vector3 street = stage_->Owner().Owner().Position();
        const auto bots = stage_->BotsAround(street, kFighters, kFightReach);
        ready_ = static_cast<int>(bots.size()) == kFighters;
        stage_->StepFighting(kWarmSeconds);
    }

    bool Ready() const { return ready_; }
    /// One frame of the fight, untimed.
    void Step() {
        stage_->Fight();
        game_->Step();
    }

private:
    TempFolder data_;
    std::optional<Playtest> game_;
    std::optional<Staging> stage_;
    bool ready_ = false;
};

/// Three renders of a plain camera at the main camera's pose and mask into textures, then a composition.
class BarePasses {
public:
    BarePasses() {
        const Ref<Object> object = Object::Create("BareCamera");
        camera_ = object->AddComponent<Camera>();
        camera_->SetEnabled(false);
        for (auto& target : targets_) target = std::make_shared<RenderTexture>(kSize);
        compose_ = Material::Create("Unlit");
        compose_->SetCull(CullMode::off);
        compose_->SetDepthTest(false);
    }

    void Draw() {
        const Ref<Camera> main = Camera::Main();
        camera_->Owner().SetPosition(main->Owner().Position());
        camera_->Owner().SetRotation(main->Owner().Rotation());
        camera_->SetOrthographic(main->Orthographic());
        camera_->SetOrthographicSize(main->OrthographicSize());
        camera_->SetClipPlanes(main->NearClipPlane(), main->FarClipPlane());
        camera_->SetCullingMask(main->CullingMask());
        camera_->SetBackgroundColor(main->BackgroundColor());
        for (const auto& target : targets_) {
            camera_->SetTargetTexture(target);
            camera_->Render();
        }
        Graphics::Blit(targets_[0], nullptr, *compose_);
    }

private:
    Ref<Camera> camera_;
    std::array<std::shared_ptr<RenderTexture>, 3> targets_;
    std::shared_ptr<Material> compose_;
};

template <class Draw>
void Measure(benchmark::State& state, TownFight& fight, const std::string& kind, Draw draw) {
    if (!fight.Ready()) return state.SkipWithError("the town fight could not be staged");
    for (int i = 0; i < kWarmFrames; ++i) {
        draw();
        Graphics::Finish();
        fight.Step();
    }
    double total = 0;
    DrawStats::Counts counts;
    for (auto _ : state) {
        const auto start = Clock::now();
        draw();
        Graphics::Finish();
        counts = DrawStats::LastFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        fight.Step();
    }
    const double frameMs = total * 1000 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    measured[kind] = frameMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["draw_calls"] = counts.drawCalls;
    state.counters["triangles"] = static_cast<double>(counts.triangles);
    state.counters["peak_mb"] = PeakMegabytes();
    if (kind != "bare" && measured.contains("bare")) state.counters["vs_bare"] = frameMs / measured["bare"];
    if (kind != "high" && kind != "bare" && measured.contains("high")) {
        state.counters["vs_high"] = frameMs / measured["high"];
    }
}

void BM_TownFightBarePasses(benchmark::State& state) {
    TownFight fight(Quality::high);
    std::optional<BarePasses> bare;
    if (fight.Ready()) bare.emplace();
    // The frame's own drawing is left out: only the three passes and the composition are drawn.
    Measure(state, fight, "bare", [&] {
        DrawStats::BeginFrame();
        bare->Draw();
        DrawStats::EndFrame();
    });
}
BENCHMARK(BM_TownFightBarePasses)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TownFightFrame(benchmark::State& state, Quality quality, const std::string& kind) {
    TownFight fight(quality);
    Measure(state, fight, kind, [] { Graphics::DrawNow(); });
}
BENCHMARK_CAPTURE(BM_TownFightFrame, high, Quality::high, "high")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TownFightFrame, middle, Quality::middle, "middle")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TownFightFrame, low, Quality::low, "low")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The engine alone: the shadow scene of the renderer's tests, whose figure moves every frame, so the shadows are
// drawn anew each frame.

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
