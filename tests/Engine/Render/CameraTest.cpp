/*
 * Places a few coloured boxes and quads before an orthographic camera, renders into a texture and
 * compares single pixels with the colours expected there. The fixture sets up the camera and its
 * target, and the tests then change the scene or the camera's settings and call Render, or let
 * Step draw a frame. Settings and target contents carry over from one render to the next within a
 * test, and several checks depend on that. Where a pixel can't tell, a renderer that only counts
 * its calls, the number of logged faults or the projection functions give the answer.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderTexture.h"
#include "RenderTest.h"

#include <fmt/format.h>

namespace {

class CameraTest : public RenderTest {
protected:
    // The target goes in as an empty pointer and comes back filled by SpawnCamera; the tests
    // dereference it without a check. With an orthographic size of 4 the view reaches 4 units up
    // and down, 8 pixels to the unit.
    CameraTest() { cameraObject = SpawnCamera({0, 0, -10}, 4, target); }

    /// An unlit box one unit across.
    Ref<Object> SpawnBox(Vector3 position, std::string_view color, int layer = 0) {
        // Doubled braces are fmt's way of writing a literal brace, so the only two slots are the
        // layer and the colour, filled in that order. The position isn't in the JSON and is set
        // once the object exists.
        Ref<Object> box = Spawn(fmt::format(R"({{"name": "Box", "layer": {}, "components": {{"MeshRenderer": {{
            "mesh": {{"shape": "box", "color": "{}"}}, "material": "Engine/Unlit"}}}}}})",
                                            layer, color));
        box->SetPosition(position);
        return box;
    }

    Camera& camera() { return cameraObject->Get<Camera>(); }

    std::shared_ptr<RenderTexture> target;
    Ref<Object> cameraObject;
};

// x = -2 and x = 2 on a 64-pixel view 8 units wide.
constexpr Vector2Int kLeft{16, 32};
// 32 + 2 * 8 = 48. A unit box at x = 2 covers about pixels 44 to 51, so the sample lies well
// inside it and not on an edge.
constexpr Vector2Int kRight{48, 32};
constexpr Vector2Int kCentre{32, 32};

TEST_F(CameraTest, DrawsOnlyTheLayersOfItsCullingMask) {
    SpawnBox({-2, 0, 0}, "#FF0000", 3);
    SpawnBox({2, 0, 0}, "#00FF00", 4);
    // Layer 4 is left out, so the green box's pixel must show the opaque black background.
    camera().SetCullingMask(LayerBit(3));
    camera().Render();
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, kRight), Vector4(0, 0, 0, 255));

    camera().SetCullingMask(LayerBit(3) | LayerBit(4));
    camera().Render();
    EXPECT_EQ(Pixel(*target, kRight), Vector4(0, 255, 0, 255));
}

TEST_F(CameraTest, InactiveObjectsAndDisabledRenderersDrawNothing) {
    Ref<Object> hidden = SpawnBox({-2, 0, 0}, "#FF0000");
    Ref<Object> disabled = SpawnBox({2, 0, 0}, "#00FF00");
    // The two ways of hiding are tested apart: one switches off the whole object, the other only
    // its renderer. The second render shows that both can be undone without spawning anything
    // again.
    hidden->SetActive(false);
    disabled->Get<MeshRenderer>().SetEnabled(false);
    camera().Render();
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(0, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, kRight), Vector4(0, 0, 0, 255));

    hidden->SetActive(true);
    disabled->Get<MeshRenderer>().SetEnabled(true);
    camera().Render();
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, kRight), Vector4(0, 255, 0, 255));
}

TEST_F(CameraTest, ABrokenRendererIsAFaultAndTheRestStillDraw) {
    // Has to be written before the spawn. "Plain" names no material, so the single fault expected
    // comes from its falling back on Engine/Lit, while the red box uses Engine/Unlit and isn't
    // touched by it.
    WriteContent("materials/Engine/Lit.json", R"({"shader": "NoSuchShader"})");
    Spawn(R"({"name": "Plain", "components": {"MeshRenderer": {"mesh": "box"}}})");
    SpawnBox({-2, 0, 0}, "#FF0000");
    camera().Render();
    ExpectFaults(1);
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, kCentre), Vector4(0, 0, 0, 255));
}

TEST_F(CameraTest, AShaderThatDoesntCompileIsOneFault) {
    WriteContent("shaders/Test/Broken.vert", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n");
    WriteContent("shaders/Test/Broken.frag", "#version 300 es\nvoid main() { nonsense; }\n");
    WriteContent("materials/Test/Broken.json", R"({"shader": "Test/Broken"})");
    Spawn(R"({"name": "Broken", "components": {"MeshRenderer": {"mesh": "box", "material": "Test/Broken"}}})");
    SpawnBox({-2, 0, 0}, "#FF0000");
    // Two renders but one fault: a failed compile must be remembered, or a broken shader would be
    // reported again with each frame. The vertex half is valid, so the log has to name the
    // fragment file.
    camera().Render();
    camera().Render();
    ExpectFaults(1);
    EXPECT_TRUE(log.Contains("Test/Broken.frag"));
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(255, 0, 0, 255));
}

TEST_F(CameraTest, ClearFlagsKeepWhatTheyShould) {
    camera().SetBackgroundColor(Color{0, 0, 1, 1});
    camera().Render();
    SpawnBox({-2, 0, 0}, "#FF0000");
    camera().SetClearFlags(Camera::ClearFlags::depth);
    // Green would show at kRight if the colour were cleared again. Blue there proves that it
    // survives from the first render, while the red box still draws over it.
    camera().SetBackgroundColor(Color{0, 1, 0, 1});
    camera().Render();
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, kRight), Vector4(0, 0, 255, 255)) << "the colour was kept";
}

TEST_F(CameraTest, OpaqueNearerWinsAndTransparentBlendsOverIt) {
    // The camera sits at z = -10 and looks towards +z, so the blue box at z = 3 is the farther
    // one. The red box's front face is at z = -0.5.
    SpawnBox({0, 0, 3}, "#0000FF");
    SpawnBox({0, 0, 0}, "#FF0000");
    camera().Render();
    EXPECT_EQ(Pixel(*target, kCentre), Vector4(255, 0, 0, 255));

    // A half transparent white quad between the camera and the boxes.
    Ref<Object> glass = Spawn(R"({"name": "Glass", "position": [0, 0, -2], "components": {"MeshRenderer": {
        "mesh": {"shape": "quad", "size": [2, 2, 0], "color": "#FFFFFF80"}, "material": "Engine/Sprite"}}})");
    camera().Render();
    const Vector4 blended = Pixel(*target, kCentre);
    // The alpha 0x80 is 128 / 255, about 0.5. White over red keeps red at 255 and lifts green from
    // 0 to about 128; the tolerances allow for rounding.
    EXPECT_NEAR(blended.x, 255, 1);
    EXPECT_NEAR(blended.y, 128, 2);

    // Behind the box it is hidden, though it writes no depth itself.
    glass->SetPosition({0, 0, 1});
    // At z = 1 the glass lies between the red box's back at 0.5 and the blue box's front at 2.5,
    // so the depth test against the red box rejects it.
    camera().Render();
    EXPECT_EQ(Pixel(*target, kCentre), Vector4(255, 0, 0, 255));
}

TEST_F(CameraTest, TransparentQueuesDrawBackToFront) {
    // Without depth writes only the order decides: the nearer, green, must end on top.
    for (const auto& [z, color] : {std::pair{-1.0f, "#00FF00C0"}, std::pair{1.0f, "#FF0000C0"}}) {
        // The nearer quad is spawned first, so drawing in order of creation would leave red on
        // top. With alpha 0xC0, about 0.75, the right order gives green about 192 and red about
        // 47; the wrong order swaps them.
        Ref<Object> quad = Spawn(fmt::format(R"({{"name": "Quad", "components": {{"MeshRenderer": {{
            "mesh": {{"shape": "quad", "size": [2, 2, 0], "color": "{}"}}, "material": "Engine/Sprite"}}}}}})",
                                             color));
        quad->SetPosition({0, 0, z});
    }
    camera().Render();
    const Vector4 pixel = Pixel(*target, kCentre);
    EXPECT_GT(pixel.y, pixel.x) << "green over red";
}

/// Counts the views that ask it to draw.
class CountingRenderer : public Renderer {
public:
    int submitted = 0;
    // A unit cube around the owner, worked out anew on each call, so moving the object changes
    // what the view test sees at the next render.
    Bounds WorldBounds() const override { return {Owner().Position() - 0.5f, Owner().Position() + 0.5f}; }
    // Leaves the draw list alone: being asked changes the count and nothing in the picture.
    void Submit(DrawList&, const ViewInfo&) override { ++submitted; }
};

TEST_F(CameraTest, RenderersOutsideTheViewAreNotAsked) {
    Ref<Object> inside = Object::Create("Inside");
    Ref<Object> outside = Object::Create("Outside");
    // The orthographic view ends at x = 4 and these bounds begin at 9.5. The third object, at z =
    // -20, is behind the camera at z = -10.
    outside->SetPosition({10, 0, 0});
    Ref<Object> behind = Object::Create("Behind");
    behind->SetPosition({0, 0, -20});
    const Ref<CountingRenderer> seen = inside->AddComponent<CountingRenderer>();
    const Ref<CountingRenderer> aside = outside->AddComponent<CountingRenderer>();
    const Ref<CountingRenderer> back = behind->AddComponent<CountingRenderer>();
    camera().Render();
    EXPECT_EQ(seen->submitted, 1);
    EXPECT_EQ(aside->submitted, 0);
    EXPECT_EQ(back->submitted, 0);

    // A perspective camera sees wider further away.
    camera().SetOrthographic(false);
    camera().SetFieldOfView(90);
    // With 90 degrees the view's half width equals the distance. At z = 20 the object is 30 units
    // away, so x = 10 is well inside; the orthographic view would still have ended at 4.
    outside->SetPosition({10, 0, 20});
    camera().Render();
    EXPECT_EQ(aside->submitted, 1);
}

TEST_F(CameraTest, RendersOnDemandWithCallsAroundIt) {
    camera().SetEnabled(false);
    SpawnBox({-2, 0, 0}, "#FF0000");
    Step();
    // Zero alpha tells an untouched target from a cleared one, which would read 255.
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(0, 0, 0, 0)) << "a disabled camera renders only when asked";

    // A render path renders passes into other targets just before the camera's own render.
    auto pass = std::make_shared<RenderTexture>(kTargetSize);
    int before = 0, after = 0;
    Ref<Component> listener = cameraObject->AddComponent<CountingRenderer>();
    // The listener renders the same camera from inside its own render. Both counts must still end
    // at 1, so the inner render may not raise the calls again; otherwise this would recurse. The
    // lambdas capture locals by reference, so the camera must not render with them after the
    // test's end.
    camera().BeforeRender().Add({listener, [&] {
                                     ++before;
                                     camera().SetTargetTexture(pass);
                                     camera().Render();
                                     // Puts the target back before the outer render goes on, or
                                     // that would draw into the pass as well. The background turns
                                     // blue only after the inner render, so just the outer one
                                     // shows it.
                                     camera().SetTargetTexture(target);
                                     camera().SetBackgroundColor(Color{0, 0, 1, 1});
                                 }});
    camera().AfterRender().Add({listener, [&] { ++after; }});
    camera().Render();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Pixel(*pass, kLeft), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, kRight), Vector4(0, 0, 255, 255)) << "the change made before the render holds";
}

TEST_F(CameraTest, LiveCamerasRenderInTheDrawingPhaseByDepth) {
    // A second camera of higher depth draws over the first's target without clearing it.
    SpawnBox({-2, 0, 0}, "#FF0000", 3);
    SpawnBox({2, 0, 0}, "#00FF00", 4);
    // Each camera sees one layer, so the colour at kLeft tells of this camera and the colour at
    // kRight of the other.
    camera().SetCullingMask(LayerBit(3));
    camera().SetDepth(1);
    Ref<Object> second = Object::Create("Second");
    second->SetPosition({0, 0, -10});
    Ref<Camera> over = second->AddComponent<Camera>();
    // The same projection from the same place as the fixture's camera, so that kLeft and kRight
    // mean the same points for both.
    over->SetOrthographic(true);
    over->SetOrthographicSize(4);
    over->SetTargetTexture(target);
    over->SetCullingMask(LayerBit(4));
    over->SetDepth(0);
    // With depth 1 against 0 this camera draws second, so it must clear nothing or the green box
    // already in the shared target would be lost.
    camera().SetClearFlags(Camera::ClearFlags::nothing);
    Step();
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, kRight), Vector4(0, 255, 0, 255)) << "depth 0 drew first and was not cleared";
}

TEST_F(CameraTest, RenderTextureRoundTripThroughABlit) {
    SpawnBox({-2, 0, 0}, "#FF8000");
    camera().Render();
    auto copy = std::make_shared<RenderTexture>(Vector2Int(32, 32));
    const std::shared_ptr<Material> copier = Material::Create("Unlit");
    Material& material = *copier;
    // Neither the facing of the blit's geometry nor a stored depth may reject its pixels.
    material.SetCull(CullMode::off);
    material.SetDepthTest(false);
    Graphics::Blit(target, copy.get(), material);
    // The copy has half the resolution, so kLeft at (16, 32) is found at (8, 16) and kRight at
    // (24, 16).
    EXPECT_EQ(Pixel(*copy, {8, 16}), Vector4(255, 128, 0, 255));
    EXPECT_EQ(Pixel(*copy, {24, 16}), Vector4(0, 0, 0, 255));

    // And read by a material in the world: a quad that shows the copy.
    Ref<Object> screen = Spawn(R"({"name": "Screen", "layer": 5, "components": {"MeshRenderer": {
        "mesh": {"shape": "quad", "size": [8, 8, 0]}, "material": "Engine/Unlit"}}})");
    screen->Get<MeshRenderer>().GetMaterial().SetTexture("_MainTex", copy);
    // Leaves out the orange box on layer 0, so orange at kLeft can only come from the copy. The
    // quad fills the 8 unit view, which puts the copy's pixel (8, 16) back at (16, 32).
    camera().SetCullingMask(LayerBit(5));
    camera().Render();
    EXPECT_EQ(Pixel(*target, kLeft), Vector4(255, 128, 0, 255));
}

TEST_F(CameraTest, ContentSharesRenderTexturesByAddress) {
    WriteContent("rendertextures/Test/Pass.json", R"({"size": [32, 16], "depth": 0, "format": "rgba16f"})");
    WriteContent("materials/Test/ShowPass.json", R"({"shader": "Unlit",
        "properties": {"_MainTex": {"renderTexture": "Test/Pass"}, "_Color": "#FFFFFF"}})");
    Ref<Object> pass = Spawn(R"({"name": "Pass", "position": [0, 0, -10], "components": {"Camera": {
        "orthographic": true, "orthographicSize": 4, "targetTexture": "Test/Pass", "cullingMask": [3],
        "backgroundColor": [2, 0.5, 0, 1], "clearFlags": "color"}}})");
    // The camera's file entry, this load and the material below all name one address. The
    // comparison is of pointers: equal size or format wouldn't be enough.
    const auto shared = Assets::LoadNow<RenderTexture>("Test/Pass");
    EXPECT_EQ(pass->Get<Camera>().TargetTexture(), shared);
    EXPECT_EQ(shared->Size(), Vector2Int(32, 16));
    EXPECT_EQ(pass->Get<Camera>().CullingMask(), LayerBit(3));
    // Nothing is on layer 3, so this render is only the clear to the background colour, whose red
    // of 2 an 8-bit format would have cut to 1.
    pass->Get<Camera>().Render();
    EXPECT_FLOAT_EQ(shared->ReadPixel({4, 4}).r, 2) << "a float texture keeps values above 1";

    Spawn(R"({"name": "Shown", "layer": 6, "components": {"MeshRenderer": {
        "mesh": {"shape": "quad", "size": [8, 8, 0]}, "material": "Test/ShowPass"}}})");
    camera().SetCullingMask(LayerBit(6));
    camera().Render();
    // The main target holds bytes: 2 is clamped to 255 and 0.5 becomes 128.
    EXPECT_EQ(Pixel(*target, kCentre), Vector4(255, 128, 0, 255));
}

TEST_F(CameraTest, DepthTexturesHoldHowFarThingsAre) {
    auto depth = std::make_shared<RenderTexture>(kTargetSize, 24, RenderTexture::Format::depth);
    camera().SetTargetTexture(depth);
    // The planes stand at z = -9 and z = 11. The box's front at z = -0.5 is 8.5 beyond the near
    // one, which gives 8.5 / 20 = 0.425.
    camera().SetClipPlanes(1, 21);
    SpawnBox({-2, 0, 0}, "#FFFFFF");
    camera().Render();
    const std::shared_ptr<Material> show = Material::Create("Unlit");
    show->SetCull(CullMode::off);
    show->SetDepthTest(false);
    // The blit turns depth into a red value that Pixel can read from the colour target.
    Graphics::Blit(depth, target.get(), *show);
    // The box's front face stands 8.5 of the 20 units in, and orthographic depth is even; the far plane clears to 1.
    EXPECT_NEAR(Pixel(*target, kLeft).x / 255, 8.5f / 20, 0.01f);
    EXPECT_NEAR(Pixel(*target, kRight).x, 255, 1);
}

TEST_F(CameraTest, ProjectsPointsBothWays) {
    const Vector3 screen = camera().WorldToScreenPoint({2, -1, 5});
    // 32 + 2 * 8 = 48 across and 32 - 1 * 8 = 24 up, so screen y grows with world y. The third
    // value is the distance along the view, 5 + 10 = 15, and not a depth between 0 and 1; the way
    // back needs it to find the point on the pixel's line.
    EXPECT_NEAR(screen.x, 48, 1e-3);
    EXPECT_NEAR(screen.y, 24, 1e-3);
    EXPECT_NEAR(screen.z, 15, 1e-3);
    const Vector3 back = camera().ScreenToWorldPoint(screen);
    EXPECT_NEAR(Distance(back, Vector3(2, -1, 5)), 0, 1e-3);
    const Ray ray = camera().ScreenPointToRay({48, 24});
    // Orthographic rays run parallel to the view, whichever pixel they start from.
    EXPECT_NEAR(Distance(ray.direction, kForward), 0, 1e-4);

    camera().SetOrthographic(false);
    const Vector3 perspective = camera().WorldToScreenPoint({2, -1, 5});
    // Only the round trip is checked here, as the pixel itself would depend on a field of view
    // that this test doesn't set.
    EXPECT_NEAR(Distance(camera().ScreenToWorldPoint(perspective), Vector3(2, -1, 5)), 0, 1e-3);
}

}  // namespace
