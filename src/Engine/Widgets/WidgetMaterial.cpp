#include "Engine/Widgets/WidgetMaterial.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Texture.h"

void WidgetMaterial::Describe(Schema<WidgetMaterial>& schema) {
    schema.Field("color", &WidgetMaterial::color);
    schema.Field("texture", &WidgetMaterial::texture);
    schema.Field("saturation", &WidgetMaterial::saturation);
}

std::shared_ptr<WidgetMaterial> WidgetMaterial::Load(std::string_view address) {
    const std::optional<ContentNode> node = ContentFiles::ReadJson("materials/" + std::string(address) + ".json");
    if (!node) return nullptr;
    return FromContent(FieldSource{*node});
}

std::shared_ptr<WidgetMaterial> WidgetMaterial::FromContent(const FieldSource& source) {
    auto material = std::make_shared<WidgetMaterial>();
    Schema<WidgetMaterial>::Get().ReadRecord(material.get(), source, "WidgetMaterial");
    return material;
}
