#pragma once

// A coloured low-poly shape of a model. A model is a template whose objects carry shapes: each object that carries
// any is a limb, which animation may move, and when the model is made its shapes become one mesh on a MeshRenderer of
// that object (the one it has without a mesh, or a new one). The merged mesh is kept for as long as the runtime and
// shared by every copy of the template, so a model's second copy costs no geometry at all.

#include "Engine/Core/Component.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/MeshShapes.h"

#include <optional>
#include <vector>

class MeshRenderer;

class Shape : public Component {
public:
    /// "kind", "size", "color", "position", "rotation": the pose within its object.
    static void Describe(Schema<Shape>& schema);

    ShapeKind Kind() const { return kind_; }
    Vector3 Size() const { return size_; }
    Color GetColor() const { return color_; }
    Matrix4 LocalPose() const { return PoseMatrix(position_, rotation_, Vector3(1)); }

    /// Merges the object's shapes into its renderer's mesh now, as happens when the object is made.
    static void MergeShapes(Object& limb);

private:
    template <class Value>
    static auto Read(Value Shape::*member) {
        return [member](Shape& shape, const FieldSource& source) {
            ReadField(source, shape.*member);
            shape.sources_.push_back(source.node);
        };
    }
    void OnCreate() override;

    ShapeKind kind_ = ShapeKind::box;
    Vector3 size_{1};
    Color color_;
    Vector3 position_;
    Quaternion rotation_;
    /// The content that described it, whose identity names the merged mesh; empty for a shape made in code.
    std::vector<ContentNode> sources_;
    bool merged_ = false;
    Ref<MeshRenderer> renderer_;  // that took the merged mesh
};
