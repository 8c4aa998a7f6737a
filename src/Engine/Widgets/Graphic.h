#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Widgets/Affine2.h"
#include "Engine/Widgets/WidgetMesh.h"

template <class T>
class Schema;
struct WidgetMaterial;

/// What draws itself into its rect on a canvas, and may be hit by a pointer.
class Graphic : public Component {
public:
    /// color, raycastTarget, material.
    static void Describe(Schema<Graphic>& schema);

    Color color;
    /// Whether pointers stop at it; one that is not is drawn but can't be touched.
    bool raycastTarget = true;
    std::shared_ptr<WidgetMaterial> material;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// The colour that a control lays over it, by its state.
    void SetTint(Color value) { tint_ = value; }
    Color Tint() const { return tint_; }

    /// Adds its triangles. `toScreen` places `rect`, its own rect; `scale` is screen pixels per canvas unit.
    virtual void Fill(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect, float scale) = 0;

protected:
    /// The colour, tint and material over a texture.
    WidgetMesh::Look LookOver(std::shared_ptr<Texture> texture) const { return LookOver(std::move(texture), color); }
    /// The same with another colour in place of its own.
    WidgetMesh::Look LookOver(std::shared_ptr<Texture> texture, Color base) const;

private:
    Color tint_;
};
