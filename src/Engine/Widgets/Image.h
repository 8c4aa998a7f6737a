#pragma once

#include "Engine/Widgets/Graphic.h"

struct Sprite;

/// A sprite in its rect: stretched (simple), nine-sliced by the sprite's border (sliced), or cut to a part of it
/// (filled: from one side across, or radially around the centre). Without a sprite it is a plain rect of its colour.
class Image : public Graphic {
public:
    enum class Type { simple, sliced, filled };
    enum class FillMethod { horizontal, vertical, radial };
    /// horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: where the sweep starts, 0 bottom, 1 right,
    /// 2 top, 3 left.
    using FillOrigin = int;

    /// sprite, type, fillMethod, fillOrigin, fillAmount, fillClockwise, preserveAspect, pixelsPerUnit, and those
    /// of Graphic.
    static void Describe(Schema<Image>& schema);

    std::shared_ptr<Sprite> sprite;
    Type type = Type::simple;
    FillMethod fillMethod = FillMethod::horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Sprite pixels per canvas unit, for the border of a sliced image and for SetNativeSize.
    float pixelsPerUnit = 1;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    /// Gives its rect the sprite's size.
    void SetNativeSize();

    void Fill(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect, float scale) override;

private:
    void FillSimple(WidgetMesh& mesh, const Affine2& toScreen, Rect rect) const;
    void FillSliced(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect) const;
    void FillCut(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect) const;
    void FillRadial(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect) const;
    /// The sprite's part of its texture, from the texture's top left, for a fraction of the sprite from its
    /// lower left.
    Vector2 SpriteUv(Vector2 fraction) const;
};
