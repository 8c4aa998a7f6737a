/*
 * Checks that picture files become textures and sprites, and that bad input is refused. Content is
 * written under "pictures/" and then loaded by an address without that folder or an extension, so
 * a file has to exist before its load. A missing picture gives a null texture, while an unreadable
 * picture or slice file throws ContentError. The last test makes a texture straight from bytes and
 * checks the bounds of its size and of later writes.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/WidgetTest.h"

class TextureTest : public WidgetTest {};

TEST_F(TextureTest, PicturesLoadFromSvgAndPngBeforeAnyWindowExists) {
    const auto svg = Texture::Load("widgets/Panel");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->Size(), Vector2Int(64, 64));
    EXPECT_EQ(svg->Name(), "widgets/Panel");
    EXPECT_EQ(Texture::Load("widgets/Nothing"), nullptr);

    // A PNG written by hand: one red pixel and one half-transparent blue one.
    const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4, 0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00,
        0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x42, 0x0D, 0x00, 0x0F, 0x7A, 0x03,
        0x7E, 0x77, 0xE9, 0x7F, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed because the bytes contain zeros: a view made from the pointer alone
    // would end at the first one, after eight bytes.
    WriteContent("pictures/widgets/Tiny.png", std::string_view(reinterpret_cast<const char*>(png), sizeof png));
    const auto tiny = Texture::Load("widgets/Tiny");
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->Size(), Vector2Int(2, 1));

    WriteContent("pictures/widgets/Broken.png", "not a picture");
    EXPECT_THROW(Texture::Load("widgets/Broken"), ContentError);
}

TEST_F(TextureTest, ASpriteTakesItsRectAndBorderFromTheSliceFile) {
    const auto panel = Assets::LoadNow<Sprite>("widgets/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->border, Vector4(20, 20, 20, 20));
    EXPECT_EQ(panel->rect.size, Vector2(64, 64));
    // The sprite shares the texture that was loaded by the same address.
    EXPECT_EQ(panel->texture, Assets::LoadNow<Texture>("widgets/Panel"));

    WriteContent("pictures/widgets/Part.slice.json", R"({"rect": [8, 8, 16, 32], "border": [1, 2, 3, 4]})");
    WriteContent("pictures/widgets/Part.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"/>)");
    const auto part = Sprite::Load("widgets/Part");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->rect.min, Vector2(8, 8));
    EXPECT_EQ(part->rect.size, Vector2(16, 32));
    EXPECT_EQ(part->border, Vector4(1, 2, 3, 4));
    // Only the slice file changes here. Its rect has two numbers instead of four, and the throw
    // shows that Sprite::Load read the file again.
    WriteContent("pictures/widgets/Part.slice.json", R"({"rect": [8, 8]})");
    EXPECT_THROW(Sprite::Load("widgets/Part"), ContentError);
}

TEST_F(TextureTest, PixelsMustFitTheSize) {
    // Four bytes a pixel: 4 x 4 takes 64 bytes, so the same buffer is too short for 4 x 5, which
    // takes 80.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 7);
    const auto texture = Texture::FromPixels({4, 4}, pixels, "made");
    EXPECT_EQ(texture->Size(), Vector2Int(4, 4));
    EXPECT_THROW(Texture::FromPixels({4, 5}, pixels), std::invalid_argument);
    const std::vector<uint8_t> block(2 * 2 * 4, 9);
    // A block of 2 x 2 at (2, 2) ends exactly at the edge, 4. From (3, 3) it would reach 5 and
    // must be refused.
    texture->Write({2, 2}, {2, 2}, block);
    EXPECT_THROW(texture->Write({3, 3}, {2, 2}, block), std::invalid_argument);
}
