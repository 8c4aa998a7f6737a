// The island's ground seen as the battle camera sees it: pieces laid one over another show clean edges. A piece's rim
// is thinner than a pixel there, and lit as a wall turned from the sun it would leave a dotted dark line along every
// edge that faces the camera.

#include "App/Components.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderTexture.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The battle camera's view and sun, at half the screen's size and half the view's height: the same units a pixel.
constexpr Vector2Int kScreen{640, 360};
constexpr float kViewHalfHeight = 6.75f;
constexpr float kTintRadius = 15;
// The grass and the tint over it, at the heights and thicknesses of the island's layers.
constexpr std::string_view kGround = R"({"name": "Ground", "children": [
  {"name": "Ambient", "components": {"AmbientLight": {"color": "#7A8496", "intensity": 0.85}}},
  {"name": "Sun", "rotation": [55, -35, 0],
   "components": {"Light": {"type": "directional", "color": "#FFF3DC", "intensity": 0.72}}},
  {"name": "Grass", "layer": 11, "position": [0, -0.26, 0], "components": {"MeshRenderer": {
    "mesh": {"shape": "cylinder", "size": [120, 0.2, 120], "color": "#80B956"}, "material": "Level/Ground"}}},
  {"name": "Tint", "layer": 11, "position": [0, -0.11, 0], "rotation": [0, 10, 0], "components": {"MeshRenderer": {
    "mesh": {"shape": "cylinder", "size": [30, 0.02, 30], "color": "#9DAF86"}, "material": "Level/Ground"}}}
]})";

class GroundLookTest : public EngineTest {
protected:
    GroundLookTest() {
        components = GameComponents();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Open({.title = "ground", .size = {64, 64}});
    }
    ~GroundLookTest() override { Window::Close(); }

    /// The picture of the ground round `target`, from the battle camera's angle, as bytes from the bottom row up.
    std::vector<uint8_t> Look(Vector3 target) {
        Ref<Object> object = Object::Create("Camera");
        object->SetRotation(Euler(60, 0, 0));
        object->SetPosition(target - object->Rotation() * Vector3(0, 0, 40));
        Camera& camera = *object->AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(kViewHalfHeight);
        camera.SetClipPlanes(1, 300);
        camera.SetBackgroundColor(Color{0, 0, 0, 1});
        const auto picture = std::make_shared<RenderTexture>(kScreen, 24);
        camera.SetTargetTexture(picture);
        camera.Render();
        object->Destroy();
        return picture->ReadPixels();
    }
};

// The edge runs through the middle of each view: the middles of the picture's sides lie on the grass or on the tint,
// and the darker of them sets a floor that no pixel along the edge may fall below.
TEST_F(GroundLookTest, TheEdgesOfATintOverTheGrassShowNoDarkDots) {
    Spawn(kGround);
    const struct {
        const char* edge;
        Vector3 target;
    } views[] = {{"near", {0, 0, -kTintRadius}}, {"left", {-kTintRadius, 0, 0}}, {"far", {0, 0, kTintRadius}}};
    const auto brightness = [](const std::vector<uint8_t>& rgba, int x, int y) {
        const size_t at = (static_cast<size_t>(y) * kScreen.x + x) * 4;
        return (rgba[at] + rgba[at + 1] + rgba[at + 2]) / 3.0f;
    };
    constexpr float kDot = 25;  // more than the ground's own shading varies over a picture
    for (const auto& view : views) {
        const std::vector<uint8_t> rgba = Look(view.target);
        const float floor =
            std::min({brightness(rgba, kScreen.x / 2, 2), brightness(rgba, kScreen.x / 2, kScreen.y - 3),
                      brightness(rgba, 2, kScreen.y / 2), brightness(rgba, kScreen.x - 3, kScreen.y / 2)});
        EXPECT_GT(floor, 60) << view.edge << ": the ground is drawn and lit";
        int dots = 0;
        for (int y = 0; y < kScreen.y; ++y) {
            for (int x = 0; x < kScreen.x; ++x) dots += brightness(rgba, x, y) < floor - kDot;
        }
        EXPECT_EQ(dots, 0) << view.edge << " edge, below " << floor;
    }
}

}  // namespace
