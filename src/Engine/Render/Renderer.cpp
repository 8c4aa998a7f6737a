/*
 * Keeps the list of live renderers and resolves the material each one draws with. Enabling a
 * renderer adds it to RenderWorld and disabling removes it, while rendererAt_ maps its id to its
 * place in the list. A material starts out shared and is copied only when GetMaterial is asked for
 * one to change.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderWorld.h"

RenderWorld& RenderWorld::Get() {
    return Runtime::Service<RenderWorld>();
}

void RenderWorld::AddRenderer(Renderer& renderer) {
    const Ref<Renderer> ref(renderer);
    // A renderer already listed keeps its place and isn't added twice.
    if (!rendererAt_.emplace(ref.Id(), renderers.size()).second) return;
    renderers.push_back(ref);
}

void RenderWorld::RemoveRenderer(Renderer& renderer) {
    const auto found = rendererAt_.find(Ref<Renderer>(renderer).Id());
    if (found == rendererAt_.end()) return;
    const size_t at = found->second;
    rendererAt_.erase(found);
    // The last renderer fills the gap and its index is updated: removing place 1 of 4 moves place
    // 3 there.
    if (at + 1 != renderers.size()) {
        renderers[at] = renderers.back();
        rendererAt_[renderers[at].Id()] = at;
    }
    renderers.pop_back();
}

void Renderer::Describe(Schema<Renderer>& schema) {
    schema.Field("material", &Renderer::material_);
    schema.Field("castShadows", &Renderer::castShadows_);
    schema.Field("receiveShadows", &Renderer::receiveShadows_);
    schema.Field("sortingOrder", &Renderer::sortingOrder_);
}

Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::DefaultMaterial() const {
    return Assets::LoadNow<Material>("Engine/Lit");
}

const std::shared_ptr<Material>& Renderer::EnsureMaterial() {
    if (!material_) material_ = DefaultMaterial();
    if (!material_)
        throw ContentError(Owner().Path() + ": the engine's default materials are missing from the content");
    return material_;
}

void Renderer::OnEnable() {
    RenderWorld::Get().AddRenderer(*this);
}

void Renderer::OnDisable() {
    RenderWorld::Get().RemoveRenderer(*this);
}

Material& Renderer::GetMaterial() {
    EnsureMaterial();
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // The new material belongs to others too, so the next GetMaterial has to copy it again.
    ownsMaterial_ = false;
}

const Material& Renderer::DrawMaterial() {
    return *EnsureMaterial();
}
