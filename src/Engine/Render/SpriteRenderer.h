#pragma once

// A sprite in the world: a quad in its object's x-y plane, facing -z, tinted by a colour. Its size is the sprite's in
// pixels over "pixelsPerUnit", unless "size" gives it. Draws with its own copy of its material, whose "_MainTex" is the
// sprite's texture.

#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"

#include <memory>
#include <optional>

struct Sprite;

class SpriteRenderer : public Renderer {
public:
    /// The renderer's fields and "sprite", "color", "pixelsPerUnit", "size", "flipX", "flipY".
    static void Describe(Schema<SpriteRenderer>& schema);
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    /// In world units.
    Vector2 WorldSize() const;
    void SetSize(Vector2 size);

    Bounds WorldBounds() const override;
    void Submit(DrawList& list, const ViewInfo& view) override;

private:
    std::shared_ptr<Material> DefaultMaterial() const override;
    void Rebuild();

    std::shared_ptr<Sprite> sprite_;
    Color color_;
    float pixelsPerUnit_ = 100;
    std::optional<Vector2> size_;
    bool flipX_ = false;
    bool flipY_ = false;
    Mesh quad_;
    bool stale_ = true;
};
