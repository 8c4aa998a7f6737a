#pragma once

// What a scene or template file describes, with templates, parameters and overrides resolved: a tree that can be
// built into objects any number of times. See docs/content.md for the format.

#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Object;
struct ComponentType;

struct BlueprintComponent {
    const ComponentType* type = nullptr;
    /// Field values in file order; a later description replaces a field of the same name.
    std::vector<std::pair<std::string, ContentNode>> fields;
    bool enabled = true;
};

struct Blueprint {
    std::string name;
    std::string tag;
    std::optional<int> layer;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1};
    std::vector<BlueprintComponent> components;
    std::vector<std::shared_ptr<Blueprint>> children;
    /// The description of a template's root, from which an instance with parameters is made again.
    std::optional<ContentNode> source;

    /// Reads an object's description, in which the components of `registry` may be named.
    static std::shared_ptr<Blueprint> Parse(const ContentNode& description);
    /// A copy that can be changed without changing this one.
    std::shared_ptr<Blueprint> DeepCopy() const;
};

/// Turns blueprints into objects: all of them exist and all fields are bound before the first OnCreate.
class ObjectBuilder {
public:
    /// Throws a ContentError, leaving nothing behind, when a field can't be bound.
    static Ref<Object> Build(const std::shared_ptr<const Blueprint>& blueprint, Ref<Object> parent,
                             std::optional<bool> active = {},
                             const std::optional<std::pair<Vector3, Quaternion>>& worldPose = {});
    /// The roots of a scene, whose paths may lead from one root to another.
    static void BuildScene(const std::vector<std::shared_ptr<const Blueprint>>& roots);

private:
    struct Binding;
    static Object& Make(const std::shared_ptr<const Blueprint>& blueprint, Object* parent,
                        std::vector<Binding>& bindings);
    static void Bind(const std::vector<Binding>& bindings);
    static void Finish(Object& object);
};
