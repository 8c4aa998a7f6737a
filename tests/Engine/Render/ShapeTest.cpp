/*
 * Checks the meshes built from shapes: size and winding of the single kinds, and how the shapes on
 * one object merge into one mesh on its MeshRenderer. Objects come from a JSON model, from a
 * template that is instantiated twice, or from code, and the tests compare vertex counts and mesh
 * pointers to see what was merged and what is shared.
 */
#include "Engine/Core/Template.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/MeshShapes.h"
#include "Engine/Render/Shape.h"
#include "RenderTest.h"

#include <glm/geometric.hpp>

namespace {

class ShapeTest : public RenderTest {};

TEST_F(ShapeTest, EveryKindFillsItsSizeAndFacesOutwards) {
    const Vector3 size(1, 2, 3);
    for (const ShapeKind kind : {ShapeKind::box, ShapeKind::cylinder, ShapeKind::sphere, ShapeKind::cone,
                                 ShapeKind::wedge, ShapeKind::capsule}) {
        const Mesh mesh = MeshShapes::Make(kind, size, Color{});
        const Bounds& bounds = mesh.LocalBounds();
        EXPECT_NEAR(Distance(bounds.Size(), size), 0, 1e-4) << EnumName(kind);
        EXPECT_NEAR(Length(bounds.Centre()), 0, 1e-4) << EnumName(kind);
        const auto& vertices = mesh.Vertices();
        // A wedge's slope passes through the middle of its bounds, where the product below would
        // be 0, so a point under the slope is used.
        const Vector3 inside = kind == ShapeKind::wedge ? Vector3(0, -0.5f, 0.5f) : Vector3(0);
        // Three indices make a triangle. With x right, y up and z forward, the cross product of
        // clockwise corners points at the viewer: (0,0,0), (0,1,0), (1,0,0) seen along +z give
        // (0,0,-1). A triangle without area gives 0 and fails too.
        for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const Vector3 a = vertices[mesh.Indices()[i]].position;
            const Vector3 b = vertices[mesh.Indices()[i + 1]].position;
            const Vector3 c = vertices[mesh.Indices()[i + 2]].position;
            // Front faces wind clockwise seen from outside, which the renderer culls by.
            ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside), 0) << EnumName(kind);
        }
    }
}

// The cases in one model: two shapes on the root, one on Arm, none on Pivot, and a renderer
// already present on Hand.
constexpr const char* kModel = R"({"name": "Model", "components": {"Shape": [
        {"kind": "box", "size": [1, 1, 1], "position": [0, 0.5, 0]},
        {"kind": "sphere", "size": 0.5, "position": [0, 1.25, 0], "color": "#FF0000"}]},
    "children": [{"name": "Arm", "position": [1, 1, 0], "components": {"Shape": {"kind": "cylinder"}}},
                 {"name": "Pivot", "children": [{"name": "Hand", "components": {
                     "MeshRenderer": {"castShadows": false}, "Shape": {"kind": "cone"}}}]}]})";

TEST_F(ShapeTest, EachLimbGetsOneMergedMesh) {
    Ref<Object> model = Spawn(kModel);
    const MeshRenderer& body = model->Get<MeshRenderer>();
    // The vertex count doesn't depend on the size, so size 1 serves for the sphere of 0.5 too.
    const size_t boxAndSphere = MeshShapes::Make(ShapeKind::box, Vector3(1), {}).Vertices().size() +
                                MeshShapes::Make(ShapeKind::sphere, Vector3(1), {}).Vertices().size();
    ASSERT_TRUE(body.GetMesh());
    EXPECT_EQ(body.GetMesh()->Vertices().size(), boxAndSphere);
    // The sphere's top: 1.25 + 0.25. The box alone ends at 1.
    EXPECT_NEAR(body.GetMesh()->LocalBounds().max.y, 1.5f, 1e-4) << "each shape at its own pose";
    EXPECT_TRUE(model->At("Arm").GetComponent<MeshRenderer>());
    EXPECT_FALSE(model->At("Pivot").GetComponent<MeshRenderer>()) << "no shapes, no mesh";
    const Object& hand = model->At("Pivot/Hand");
    EXPECT_EQ(hand.GetComponentsInTree<MeshRenderer>().size(), 1u) << "the renderer it had took the mesh";
    EXPECT_FALSE(hand.Get<MeshRenderer>().CastShadows());
}

TEST_F(ShapeTest, CopiesOfATemplateShareTheirMeshes) {
    // Parsed once, so both copies come from one template.
    const auto model = Template::Parse(ContentNode::Parse(kModel, "model"));
    Ref<Object> first = model->Instantiate();
    Ref<Object> second = model->Instantiate();
    EXPECT_EQ(first->Get<MeshRenderer>().GetMesh(), second->Get<MeshRenderer>().GetMesh());
    EXPECT_EQ(first->Get<MeshRenderer>("Arm").GetMesh(), second->Get<MeshRenderer>("Arm").GetMesh());
    EXPECT_NE(first->Get<MeshRenderer>().GetMesh(), first->Get<MeshRenderer>("Arm").GetMesh());

    // Another description of the same shapes is another model.
    Ref<Object> other = Spawn(kModel);
    EXPECT_NE(other->Get<MeshRenderer>().GetMesh(), first->Get<MeshRenderer>().GetMesh());
}

TEST_F(ShapeTest, ShapesMadeInCodeMergeWhenAsked) {
    Ref<Object> limb = Object::Create("Limb");
    limb->AddComponent<Shape>();
    ASSERT_TRUE(limb->GetComponent<MeshRenderer>());
    const size_t one = limb->Get<MeshRenderer>().GetMesh()->Vertices().size();
    limb->AddComponent<Shape>();
    Shape::MergeShapes(*limb);
    // Twice the count means the mesh was built anew; adding both shapes to the old one would give
    // three times.
    EXPECT_EQ(limb->Get<MeshRenderer>().GetMesh()->Vertices().size(), 2 * one);
}

}  // namespace
