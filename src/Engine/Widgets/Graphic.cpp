/*
 * Lists a graphic's fields for the schema and combines its colour, tint and material into the look
 * its triangles take.
 */
#include "Engine/Widgets/Graphic.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/WidgetMaterial.h"

void Graphic::Describe(Schema<Graphic>& schema) {
    schema.Field("color", &Graphic::color);
    schema.Field("raycastTarget", &Graphic::raycastTarget);
    schema.Field("material", &Graphic::material);
}

WidgetMesh::Look Graphic::LookOver(std::shared_ptr<Texture> texture, Color base) const {
    WidgetMesh::Look look{std::move(texture), base * tint_, 0};
    if (material) {
        look.colour = look.colour * material->color;
        if (material->texture) look.texture = material->texture;
        // Saturation turned round: 0.25 gives grey 0.75, and 1 or more gives none.
        look.grey = 1 - Clamp01(material->saturation);
    }
    return look;
}
