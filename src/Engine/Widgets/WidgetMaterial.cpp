/*
 * Builds widget materials from content by two routes. Load reads a material file and picks single
 * properties out of it, while FromContent reads a record through the schema that Describe fills.
 * Both start from a default material, so whatever content leaves out keeps its default.
 */
#include "Engine/Widgets/WidgetMaterial.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Texture.h"

namespace {

constexpr std::string_view kColourProperty = "_Color";
constexpr std::string_view kTextureProperty = "_MainTex";
constexpr std::string_view kSaturationProperty = "_Saturation";

}  // namespace

void WidgetMaterial::Describe(Schema<WidgetMaterial>& schema) {
    schema.Field("color", &WidgetMaterial::color);
    schema.Field("texture", &WidgetMaterial::texture);
    schema.Field("saturation", &WidgetMaterial::saturation);
}

std::shared_ptr<WidgetMaterial> WidgetMaterial::Load(std::string_view address) {
    const std::optional<ContentNode> node = ContentFiles::ReadJson("materials/" + std::string(address) + ".json");
    // Null means that no file could be read; a file without properties still gives a material,
    // with its defaults.
    if (!node) return nullptr;
    auto material = std::make_shared<WidgetMaterial>();
    const std::optional<ContentNode> properties = node->Find("properties");
    if (!properties) return material;
    // A material file is the renderer's; of its properties a widget takes these three.
    if (const auto colour = properties->Find(kColourProperty)) material->color = FieldSource{*colour}.As<Color>();
    // A texture property that is not a string is passed over, which leaves the texture null.
    if (const auto texture = properties->Find(kTextureProperty); texture && texture->IsString()) {
        material->texture = FieldSource{*texture}.As<std::shared_ptr<Texture>>();
    }
    if (const auto saturation = properties->Find(kSaturationProperty)) material->saturation = saturation->AsFloat();
    return material;
}

std::shared_ptr<WidgetMaterial> WidgetMaterial::FromContent(const FieldSource& source) {
    auto material = std::make_shared<WidgetMaterial>();
    Schema<WidgetMaterial>::Get().ReadRecord(material.get(), source, "WidgetMaterial");
    return material;
}
