/*
 * Drives the drawing of a frame and offers blits and pictures. In the drawing phase GraphicsState
 * calls DrawNow, which clears the screen target, renders the live cameras by depth and then draws
 * the overlays on top, and the window is presented after that. The overlays and the draw switch
 * live in one runtime service. Drawing and picture calls do nothing useful without an open window,
 * and test for it first.
 */
#include "Engine/Render/Graphics.h"

#include "Engine/Core/Faults.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshShapes.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RenderWorld.h"
#include "Engine/Render/ScreenOverlay.h"
#include "Engine/Render/ScreenTarget.h"
#include "Engine/Render/Shader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace {

class GraphicsState : public FrameSystem {
public:
    bool drawEveryFrame = true;
    // Borrowed pointers: an overlay must be removed before it is destroyed.
    std::vector<ScreenOverlay*> overlays;

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::drawing || !drawEveryFrame || !Window::IsOpen()) return;
        // DrawNow doesn't present, so a caller that draws by hand leaves the window's shown
        // picture to others.
        Graphics::DrawNow();
        Window::Present();
    }
};

GraphicsState& State() {
    return Runtime::Service<GraphicsState>();
}

void RenderCameras() {
    // A copy, so cameras that come or go during a render don't disturb the loop; one that has died
    // since is skipped below.
    std::vector<Ref<Camera>> cameras = RenderWorld::Get().cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        // An empty reference sorts as depth 0. Cameras of equal depth keep their order in the
        // list.
        return (a ? a->Depth() : 0) < (b ? b->Depth() : 0);
    });
    for (const Ref<Camera>& camera : cameras) {
        if (Camera* live = camera.Get(); live && live->IsLive()) live->Render();
    }
}

void DrawOverlays() {
    std::vector<ScreenOverlay*> overlays = State().overlays;
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](ScreenOverlay* a, ScreenOverlay* b) { return a->OverlayOrder() < b->OverlayOrder(); });
    for (ScreenOverlay* overlay : overlays) {
        // An overlay may remove another one while it draws.
        const auto& current = State().overlays;
        if (std::find(current.begin(), current.end(), overlay) == current.end()) continue;
        // Target and state are set again for each overlay, as the one before may have changed
        // them.
        ScreenTarget::Bind();
        const Vector2Int size = Screen::Size();
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Faults::Contain(nullptr, [&] { overlay->DrawOverlay(); });
    }
}

const Mesh& FullQuad() {
    // Clip space is 2 wide, from -1 to 1, and DrawFull's identity matrices pass the quad's corners
    // straight to it. Built at the first call and kept from then on.
    static const Mesh quad = MeshShapes::Make(ShapeKind::quad, Vector3(2, 2, 0), Color{});
    return quad;
}

void DrawFull(RenderTexture* target, const Material& material) {
    if (target) {
        target->Bind();
    } else {
        ScreenTarget::Bind();
        const Vector2Int size = Screen::Size();
        glViewport(0, 0, size.x, size.y);
    }
    glDisable(GL_SCISSOR_TEST);
    if (material.Bind() < 0) return;
    // Comes after Bind, so whatever depth and cull state the material leaves, the quad is neither
    // hidden nor culled.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const Shader& shader = *material.GetShader();
    const Matrix4 identity(1);
    glUniformMatrix4fv(shader.Location(Builtin::model), 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix4fv(shader.Location(Builtin::viewProj), 1, GL_FALSE, glm::value_ptr(identity));
    FullQuad().Draw();
    // The material may have turned depth writes off, and a later depth clear would then do
    // nothing.
    glDepthMask(GL_TRUE);
}

/// Rows from the top, four bytes a pixel.
bool SavePicture(std::vector<uint8_t> pixels, Vector2Int size, const std::string& pngPath) {
    // The surface uses the vector's memory without copying it, so `pixels` must live until the
    // surface is freed. A row of 640 pixels takes 2560 bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!saved) Log::Warning("No picture {}: {}", pngPath, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return saved;
}

}  // namespace

namespace Graphics {

void SetDrawEveryFrame(bool draw) {
    State().drawEveryFrame = draw;
}

bool DrawsEveryFrame() {
    return State().drawEveryFrame;
}

void DrawNow() {
    if (!Window::IsOpen()) return;
    DrawStats::BeginFrame();
    ScreenTarget::Bind();
    // glClear obeys the scissor and the depth mask, so both are opened first. The black shows
    // wherever no camera's rect reaches.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderCameras();
    DrawOverlays();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawStats::EndFrame();
}

void Finish() {
    if (Window::IsOpen()) glFinish();
}

bool Capture(const std::string& pngPath) {
    if (!Window::IsOpen()) {
        Log::Warning("No picture {}: there is no window", pngPath);
        return false;
    }
    return SavePicture(CapturePixels(), Screen::WindowSize(), pngPath);
}

bool Save(const RenderTexture& texture, const std::string& pngPath) {
    if (!Window::IsOpen() || texture.GetFormat() == RenderTexture::Format::depth) {
        // One of the two conditions failed, so an open window means the depth format was the
        // reason.
        Log::Warning("No picture {}: {}", pngPath,
                     Window::IsOpen() ? "a depth texture has none" : "there is no window");
        return false;
    }
    return SavePicture(texture.ReadPixels(), texture.Size(), pngPath);
}

std::vector<uint8_t> CapturePixels() {
    if (!Window::IsOpen()) return {};
    return ScreenTarget::ReadWindowPicture(Screen::WindowSize());
}

void Blit(std::shared_ptr<RenderTexture> source, RenderTexture* target, Material& material) {
    if (!Window::IsOpen()) return;
    // A null source keeps the texture the material already has. A given one stays set on the
    // material after the blit.
    if (source) material.SetTexture("_MainTex", std::move(source));
    DrawFull(target, material);
}

void Blit(std::shared_ptr<Texture> source, RenderTexture* target, Material& material) {
    if (!Window::IsOpen()) return;
    if (source) material.SetTexture("_MainTex", std::move(source));
    DrawFull(target, material);
}

}  // namespace Graphics

namespace ScreenOverlays {

void Add(ScreenOverlay* overlay) {
    auto& overlays = State().overlays;
    // Adding an overlay twice keeps one entry, so it is drawn once a frame.
    if (std::find(overlays.begin(), overlays.end(), overlay) == overlays.end()) overlays.push_back(overlay);
}

void Remove(ScreenOverlay* overlay) {
    // An overlay may be destroyed after the runtime has gone or when no state was ever made;
    // removal then has nothing to do.
    if (!Runtime::Exists()) return;
    if (GraphicsState* state = Runtime::FindService<GraphicsState>()) std::erase(state->overlays, overlay);
}

}  // namespace ScreenOverlays
