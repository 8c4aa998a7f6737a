#pragma once

#include "Engine/Core/Math.h"

#include <memory>
#include <string_view>

struct FieldSource;
class Texture;
template <class T>
class Schema;

/// How an image's own look is changed: a colour that multiplies it, a texture in place of its sprite's, and how much
/// of its colour is kept. Written in place in content, {"color": ..., "texture": ..., "saturation": 0}, or named by
/// the address of a material file, of whose properties it takes "_Color", "_MainTex" and "_Saturation".
struct WidgetMaterial {
    static void Describe(Schema<WidgetMaterial>& schema);
    static std::shared_ptr<WidgetMaterial> Load(std::string_view address);
    static std::shared_ptr<WidgetMaterial> FromContent(const FieldSource& source);

    Color color;
    std::shared_ptr<Texture> texture;
    /// 1 keeps the colours, 0 leaves only their brightness.
    float saturation = 1;
};
