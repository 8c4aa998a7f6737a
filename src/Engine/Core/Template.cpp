/*
 * Turns a JSON file or node into a shared blueprint tree, and builds objects from that tree as
 * often as asked. Both ways of instantiating hand the same tree to ObjectBuilder; they differ in
 * whether a world pose goes with it.
 */
#include "Engine/Core/Template.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Blueprint.h"

std::shared_ptr<Template> Template::Load(std::string_view address) {
    const auto file = ContentFiles::ReadJson("templates/" + std::string(address) + ".json");
    return file ? Parse(*file) : nullptr;
}

std::shared_ptr<Template> Template::Parse(const ContentNode& node) {
    // A template's own parameters take their defaults here; an instance that gives values parses it again.
    std::shared_ptr<Blueprint> root;
    const std::optional<ContentNode> params = node.IsObject() ? node.Find("params") : std::nullopt;
    if (params) {
        root = Blueprint::Parse(node.Substituted(params->Members()));
    } else {
        root = Blueprint::Parse(node);
    }
    // The node is kept as it was before substitution, so that a later parse can put other values
    // in for the parameters.
    root->source = node;
    return std::make_shared<Template>(std::move(root));
}

Ref<Object> Template::Instantiate(Ref<Object> parent) const {
    return ObjectBuilder::Build(root_, parent);
}

Ref<Object> Template::Instantiate(Vector3 position, Quaternion rotation, Ref<Object> parent) const {
    return ObjectBuilder::Build(root_, parent, {}, std::make_pair(position, rotation));
}
