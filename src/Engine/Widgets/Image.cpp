/*
 * Turns a sprite and a widget's rect into mesh quads or a fan, built from the current fields on
 * each call of Fill. Fill picks one of four builders by type and fill method. Each builder lays
 * out its shape in the rect's own space, moves it to the screen through toScreen, and asks
 * SpriteUv for the matching part of the texture.
 */
#include "Engine/Widgets/Image.h"

#include "Engine/Core/Schema.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/WidgetRect.h"

namespace {

constexpr int kRadialSteps = 4;  // the corners of the square that the sweep crosses

/// The point where a ray from the centre of the square -1..1 at `radians` leaves it.
Vector2 OnSquare(float radians) {
    const Vector2 direction(std::cos(radians), std::sin(radians));
    // Makes the larger component exactly 1 or -1, which is a side of the square; at 45 degrees
    // both become 1, the corner.
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

void Image::Describe(Schema<Image>& schema) {
    schema.Include<Graphic>();
    schema.Field("sprite", &Image::sprite);
    schema.Field("type", &Image::type);
    schema.Field("fillMethod", &Image::fillMethod);
    schema.Field("fillOrigin", &Image::fillOrigin);
    schema.Field("fillAmount", &Image::fillAmount);
    schema.Field("fillClockwise", &Image::fillClockwise);
    schema.Field("preserveAspect", &Image::preserveAspect);
    schema.Field("pixelsPerUnit", &Image::pixelsPerUnit);
}

void Image::SetNativeSize() {
    const Ref<WidgetRect> rect = GetComponent<WidgetRect>();
    // A 200 by 100 sprite at 2 pixels per unit gives a rect of 100 by 50.
    if (sprite && rect) rect->SetSize(sprite->rect.size / pixelsPerUnit);
}

Vector2 Image::SpriteUv(Vector2 fraction) const {
    if (!sprite || !sprite->texture) return {fraction.x, 1 - fraction.y};
    const Vector2 textureSize(sprite->texture->Size());
    const Vector2 pixel = sprite->rect.min + fraction * sprite->rect.size;
    // Flips y: in a 128 by 64 texture, the top middle of a 32 by 32 sprite at (32, 0) is pixel
    // (48, 32), so uv (0.375, 0.5).
    return {pixel.x / textureSize.x, 1 - pixel.y / textureSize.y};
}

void Image::Fill(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect, float) {
    // FillSliced reads the sprite unchecked, so a sliced image without one must go on to
    // FillSimple.
    if (type == Type::sliced && sprite) {
        FillSliced(mesh, toScreen, rect);
    } else if (type == Type::filled && fillMethod == FillMethod::radial) {
        FillRadial(mesh, toScreen, rect);
    } else if (type == Type::filled) {
        FillCut(mesh, toScreen, rect);
    } else {
        FillSimple(mesh, toScreen, rect);
    }
}

void Image::FillSimple(WidgetMesh& mesh, const Affine2& toScreen, Rect rect) const {
    if (preserveAspect && sprite && sprite->rect.size.x > 0 && sprite->rect.size.y > 0) {
        const float aspect = sprite->rect.size.x / sprite->rect.size.y;
        // A sprite of aspect 2 in a rect of 300 by 100 is limited by the height: 200 by 100,
        // centred with 50 free on either side.
        const Vector2 fitted = rect.size.x / rect.size.y > aspect ? Vector2(rect.size.y * aspect, rect.size.y)
                                                                  : Vector2(rect.size.x, rect.size.x / aspect);
        rect = {rect.Centre() - fitted * 0.5f, fitted};
    }
    mesh.AddQuad(LookOver(sprite ? sprite->texture : nullptr), toScreen.Corners(rect),
                 {SpriteUv({0, 0}), SpriteUv({1, 0}), SpriteUv({1, 1}), SpriteUv({0, 1})});
}

void Image::FillSliced(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect) const {
    const Vector2 spriteSize = glm::max(sprite->rect.size, Vector2(1));
    // Left and bottom, right and top, in canvas units; shrunk alike when the rect is too small for them.
    Vector2 low(sprite->border.x, sprite->border.y), high(sprite->border.z, sprite->border.w);
    low /= pixelsPerUnit;
    high /= pixelsPerUnit;
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = low[axis] + high[axis];
        if (sum > rect.size[axis] && sum > 0) {
            // Both sides take the factor from the sum before shrinking: borders of 30 and 10 in a
            // width of 20 become 15 and 5.
            low[axis] *= rect.size[axis] / sum;
            high[axis] *= rect.size[axis] / sum;
        }
    }
    const float xs[4] = {rect.min.x, rect.min.x + low.x, rect.Max().x - high.x, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + low.y, rect.Max().y - high.y, rect.Max().y};
    // The uvs keep the full border even where the cells were shrunk, so its picture is squeezed,
    // not cropped.
    const float us[4] = {0, sprite->border.x / spriteSize.x, 1 - sprite->border.z / spriteSize.x, 1};
    const float vs[4] = {0, sprite->border.y / spriteSize.y, 1 - sprite->border.w / spriteSize.y, 1};
    const WidgetMesh::Look look = LookOver(sprite->texture);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A zero border, or a middle used up by shrinking, leaves cells without area.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const Rect cell{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            mesh.AddQuad(look, toScreen.Corners(cell),
                         {SpriteUv({us[column], vs[row]}), SpriteUv({us[column + 1], vs[row]}),
                          SpriteUv({us[column + 1], vs[row + 1]}), SpriteUv({us[column], vs[row + 1]})});
        }
    }
}

