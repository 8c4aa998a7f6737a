/*
 * Turns a sprite into a textured quad and queues it for drawing. The setters only mark the quad
 * stale, and Submit rebuilds it once before it is next drawn, however many changes came in
 * between. WorldBounds works from the size alone, so it needs no up-to-date quad.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Texture.h"

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
    schema.Include<Renderer>();
    schema.Field("sprite", &SpriteRenderer::sprite_);
    schema.Field("color", &SpriteRenderer::color_);
    schema.Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit_);
    schema.Field("size", &SpriteRenderer::size_);
    schema.Field("flipX", &SpriteRenderer::flipX_);
    schema.Field("flipY", &SpriteRenderer::flipY_);
}

SpriteRenderer::~SpriteRenderer() = default;

std::shared_ptr<Material> SpriteRenderer::DefaultMaterial() const {
    return Assets::LoadNow<Material>("Engine/Sprite");
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    stale_ = true;
}

void SpriteRenderer::SetColor(Color color) {
    color_ = color;
    stale_ = true;
}

void SpriteRenderer::SetSize(Vector2 size) {
    size_ = size;
    stale_ = true;
}

Vector2 SpriteRenderer::WorldSize() const {
    if (size_) return *size_;
    if (!sprite_) return Vector2(0);
    // 200 by 100 pixels at 100 per unit give 2 by 1 world units. The floor keeps a zero or
    // negative setting from dividing by zero or turning the quad inside out.
    return sprite_->rect.size / std::max(pixelsPerUnit_, 1e-3f);
}

void SpriteRenderer::Rebuild() {
    stale_ = false;
    const Vector2 half = WorldSize() * 0.5f;
    Vector2 uvMin(0), uvMax(1);
    if (sprite_ && sprite_->texture) {
        // Sprite rects count from the texture's bottom left; its rows are stored from the top.
        const Vector2 texture(sprite_->texture->Size());
        // In a texture 100 pixels high, a rect from y 0 to 25 gets v from 0.75 to 1: the lowest
        // quarter lies in the last rows.
        uvMin = {sprite_->rect.min.x / texture.x, 1 - sprite_->rect.Max().y / texture.y};
        uvMax = {sprite_->rect.Max().x / texture.x, 1 - sprite_->rect.min.y / texture.y};
    }
    // Flipping swaps texture coordinates and leaves the corners alone, so winding and bounds stay
    // the same.
    if (flipX_) std::swap(uvMin.x, uvMax.x);
    if (flipY_) std::swap(uvMin.y, uvMax.y);
    const Vector3 normal(0, 0, -1);
    quad_.Set({{{-half.x, -half.y, 0}, normal, color_, {uvMin.x, uvMax.y}},
               {{-half.x, half.y, 0}, normal, color_, {uvMin.x, uvMin.y}},
               {{half.x, half.y, 0}, normal, color_, {uvMax.x, uvMin.y}},
               {{half.x, -half.y, 0}, normal, color_, {uvMax.x, uvMax.y}}},
              {0, 1, 2, 0, 2, 3});
}

Bounds SpriteRenderer::WorldBounds() const {
    const Vector2 half = WorldSize() * 0.5f;
    return Bounds{Vector3(-half, 0), Vector3(half, 0)}.Transformed(Owner().LocalToWorld());
}

void SpriteRenderer::Submit(DrawList& list, const ViewInfo&) {
    // Leaves before the rebuild, so the quad stays stale until there is a texture to show.
    if (!sprite_ || !sprite_->texture) return;
    if (stale_) Rebuild();
    GetMaterial().SetTexture("_MainTex", sprite_->texture);
    list.Add(quad_, Owner().LocalToWorld(), DrawMaterial(), *this);
}
