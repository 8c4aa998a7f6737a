/*
 * Checks materials from the file to the screen: loading and its errors, sharing between renderers,
 * properties reaching the shader, and keys for animation. Content is written first and then loaded
 * by its address. Loaded materials are shared, and a renderer that wants to change one gets its
 * own copy through GetMaterial, so several tests look at the shared one again after a change. The
 * rendering tests read the results back from small targets, the last of them across the closing
 * and reopening of the window.
 */
#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Texture.h"
#include "RenderTest.h"

namespace {

class MaterialTest : public RenderTest {};

TEST_F(MaterialTest, LoadsItsShaderStateAndProperties) {
    WriteContent("materials/Test/Glow.json", R"({
        "shader": "Unlit", "blend": "additive", "cull": "off", "depthWrite": false,
        "properties": {"_Color": "#FF000080", "_Strength": 0.5, "_MoveDir": [1, 2]}})");
    const auto material = Assets::LoadNow<Material>("Test/Glow");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Blend(), BlendMode::additive);
    EXPECT_EQ(material->Cull(), CullMode::off);
    EXPECT_FALSE(material->DepthWrite());
    // The file names no queue; it follows from the blend mode.
    EXPECT_EQ(material->RenderQueue(), Material::kTransparentQueue) << "blending puts it in the transparent queue";
    EXPECT_EQ(material->GetColor("_Color"), Color::FromBytes(255, 0, 0, 128));
    EXPECT_FLOAT_EQ(material->GetFloat("_Strength"), 0.5f);
    // Two numbers are enough for a vector: the rest is filled with zeros.
    EXPECT_EQ(material->GetVector("_MoveDir"), Vector4(1, 2, 0, 0));
    EXPECT_EQ(material->GetColor("_Missing"), Color{}) << "white for what isn't set";
    // Compares pointers, so a second load must hand out the same object and not an equal one.
    EXPECT_EQ(Assets::LoadNow<Material>("Test/Glow"), material) << "shared";
}

TEST_F(MaterialTest, BrokenFilesNameTheirFault) {
    // Each text has one mistake, paired with a word that the error message must contain so that
    // whoever wrote the file can find it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shader": "NoSuchShader"})", "NoSuchShader"},
        {R"({"blend": "alpha"})", "needs a shader"},
        {R"({"shader": "Unlit", "glow": 1})", "glow"},
        {R"({"shader": "Unlit", "blend": "sideways"})", "sideways"},
        {R"({"shader": "Unlit", "properties": {"_MainTex": "NoSuchPicture"}})", "NoSuchPicture"},
    };
    for (const auto& [text, named] : cases) {
        WriteContent("materials/Test/Broken.json", text);
        try {
            // The same path is rewritten for each case, so this calls Material::Load and not
            // Assets::LoadNow, which would share an earlier result.
            Material::Load("Test/Broken");
            // Records the failure and goes on, so the remaining cases still run. Only a
            // ContentError counts as the right answer; another exception isn't caught here.
            ADD_FAILURE() << text << " loaded";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(named)) << text;
        }
    }
    // A file that doesn't exist gives null, unlike a broken one, which throws.
    EXPECT_EQ(Material::Load("Test/Missing"), nullptr);
}

