#pragma once

// The base of everything that draws in the world. A renderer draws while it is live (enabled, on an active object),
// for the cameras whose culling mask has its object's layer, when its bounds meet the camera's view.

#include "Engine/Core/Component.h"
#include "Engine/Core/Schema.h"

#include <memory>

class DrawList;
class Material;
class Mesh;
struct ViewInfo;

class Renderer : public Component {
public:
    /// "material" (an address or a material written in place), "castShadows", "receiveShadows", "sortingOrder".
    static void Describe(Schema<Renderer>& schema);
    ~Renderer() override;

    /// The renderer's own copy of its material, made on the first call, so that changes touch no other renderer.
    /// Throws a ContentError when it has none and the engine's default materials are missing.
    Material& GetMaterial();
    /// Null until one is set or the default one is first used.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    /// Shares `material`; null brings back the renderer's default one.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    /// Within a render queue, lower orders draw first.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// In the world; for culling.
    virtual Bounds WorldBounds() const = 0;
    /// Adds what it draws for a view. Called only while it is live.
    virtual void Submit(DrawList& list, const ViewInfo& view) = 0;
    /// The mesh whose outline blocks sight, in the object's space; null for a renderer that doesn't.
    virtual const Mesh* SightOccluder() const { return nullptr; }

protected:
    /// The shader or material that a renderer without one draws with.
    virtual std::shared_ptr<Material> DefaultMaterial() const;
    void OnEnable() override;
    void OnDisable() override;
    /// The material to draw with, the default one when none is set.
    const Material& DrawMaterial();

private:
    /// Throws a ContentError when the default material is missing.
    const std::shared_ptr<Material>& EnsureMaterial();

    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    int sortingOrder_ = 0;
};
