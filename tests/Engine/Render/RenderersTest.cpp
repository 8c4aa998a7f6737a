/*
 * Renders sprites, text, lights and shadows into a small texture and checks pixels of it. A test
 * sets up its objects, calls Render on the fixture's camera and reads the target, then renders
 * again after a change. World positions map straight to pixels, so the expected colours follow
 * from where things stand.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/Texture.h"
#include "RenderTest.h"

namespace {

class RenderersTest : public RenderTest {
protected:
    // The view is 8 units across 64 pixels, so a point at x lands on column 32 + 8x: x = -2 is
    // column 16 and x = 2 is column 48.
    RenderersTest() { camera = SpawnCamera({0, 0, -10}, 4, target); }

    std::shared_ptr<RenderTexture> target;
    Ref<Object> camera;
};

TEST_F(RenderersTest, SpritesShowTheirRectTinted) {
    // Two pixels: red on the left, green on the right.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    auto texture = Texture::FromPixels({2, 1}, pixels, "pair");
    // Without nearest filtering the two pixels would blend, and the exact colours below would not
    // hold.
    texture->SetFilter(Texture::Filter::nearest);
    SpriteRenderer& sprite = Object::Create("Sprite")->AddComponent<SpriteRenderer>().operator*();
    sprite.SetSprite(Sprite::Whole(texture));
    sprite.SetSize({8, 8});
    camera->Get<Camera>().Render();
    EXPECT_EQ(Pixel(*target, {16, 32}), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, {48, 32}), Vector4(0, 255, 0, 255));

    sprite.SetColor(Color{1, 1, 1, 0.5f});
    camera->Get<Camera>().Render();
    EXPECT_NEAR(Pixel(*target, {16, 32}).x, 128, 2) << "half transparent over black";

    // Only the right half, from the texture's bottom left.
    auto half = std::make_shared<Sprite>(Sprite{texture, Rect{{1, 0}, {1, 1}}, {}});
    sprite.SetSprite(half);
    // Color{} is opaque white, which undoes the half transparent tint.
    sprite.SetColor(Color{});
    camera->Get<Camera>().Render();
    EXPECT_EQ(Pixel(*target, {16, 32}), Vector4(0, 255, 0, 255));

    // A picture blitted straight into a render texture.
    const std::shared_ptr<Material> copy = Material::Create("Unlit");
    copy->SetCull(CullMode::off);
    // The same picture as the first render: the left turning from green back to red shows that the
    // blit replaced what was there.
    Graphics::Blit(texture, target.get(), *copy);
    EXPECT_EQ(Pixel(*target, {16, 32}), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, {48, 32}), Vector4(0, 255, 0, 255));
}

TEST_F(RenderersTest, TextDrawsItsGlyphsAroundItsAnchor) {
    TextMesh& text = Object::Create("Text")->AddComponent<TextMesh>().operator*();
    text.SetText("HH");
    text.SetFontSize(64);
    text.SetCharacterSize(0.05f);
    text.SetColor(Color{1, 1, 1, 1});
    camera->Get<Camera>().Render();
    const std::vector<uint8_t> centred = target->ReadPixels();
    const auto litColumns = [](const std::vector<uint8_t>& picture) {
        // With no lit pixel, first stays above last, and the ASSERT_LT below catches the empty
        // picture.
        int first = 64, last = -1;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Four bytes a pixel; the red one is enough for white on black.
                if (picture[(static_cast<size_t>(y) * 64 + x) * 4] > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return std::pair{first, last};
    };
    const auto [first, last] = litColumns(centred);
    ASSERT_LT(first, last) << "some glyph pixels";
    EXPECT_NEAR((first + last) / 2.0, 32, 3) << "centred";

    text.SetAnchor(TextMesh::Anchor::middleLeft);
    camera->Get<Camera>().Render();
    EXPECT_NEAR(litColumns(target->ReadPixels()).first, 32, 3) << "starting at its object";
}

TEST_F(RenderersTest, LightsReachWhatTheirRangeConeAndMaskAllow) {
    // Black ambient light, so that a spot the lamp doesn't reach reads exactly 0.
    Ambient::SetColor(Color{0, 0, 0, 1});
    // A wall facing the camera, lit from the camera's side.
    Spawn(R"({"name": "Wall", "components": {"MeshRenderer": {"mesh": {"shape": "quad", "size": [8, 8, 0]}}}})");
    // The lamp stands 1 unit in front of the wall at column 16. Column 48 is about 4.1 units away
    // from it, beyond its range of 2.
    Ref<Object> lamp = Spawn(R"({"name": "Lamp", "position": [-2, 0, -1], "components": {"Light": {
        "type": "point", "range": 2, "intensity": 1}}})");
    camera->Get<Camera>().Render();
    EXPECT_GT(Brightness(*target, {16, 32}), 100) << "before the lamp";
    EXPECT_EQ(Brightness(*target, {48, 32}), 0) << "out of its range";

    Light& light = lamp->Get<Light>();
    light.SetCullingMask(LayerBit(3));
    camera->Get<Camera>().Render();
    EXPECT_EQ(Brightness(*target, {16, 32}), 0) << "the wall's layer is not lit";

    light.SetCullingMask(kAllLayers);
    light.SetType(Light::Type::spot);
    light.SetRange(20);
    // The range now covers the whole wall, so the cone alone decides. Column 56 is x = 3, about 31
    // degrees off the axis from 5 units away.
    light.SetSpotAngle(30);
    lamp->SetPosition({0, 0, -5});
    lamp->SetRotation(Quaternion());
    camera->Get<Camera>().Render();
    EXPECT_GT(Brightness(*target, {32, 32}), 100) << "in the cone";
    EXPECT_EQ(Brightness(*target, {56, 32}), 0) << "outside it";

    Ambient::SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    // 0.5 times 3 is 1.5, which is clamped to full brightness, even where the lamp doesn't reach.
    Ambient::SetIntensity(3);
    camera->Get<Camera>().Render();
    EXPECT_EQ(Brightness(*target, {56, 32}), 255) << "ambient light everywhere";
}

TEST_F(RenderersTest, SpotLightsCastShadowMapsOrSightShadows) {
    Ambient::SetColor(Color{0, 0, 0, 1});
    Spawn(R"({"name": "Wall", "components": {"MeshRenderer": {"mesh": {"shape": "quad", "size": [8, 8, 0]}}}})");
    // A box the camera doesn't draw, between the lamp and the wall.
    Spawn(R"({"name": "Box", "layer": 3, "position": [0, 0, -2.5], "components": {"MeshRenderer": {"mesh": "box"}}})");
    Ref<Object> lamp = Spawn(R"({"name": "Lamp", "position": [0, 0, -5], "components": {"Light": {
        "type": "spot", "range": 20, "spotAngle": 60, "shadows": "hard", "sightShadows": false}}})");
    Camera& view = camera->Get<Camera>();
    // The box casts its shadow although this camera's mask leaves it out.
    view.SetCullingMask(LayerBit(0));
    view.Render();
    const float behind = Brightness(*target, {32, 32});
    // Column 50 is x = 2.25, about 24 degrees off the axis: still in the cone, but past the box's
    // edge.
    const float beside = Brightness(*target, {50, 32});
    EXPECT_GT(beside, 100);
    EXPECT_LT(behind, 10) << "in the box's shadow";

    lamp->Get<Light>().SetSightShadows(true);
    view.Render();
    EXPECT_GT(Brightness(*target, {32, 32}), 100) << "the box blocks no sight";
}

}  // namespace
