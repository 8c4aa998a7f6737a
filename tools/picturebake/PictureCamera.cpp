/*
 * Renders a camera into a target several times larger than the picture, then shrinks the result
 * step by step and writes it as PNG. The constructor builds the chain of targets and aims a
 * disabled camera at the largest one. Save drives the rest: one render, the optional finishing
 * pass at full size, a blit for each smaller target, and a write through a temporary file.
 */
#include "PictureCamera.h"

#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int kDepthBits = 24;

// Shared by the finishing passes, so a fragment shader linked with it has to take its coordinates
// as `in vec2 v_uv`.
constexpr std::string_view kBlitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProj;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);
}
)";

/// A blit writes every texel as it is: no blending, depth or culling.
void MakeOpaqueBlit(Material& material) {
    material.SetBlend(BlendMode::none);
    material.SetDepthTest(false);
    material.SetDepthWrite(false);
    material.SetCull(CullMode::off);
}

}  // namespace

PictureCamera::PictureCamera(Vector2Int size, int supersample, Color background)
    : object_(Object::Create("PictureCamera")), copy_(Material::Create("Unlit")) {
    // A size of 256 with a supersample of 4 gives targets of 1024, 512 and 256. Only the first
    // gets a depth buffer, because scene geometry is drawn there and the rest just receive blits.
    // `supersample` has to be at least 1, as the camera needs a first target.
    for (int scale = supersample; scale >= 1; scale /= 2) {
        chain_.push_back(std::make_shared<RenderTexture>(size * scale, chain_.empty() ? kDepthBits : 0));
    }
    Ref<Camera> camera = object_->AddComponent<Camera>();
    camera->SetEnabled(false);  // renders only when asked
    camera->SetClearFlags(Camera::ClearFlags::color);
    camera->SetBackgroundColor(background);
    camera->SetTargetTexture(chain_.front());
    MakeOpaqueBlit(*copy_);
}

PictureCamera::~PictureCamera() {
    if (object_) object_->Destroy();
}

Camera& PictureCamera::View() {
    return object_->Get<Camera>();
}

std::shared_ptr<Material> PictureCamera::FinishPass(const std::string& name, std::string_view fragment) {
    std::shared_ptr<Material> pass = Material::Create("Unlit");
    pass->SetShader(Shader::FromSource(name, std::string(kBlitVertex), std::string(fragment)));
    MakeOpaqueBlit(*pass);
    return pass;
}

void PictureCamera::SetFinish(std::shared_ptr<Material> pass) {
    finish_ = std::move(pass);
    // The pass runs before any halving, so a texel is measured on the large render, not on the
    // saved picture. `pass` must not be null.
    const Vector2 texel = 1.0f / Vector2(chain_.front()->Size());
    finish_->SetVector("_TexelSize", Vector4(texel, 0, 0));
}

void PictureCamera::Save(const std::string& pngPath) {
    View().Render();
    std::shared_ptr<RenderTexture> picture = chain_.front();
    if (finish_) {
        // The pass reads the render while it draws, so it needs a second texture to write to;
        // equal size keeps "_TexelSize" true.
        auto finished = std::make_shared<RenderTexture>(picture->Size(), 0);
        Graphics::Blit(picture, finished.get(), *finish_);
        picture = std::move(finished);
    }
    // Halving with one bilinear tap at the corner of four texels averages all four.
    for (size_t step = 1; step < chain_.size(); ++step) {
        Graphics::Blit(picture, chain_[step].get(), *copy_);
        picture = chain_[step];
    }
    const fs::path target(pngPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // "7.png" is written as "7.partial.png" in the same folder, so the rename doesn't cross file
    // systems. A failed write throws before the rename and leaves the earlier picture in place.
    const fs::path partial = target.parent_path() / (target.stem().string() + ".partial.png");
    if (!Graphics::Save(*picture, partial.string())) throw std::runtime_error("can't write " + pngPath);
    fs::rename(partial, target);
}
