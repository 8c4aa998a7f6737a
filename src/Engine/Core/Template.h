#pragma once

#include "Engine/Core/Component.h"

#include <memory>
#include <string_view>

class ContentNode;

/// A tree of objects that can be placed any number of times: content/templates/<address>.json. Its format, which
/// scenes share, is described in docs/content.md.
///
/// Instantiating throws a ContentError, and leaves nothing behind, when a field can't be bound.
class Template {
public:
    static std::shared_ptr<Template> Load(std::string_view address);
    static std::shared_ptr<Template> Parse(const ContentNode& node);

    explicit Template(std::shared_ptr<const Blueprint> root) : root_(std::move(root)) {}

    const Blueprint& Root() const { return *root_; }

    /// With the local pose that the template gives, under `parent` or at the scene's root.
    Ref<Object> Instantiate(Ref<Object> parent = {}) const;
    /// With a pose in the world, which its components already see in OnCreate.
    Ref<Object> Instantiate(Vector3 position, Quaternion rotation, Ref<Object> parent = {}) const;

private:
    std::shared_ptr<const Blueprint> root_;
};
