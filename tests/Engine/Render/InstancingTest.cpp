#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/MeshShapes.h"
#include "Engine/Render/RenderTexture.h"
#include "RenderTest.h"

#include <memory>

namespace {

// A row of boxes seen from the front: white ones on black, one world unit a side, two apart, under a camera that sees
// eight units across the 64 pixels of its target.
constexpr int kCopies = 3;
constexpr float kSpacing = 2;
constexpr float kViewSize = 4;

class InstancingTest : public RenderTest {
protected:
    InstancingTest() {
        camera = SpawnCamera({0, 0, -10}, kViewSize, target);
        // Straight along the view, so that every lit face is white and the boxes cast their shadows behind them.
        Ref<Light> sun = Object::Create("Sun")->AddComponent<Light>();
        sun->SetType(Light::Type::directional);
        sun->SetShadows(Light::Shadows::hard);
    }

    /// A box at `x` on the row, tinted by the shared `material` when one is given.
    Ref<MeshRenderer> Box(float x, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = {}) {
        Ref<Object> object = Object::Create("Box");
        object->SetPosition({x, 0, 0});
        Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(std::move(mesh));
        if (material) renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    static std::shared_ptr<const Mesh> BoxMesh(Color color = Color{1, 1, 1, 1}) {
        return std::make_shared<const Mesh>(MeshShapes::Make(ShapeKind::box, Vector3(1), color));
    }

    /// The draw calls of one render of the camera.
    int DrawCalls() {
        DrawStats::EndFrame();
        camera->Get<Camera>().Render();
        return DrawStats::Current().drawCalls;
    }

    /// Where the row shows the point `x` in the target.
    static Vector2Int PixelOf(float x) {
        const float pixelsPerUnit = static_cast<float>(kTargetSize.y) / (2 * kViewSize);
        return {static_cast<int>(static_cast<float>(kTargetSize.x) / 2 + x * pixelsPerUnit), kTargetSize.y / 2};
    }

    std::shared_ptr<RenderTexture> target;
    Ref<Object> camera;
};

TEST_F(InstancingTest, CopiesOfOneMeshAndMaterialDrawInOneCallEachAtItsOwnPlace) {
    const auto mesh = BoxMesh();
    for (int i = 0; i < kCopies; ++i) Box((i - 1) * kSpacing, mesh);
    // The sky light's shadow map draws them in one call too.
    EXPECT_EQ(DrawCalls(), 2);
    EXPECT_EQ(DrawStats::Current().instances, 2 * kCopies);
    EXPECT_EQ(DrawStats::Current().triangles, 2 * kCopies * static_cast<int64_t>(mesh->Indices().size() / 3));
    for (int i = 0; i < kCopies; ++i) {
        SCOPED_TRACE(i);
        const float x = (i - 1) * kSpacing;
        EXPECT_GT(Brightness(*target, PixelOf(x)), 128) << "the box itself";
        EXPECT_LT(Brightness(*target, PixelOf(x + kSpacing / 2)), 16) << "the gap beside it";
    }
}

TEST_F(InstancingTest, SmallMeshesOfOneMaterialMergeIntoOneCallAndOtherMaterialsDrawApart) {
    const auto mesh = BoxMesh();
    const std::shared_ptr<Material> red = Material::Create("Lit");
    red->SetColor("_Color", Color{1, 0, 0, 1});
    Box(-kSpacing, mesh);
    Box(0, mesh, red);
    const Ref<MeshRenderer> blue = Box(kSpacing, BoxMesh(Color{0, 0, 1, 1}));
    // The camera's pass: the white and the blue box merged, the red one apart. The shadow map, which knows no
    // materials: the two copies of the white mesh in one call, the blue one alone.
    EXPECT_EQ(DrawCalls(), 2 + 2);
    EXPECT_GT(Brightness(*target, PixelOf(-kSpacing)), 128);
    EXPECT_GT(Pixel(*target, PixelOf(0)).x, 128);
    EXPECT_LT(Pixel(*target, PixelOf(0)).z, 16) << "the red copy keeps its own material";
    EXPECT_GT(Pixel(*target, PixelOf(kSpacing)).z, 128) << "a merged mesh keeps its colours";
    EXPECT_LT(Pixel(*target, PixelOf(kSpacing)).x, 16);

    // A merge is remembered while its parts stay put; one that moved is drawn where it is now.
    blue->Owner().SetPosition({kSpacing, 2, 0});
    camera->Get<Camera>().Render();
    EXPECT_LT(Brightness(*target, PixelOf(kSpacing)), 16);
    EXPECT_GT(Pixel(*target, PixelOf(kSpacing) + Vector2Int(0, 16)).z, 128);
    EXPECT_GT(Brightness(*target, PixelOf(-kSpacing)), 128);
}

TEST_F(InstancingTest, AFramesCountsAreKeptOnceItHasDrawn) {
    const auto mesh = BoxMesh();
    Box(0, mesh);
    EXPECT_EQ(DrawStats::LastFrame().drawCalls, 0);
    Graphics::DrawNow();
    const DrawStats::Counts frame = DrawStats::LastFrame();
    EXPECT_EQ(frame.drawCalls, 2) << "the box and its shadow";
    EXPECT_EQ(DrawStats::Current().drawCalls, 0);
    camera->Get<Camera>().Render();
    // Nothing moved, so the shadow map drawn for the frame still holds: the box alone.
    EXPECT_EQ(DrawStats::Current().drawCalls, 1) << "a render by hand counts towards the next frame";
    EXPECT_EQ(DrawStats::LastFrame().drawCalls, frame.drawCalls);
}

}  // namespace
