#include "Engine/Render/Shape.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/MeshRenderer.h"

#include <map>

namespace {

/// Past this many merged meshes the cache starts again: models whose shapes are written with parameters are new nodes
/// for every copy, and would otherwise fill it.
constexpr size_t kMaxMergedMeshes = 4096;

/// A merged mesh, with the content nodes of its shapes, kept alive so that their identities stay unique while the
/// mesh is found by them.
struct MergedMesh {
    std::shared_ptr<const Mesh> mesh;
    std::vector<ContentNode> sources;
};

/// The merged meshes by the content nodes of their shapes. A scene's models are new nodes when it loads again, so at
/// each change of scene the meshes that no renderer holds any more go, or every battle would add its models' meshes.
struct MergedMeshes {
    MergedMeshes() {
        Scene::Changed().Add(Callback<>::Unowned(
            [this] { std::erase_if(meshes, [](const auto& entry) { return entry.second.mesh.use_count() == 1; }); }));
    }
    std::map<std::vector<const void*>, MergedMesh> meshes;
};

}  // namespace

void Shape::Describe(Schema<Shape>& schema) {
    schema.Custom("kind", Read(&Shape::kind_));
    schema.Custom("size", Read(&Shape::size_));
    schema.Custom("color", Read(&Shape::color_));
    schema.Custom("position", Read(&Shape::position_));
    schema.Custom("rotation", Read(&Shape::rotation_));
}

void Shape::OnCreate() {
    if (!merged_) MergeShapes(Owner());
}

void Shape::MergeShapes(Object& limb) {
    const std::vector<Ref<Shape>> all = [&] {
        std::vector<Ref<Shape>> found;
        for (const auto& component : limb.Components()) {
            if (auto* shape = dynamic_cast<Shape*>(component.get())) found.emplace_back(shape);
        }
        return found;
    }();
    std::vector<const void*> key;
    bool cacheable = true;
    for (const Ref<Shape>& shape : all) {
        shape->merged_ = true;
        cacheable = cacheable && !shape->sources_.empty();
        for (const ContentNode& node : shape->sources_) key.push_back(node.Identity());
        key.push_back(nullptr);  // between shapes
    }
    MergedMeshes& cache = Runtime::Service<MergedMeshes>();
    std::shared_ptr<const Mesh> mesh;
    if (cacheable) {
        if (auto found = cache.meshes.find(key); found != cache.meshes.end()) mesh = found->second.mesh;
    }
    if (!mesh) {
        auto merged = std::make_shared<Mesh>();
        for (const Ref<Shape>& shape : all) {
            merged->Append(MeshShapes::Make(shape->kind_, shape->size_, shape->color_), shape->LocalPose());
        }
        mesh = merged;
        if (cacheable) {
            if (cache.meshes.size() >= kMaxMergedMeshes) cache.meshes.clear();
            MergedMesh& entry = cache.meshes[key];
            entry.mesh = mesh;
            for (const Ref<Shape>& shape : all) {
                entry.sources.insert(entry.sources.end(), shape->sources_.begin(), shape->sources_.end());
            }
        }
    }
    Ref<MeshRenderer> renderer;
    for (const Ref<Shape>& shape : all) {
        if (shape->renderer_) renderer = shape->renderer_;
    }
    for (const auto& component : limb.Components()) {
        auto* candidate = dynamic_cast<MeshRenderer*>(component.get());
        if (!renderer && candidate && !candidate->GetMesh()) renderer = candidate;
    }
    if (!renderer) renderer = limb.AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    for (const Ref<Shape>& shape : all) shape->renderer_ = renderer;
}
