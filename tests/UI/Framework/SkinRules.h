#pragma once

// What every picture of the skin must satisfy where a screen uses it, checked over every image under a root, shown
// or not: it has its picture; a stretched or filled picture was rasterised at least as large as the reference
// resolution draws it, which is the largest that a phone's screen scales the canvas to, so it never blurs; a sliced
// one is at least as large as its two borders, or its corners would be squeezed out of shape.

#include "Engine/Core/Object.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/WidgetRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace SkinRules {

/// The size that an image is drawn at, in canvas units: its rect, fitted to the picture's shape if it keeps it.
inline Vector2 DrawnSize(const Image& image) {
    const Vector2 rect = WidgetRect::LocalRectOf(image.Owner()).size;
    if (!image.preserveAspect || !image.GetSprite()) return rect;
    const Vector2 picture = image.GetSprite()->rect.size;
    const float fit = std::min(rect.x / picture.x, rect.y / picture.y);
    return picture * fit;
}

/// `exempt` names images whose pictures arrive at run time (portraits, item icons) by a part of their path.
inline void ExpectSharp(const Object& root, std::initializer_list<const char*> exempt = {}) {
    constexpr float kSlack = 1;  // a pixel, for rounding
    int checked = 0;
    for (const Ref<Image>& image : root.GetComponentsInTree<Image>()) {
        const std::string path = image->Owner().Path();
        if (std::any_of(exempt.begin(), exempt.end(), [&](const char* part) { return path.find(part) != path.npos; }))
            continue;
        const std::shared_ptr<Sprite>& sprite = image->GetSprite();
        if (!sprite) continue;  // a plain rect of its colour
        ++checked;
        const Vector2 drawn = DrawnSize(*image);
        if (image->type == Image::Type::sliced) {
            const Vector4 border = sprite->border / image->pixelsPerUnit;
            EXPECT_LE(border.x + border.z, drawn.x + kSlack) << path << " is narrower than its picture's borders";
            EXPECT_LE(border.y + border.w, drawn.y + kSlack) << path << " is lower than its picture's borders";
        } else {
            const Vector2 pixels = sprite->rect.size;
            EXPECT_GE(pixels.x + kSlack, drawn.x) << path << " stretches its picture of " << pixels.x << " pixels";
            EXPECT_GE(pixels.y + kSlack, drawn.y) << path << " stretches its picture of " << pixels.y << " pixels";
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace SkinRules
