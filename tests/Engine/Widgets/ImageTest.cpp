/*
 * Checks the mesh that Image::Fill builds, judging it by its bounding box, the area of its
 * triangles and a few texture coordinates. The fixture makes one image with a bordered sprite, and
 * each test sets the image's fields and then calls Fill directly, so no canvas or frame is
 * involved. Positions have y pointing up, and rects are written as lower left corner and size.
 */
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/WidgetTest.h"

namespace {

/// The area that a mesh's triangles cover.
float Area(const WidgetMesh& mesh) {
    float area = 0;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    // Written as k + 2 < size because size - 2 would wrap round to a huge number for an empty
    // mesh.
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        const Vector2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // while triangles that overlap are counted twice, so a total equal to the rect's area also
        // speaks against overlaps.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

Rect BoundsOf(const WidgetMesh& mesh) {
    // Starts inside out, so the first vertex replaces both corners. A mesh without vertices keeps
    // these values and gives a negative size.
    Vector2 low(1e9f), high(-1e9f);
    for (const WidgetVertex& v : mesh.Vertices()) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    return {low, high - low};
}

// Twice as wide as high, like the 64 x 32 sprite, so keeping the aspect changes nothing in this
// rect.
const Rect kRect{{0, 0}, {200, 100}};

}  // namespace

class ImageTest : public WidgetTest {
protected:
    ImageTest() {
        const std::vector<uint8_t> pixels(64 * 32 * 4, 255);
        auto sprite = Sprite::Whole(Texture::FromPixels({64, 32}, pixels, "test"));
        // Opposite sides are equal: 10 texture pixels across and 4 up, which the sliced test
        // counts on.
        sprite->border = {10, 4, 10, 4};
        image = Object::Create("Image")->AddComponent<Image>();
        image->sprite = sprite;
    }

    WidgetMesh Filled() {
        WidgetMesh mesh;
        image->Fill(mesh, Affine2{}, kRect, 1);
        return mesh;
    }

    Ref<Image> image;
};

TEST_F(ImageTest, AFilledImageShowsItsShareFromItsOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect covered;
    };
    // Origin 0 is the left or the bottom edge and origin 1 the right or the top. A tenth from the
    // top of a height of 100 is 10 high and so starts at y 90.
    const Case cases[] = {
        {Image::FillMethod::horizontal, 0, 0.25f, {{0, 0}, {50, 100}}},
        {Image::FillMethod::horizontal, 1, 0.25f, {{150, 0}, {50, 100}}},
        {Image::FillMethod::vertical, 0, 0.5f, {{0, 0}, {200, 50}}},
        {Image::FillMethod::vertical, 1, 0.1f, {{0, 90}, {200, 10}}},
    };
    image->type = Image::Type::filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        const WidgetMesh mesh = Filled();
        EXPECT_EQ(BoundsOf(mesh).min, c.covered.min);
        EXPECT_EQ(BoundsOf(mesh).size, c.covered.size);
        // The texture is cut alike, so the picture is not squeezed.
        EXPECT_NEAR(mesh.Vertices()[1].uv.x - mesh.Vertices()[0].uv.x, c.covered.size.x / kRect.size.x, 1e-5f);
    }
    image->SetFillAmount(0);
    // Looks at the indices, since the bounds of an empty mesh mean nothing.
    EXPECT_TRUE(Filled().Indices().empty());
}

TEST_F(ImageTest, ARadialFillCoversItsShareOfTheRect) {
    image->type = Image::Type::filled;
    image->fillMethod = Image::FillMethod::radial;
    for (const float amount : {0.1f, 0.25f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        for (const bool clockwise : {true, false}) {
            image->SetFillAmount(amount);
            image->fillClockwise = clockwise;
            image->fillOrigin = 2;
            // On a square, equal angles sweep equal areas only at the quarters; a square keeps the test exact there.
            WidgetMesh mesh;
            image->Fill(mesh, Affine2{}, Rect{{0, 0}, {100, 100}}, 1);
            // 0.25, 0.5 and 1 are exact in binary, so the remainder is exactly 0 for them; 0.1,
            // 0.3 and 0.8 get only the range checks below.
            if (std::fmod(amount, 0.25f) == 0) {
                EXPECT_NEAR(Area(mesh), 10000 * amount, 0.5f) << amount;
            }
            EXPECT_GT(Area(mesh), 0);
            EXPECT_LE(Area(mesh), 10000.5f);
        }
    }
    // A quarter clockwise from the top covers the upper right quarter.
    image->SetFillAmount(0.25f);
    image->fillClockwise = true;
    WidgetMesh mesh;
    image->Fill(mesh, Affine2{}, Rect{{0, 0}, {100, 100}}, 1);
    EXPECT_NEAR(BoundsOf(mesh).min.x, 50, 1e-3f);
    EXPECT_NEAR(BoundsOf(mesh).min.y, 50, 1e-3f);
    EXPECT_NEAR(BoundsOf(mesh).Max().x, 100, 1e-3f);
}

TEST_F(ImageTest, ASlicedImageKeepsItsBorderAndShrinksItWhenTooSmall) {
    image->type = Image::Type::sliced;
    WidgetMesh mesh = Filled();
    // Nine cells of two triangles each, 54 indices. It asserts because the lines below read
    // vertices by index.
    ASSERT_EQ(mesh.Indices().size(), 9u * 6);
    // The first cell is the lower left corner, as large as the border.
    EXPECT_EQ(mesh.Vertices()[0].position, Vector2(0, 0));
    EXPECT_EQ(mesh.Vertices()[2].position, Vector2(10, 4));
    EXPECT_NEAR(mesh.Vertices()[2].uv.x, 10.0f / 64, 1e-6f);
    EXPECT_NEAR(Area(mesh), 200 * 100, 0.01f);

    mesh.Clear();
    // Two borders of 10 need 20 but the rect is 10 wide, so each shrinks by 10 / 20 to 5. The
    // height of 100 has room for 4 + 4, so that side stays as it is.
    image->Fill(mesh, Affine2{}, Rect{{0, 0}, {10, 100}}, 1);
    EXPECT_EQ(mesh.Vertices()[2].position, Vector2(5, 4));
    EXPECT_NEAR(Area(mesh), 10 * 100, 0.01f);
}

TEST_F(ImageTest, PreservingTheAspectCentresTheSprite) {
    image->preserveAspect = true;
    EXPECT_EQ(BoundsOf(Filled()).min, Vector2(0, 0));
    WidgetMesh mesh;
    image->Fill(mesh, Affine2{}, Rect{{0, 0}, {200, 200}}, 1);
    // The 2:1 sprite becomes 200 x 100 in the square, and the 100 left over is split into 50 below
    // and 50 above.
    EXPECT_EQ(BoundsOf(mesh).min, Vector2(0, 50));
    EXPECT_EQ(BoundsOf(mesh).size, Vector2(200, 100));
}