void Image::FillCut(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect) const {
    const float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    const int axis = fillMethod == FillMethod::horizontal ? 0 : 1;
    Vector2 low(0), high(1);
    if (fillOrigin == 0) {
        high[axis] = amount;
    } else {
        // Any origin but 0 keeps the far end: amount 0.25 in a rect 200 wide leaves 150 to 200,
        // with the sprite's last quarter on it.
        low[axis] = 1 - amount;
    }
    const Rect part{rect.min + low * rect.size, (high - low) * rect.size};
    mesh.AddQuad(LookOver(sprite ? sprite->texture : nullptr), toScreen.Corners(part),
                 {SpriteUv(low), SpriteUv({high.x, low.y}), SpriteUv(high), SpriteUv({low.x, high.y})});
}

void Image::FillRadial(WidgetMesh& mesh, const Affine2& toScreen, const Rect& rect) const {
    const float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    // Angles counter-clockwise from +x; the origin names the side where the sweep starts.
    const float start = (-90.0f + 90.0f * static_cast<float>(fillOrigin)) * kDegToRad;
    const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // The square's corners lie at odd multiples of 45 degrees; each one crossed must be a point of the fan.
    const float quarter = kPi / 2;
    // The first corner at or past the start in the sweep's direction: from -90 degrees, -135
    // clockwise or -45 counter-clockwise.
    const float firstCorner = fillClockwise ? std::floor((start - quarter / 2) / quarter) * quarter + quarter / 2
                                            : std::ceil((start - quarter / 2) / quarter) * quarter + quarter / 2;
    for (int i = 0; i <= kRadialSteps; ++i) {
        const float corner = firstCorner + (fillClockwise ? -1.0f : 1.0f) * quarter * static_cast<float>(i);
        // The share of the sweep at which the corner lies. Half a turn clockwise from -90 crosses
        // -135 (0.25) and -225 (0.75) but not -315 (1.25).
        const float along = (corner - start) / sweep;
        if (along > 0 && along < 1) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    std::vector<Vector2> points{rect.Centre()};
    std::vector<Vector2> uvs{SpriteUv({0.5f, 0.5f})};
    for (const float angle : angles) {
        // Angles are taken on the square and stretched with the rect afterwards, so the corners
        // stay at 45 degrees whatever its proportions.
        const Vector2 fraction = (OnSquare(angle) + 1.0f) * 0.5f;
        points.push_back(toScreen.Apply(rect.min + fraction * rect.size));
        uvs.push_back(SpriteUv(fraction));
    }
    // The centre was stored in the rect's space, unlike the points after it.
    points[0] = toScreen.Apply(points[0]);
    mesh.AddFan(LookOver(sprite ? sprite->texture : nullptr), points, uvs);
}
