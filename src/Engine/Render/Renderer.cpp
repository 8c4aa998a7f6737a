#include "Engine/Render/Renderer.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderWorld.h"

RenderWorld& RenderWorld::Get() {
    return Runtime::Service<RenderWorld>();
}

void Renderer::Describe(Schema<Renderer>& schema) {
    schema.Field("material", &Renderer::material_);
    schema.Field("castShadows", &Renderer::castShadows_);
    schema.Field("receiveShadows", &Renderer::receiveShadows_);
    schema.Field("sortingOrder", &Renderer::sortingOrder_);
}

Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::DefaultMaterial() const {
    return Assets::LoadNow<Material>("Default/Lit");
}

const std::shared_ptr<Material>& Renderer::EnsureMaterial() {
    if (!material_) material_ = DefaultMaterial();
    if (!material_)
        throw ContentError(Owner().Path() + ": the engine's default materials are missing from the content");
    return material_;
}

void Renderer::OnEnable() {
    RenderWorld& world = RenderWorld::Get();
    world.Add(world.renderers, *this);
}

void Renderer::OnDisable() {
    RenderWorld& world = RenderWorld::Get();
    world.Remove(world.renderers, *this);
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
    ownsMaterial_ = false;
}

const Material& Renderer::DrawMaterial() {
    return *EnsureMaterial();
}