TEST_F(MaterialTest, RenderersChangeTheirOwnCopies) {
    WriteContent("materials/Test/Roof.json", R"({"shader": "Unlit", "properties": {"_Color": "#FFFFFF"}})");
    const char* roof = R"({"name": "Roof", "components": {"MeshRenderer": {"material": "Test/Roof"}}})";
    MeshRenderer& first = Spawn(roof)->Get<MeshRenderer>();
    MeshRenderer& second = Spawn(roof)->Get<MeshRenderer>();
    EXPECT_EQ(first.SharedMaterial(), second.SharedMaterial());

    // The first call to GetMaterial makes this renderer's copy and later calls return it. Changing
    // alpha to 0.25 must therefore show neither on the second renderer nor on the loaded material,
    // which both keep 1.
    first.GetMaterial().SetColor("_Color", Color{1, 1, 1, 0.25f});
    EXPECT_FLOAT_EQ(first.GetMaterial().GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(second.SharedMaterial()->GetColor().a, 1);
    EXPECT_FLOAT_EQ(Assets::LoadNow<Material>("Test/Roof")->GetColor().a, 1);
    EXPECT_EQ(&first.GetMaterial(), &first.GetMaterial()) << "one copy, made once";

    first.GetMaterial().SetRenderQueue(2000);
    EXPECT_EQ(first.GetMaterial().RenderQueue(), 2000);
}

TEST_F(MaterialTest, TextureScaleAndOffsetShareOneVector) {
    const auto material = Material::Create("Unlit");
    EXPECT_EQ(material->GetTextureScale("_BlendTex"), Vector2(1));
    material->SetTextureScale("_BlendTex", {0.5f, 0.5f});
    material->SetTextureOffset("_BlendTex", {0.25f, 0.25f});
    // The scale is in x and y, the offset in z and w. Setting the offset after the scale must
    // leave the first two numbers as they were.
    EXPECT_EQ(material->GetVector("_BlendTex_ST"), Vector4(0.5f, 0.5f, 0.25f, 0.25f));
    EXPECT_EQ(material->GetTextureOffset("_BlendTex"), Vector2(0.25f));
}

TEST_F(MaterialTest, PropertiesReachTheShader) {
    // "_MainTex_ST" scales the texture: showing only its left half, which is red, turns the whole quad red.
    std::shared_ptr<RenderTexture> target;
    Ref<Object> cameraObject = SpawnCamera({0, 0, -10}, 4, target);
    auto picture = std::make_shared<RenderTexture>(Vector2Int(2, 1));
    // Without filtering, the red and the black pixel keep a hard border, and a sample in the left
    // half is pure red.
    picture->SetNearest(true);
    {
        // SpawnCamera always fills a target; this one is replaced at once by the picture to be
        // painted.
        std::shared_ptr<RenderTexture> unused;
        Ref<Object> painter = SpawnCamera({0, 0, -10}, 1, unused);
        Camera& camera = painter->Get<Camera>();
        camera.SetTargetTexture(picture);
        Spawn(R"({"name": "Red", "position": [-0.5, 0, 0], "layer": 7, "components": {"MeshRenderer": {
            "mesh": {"shape": "quad", "size": [1, 2, 0], "color": "#FF0000"}, "material": "Engine/Unlit"}}})");
        // The red quad is on a layer of its own, so the painter sees nothing else and the main
        // camera can later leave it out by drawing layer 0 only.
        camera.SetCullingMask(LayerBit(7));
        camera.Render();
        painter->Destroy();
    }
    // Asserted, since the checks below mean nothing unless the picture is half red and half black.
    ASSERT_EQ(Pixel(*picture, {0, 0}), Vector4(255, 0, 0, 255));
    ASSERT_EQ(Pixel(*picture, {1, 0}), Vector4(0, 0, 0, 255));

    Ref<Object> quad = Spawn(R"({"name": "Quad", "components": {"MeshRenderer": {
        "mesh": {"shape": "quad", "size": [8, 8, 0]}, "material": "Engine/Unlit"}}})");
    Material& material = quad->Get<MeshRenderer>().GetMaterial();
    material.SetTexture("_MainTex", picture);
    // Halves u: column 56 would read at about 0.88, in the black half, but now reads at 0.44, in
    // the red one. The yellow tint multiplies red by 1, so the result stays pure red.
    material.SetTextureScale("_MainTex", {0.5f, 1});
    material.SetColor("_Color", Color{1, 1, 0, 1});
    cameraObject->Get<Camera>().SetCullingMask(LayerBit(0));
    cameraObject->Get<Camera>().Render();
    EXPECT_EQ(Pixel(*target, {56, 32}), Vector4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(*target, {8, 32}), Vector4(255, 0, 0, 255));
}

TEST_F(MaterialTest, ClipsMayKeyAMaterialsColourAndARenderersSwitch) {
    const AnimatedProperty* alpha = AnimatedProperties::Find("material._Color.a");
    const AnimatedProperty* enabled = AnimatedProperties::Find("renderer.enabled");
    // Both pointers are followed below, so an unknown name must stop the test here.
    ASSERT_TRUE(alpha && enabled);
    Ref<Object> limb = Spawn(R"({"name": "Limb", "components": {"MeshRenderer": {"mesh": "box"}}})");
    Ref<Object> empty = Object::Create("Empty");
    EXPECT_FLOAT_EQ(*alpha->get(*limb), 1);
    // The write goes to the renderer's own copy; otherwise one animated limb would fade everything
    // that uses Engine/Lit.
    alpha->set(*limb, 0.25f);
    EXPECT_FLOAT_EQ(limb->Get<MeshRenderer>().GetMaterial().GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(Assets::LoadNow<Material>("Engine/Lit")->GetColor().a, 1) << "the shared one is untouched";
    // Clips key numbers, so a switch takes 0 for off.
    enabled->set(*limb, 0);
    EXPECT_FALSE(limb->Get<MeshRenderer>().IsEnabled());
    // An object without a renderer has no value to give, which is told apart from a value of 0.
    // Setting it must pass quietly.
    EXPECT_EQ(alpha->get(*empty), std::nullopt);
    alpha->set(*empty, 0.5f);  // nothing to change
}

TEST_F(MaterialTest, APictureFromAFileShowsAgainInANewWindow) {
    // Half red, half blue: the GPU is given it in one window, and a new window's context must get it again from the
    // file, since the texture keeps no pixels of its own once the GPU holds them.
    WriteContent("pictures/Test/Halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
        <rect width="16" height="32" fill="#FF0000"/><rect x="16" width="16" height="32" fill="#0000FF"/></svg>)");
    const std::shared_ptr<Texture> picture = Texture::Load("Test/Halves");
    ASSERT_TRUE(picture);
    const std::shared_ptr<Material> copier = Material::Create("Unlit");
    copier->SetCull(CullMode::off);
    copier->SetDepthTest(false);
    // Makes a new target on each call, so nothing drawn in the old window can be taken for a
    // result of the new one. Only the picture and the copying material are carried across. The
    // pixels are read before the target goes out of scope.
    const auto copy = [&] {
        auto target = std::make_shared<RenderTexture>(Vector2Int(32, 32));
        Graphics::Blit(picture, target.get(), *copier);
        return std::pair{Pixel(*target, {8, 16}), Pixel(*target, {24, 16})};
    };
    const auto first = copy();
    EXPECT_EQ(first.first, Vector4(255, 0, 0, 255));
    EXPECT_EQ(first.second, Vector4(0, 0, 255, 255));
    // Closing takes the graphics context and what it held with it. `first` is plain numbers and
    // outlasts it, so both halves can be compared afterwards.
    Window::Close();
    Window::Open({.title = "render test", .size = {320, 180}});
    EXPECT_EQ(copy(), first);
}

}  // namespace
