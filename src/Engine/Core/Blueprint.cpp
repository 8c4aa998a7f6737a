/*
 * Reads object descriptions into trees of blueprints and builds live objects from them. Parsing
 * starts from a template's blueprint or an empty one and applies the description's keys over it,
 * so a description changes what its template set. Building goes in fixed steps over the whole
 * tree: make the objects and components, bind the fields, clear the construction flag and only
 * then refresh the components. Unknown keys, components and fields are refused during parsing,
 * which lets binding look up a field without a check.
 */
#include "Engine/Core/Blueprint.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/World.h"

#include <algorithm>

namespace {

// Templates that use templates are followed this deep; deeper is taken for a loop.
constexpr int kDeepestTemplate = 24;
constexpr std::string_view kRectComponent = "WidgetRect";
constexpr std::string_view kEnabledField = "enabled";

// The callers use the result without a check and count on Fail not returning. With no registry
// set, each name is unknown.
const ComponentType* FindType(const ContentNode& where, std::string_view name) {
    const ComponentRegistry* registry = Runtime::Current().Settings().components;
    const ComponentType* type = registry ? registry->Find(name) : nullptr;
    if (!type) where.Fail("there is no component " + std::string(name));
    return type;
}

/// Merges one component's description, an object of its fields, into `component`.
void MergeFields(BlueprintComponent& component, const ContentNode& description) {
    for (auto& [field, value] : description.Members()) {
        // `enabled` belongs to the component itself and not to its schema, so it is taken out
        // before the lookup.
        if (field == kEnabledField) {
            component.enabled = value.AsBool();
            continue;
        }
        if (!component.type->schema->FindField(field)) {
            value.Fail(std::string(component.type->name) + " has no field " + std::string(field));
        }
        const std::string_view name = field;
        const auto same = std::find_if(component.fields.begin(), component.fields.end(),
                                       [name](const auto& entry) { return entry.first == name; });
        // A field given again keeps its place in the list and takes the new value, so that binding
        // sets each field once, in the order of first mention.
        if (same != component.fields.end()) {
            same->second = value;
        } else {
            component.fields.emplace_back(std::string(field), value);
        }
    }
}

void MergeComponent(Blueprint& blueprint, std::string_view name, const ContentNode& description) {
    const ComponentType* type = FindType(description, name);
    // Null removes every component of the type, which is how a description drops what its template
    // brought.
    if (description.IsNull()) {
        std::erase_if(blueprint.components, [type](const auto& entry) { return entry.type == type; });
        return;
    }
    // An array describes several components of one class, matched in order with those already there.
    const std::vector<ContentNode> entries =
        description.IsArray() ? description.Items() : std::vector<ContentNode>{description};
    // An entry changes the component with the same rank among those of this type, or adds one if
    // there are too few: with one already there, an array of two changes it and appends another.
    // An empty array changes nothing.
    size_t index = 0;
    for (const ContentNode& entry : entries) {
        if (!entry.IsObject()) entry.Fail("expected the fields of " + std::string(name));
        auto existing = blueprint.components.begin();
        for (size_t seen = 0;; ++existing) {
            existing = std::find_if(existing, blueprint.components.end(),
                                    [type](const auto& component) { return component.type == type; });
            if (existing == blueprint.components.end() || seen++ == index) break;
        }
        if (existing == blueprint.components.end()) {
            blueprint.components.push_back({type, {}, true});
            existing = blueprint.components.end() - 1;
        }
        MergeFields(*existing, entry);
        ++index;
    }
}

std::shared_ptr<Blueprint> ParseAt(const ContentNode& description, int depth);

/// The child of `blueprint` that a path of names joined by "/" leads to; names may hold a "/" themselves.
Blueprint* Descendant(Blueprint& blueprint, std::string_view path) {
    // A name with a "/" makes a path ambiguous, so a branch that leads nowhere falls back to the
    // next child: with children "a" and "a/b", the path "a/b/c" is tried as "b/c" in "a" and then
    // as "c" in "a/b". Where several children match, the first wins.
    for (const auto& child : blueprint.children) {
        if (path == child->name) return child.get();
        if (path.starts_with(child->name) && path.size() > child->name.size() && path[child->name.size()] == '/') {
            if (Blueprint* found = Descendant(*child, path.substr(child->name.size() + 1))) return found;
        }
    }
    return nullptr;
}

// Keys take effect in the order Members gives them. Overrides therefore see the template's
// children, but this description's own only if "children" comes before them. Children are appended
// and never replace those of the template.
void Apply(Blueprint& blueprint, const ContentNode& description, int depth) {
    for (const auto& [key, value] : description.Members()) {
        if (key == "template" || key == "with" || key == "params") continue;
        if (key == "name") {
            blueprint.name = value.AsString();
        } else if (key == "tag") {
            blueprint.tag = value.AsString();
        } else if (key == "layer") {
            blueprint.layer = value.AsInt();
            if (*blueprint.layer < 0 || *blueprint.layer > 31) value.Fail("a layer is from 0 to 31");
        } else if (key == "active") {
            blueprint.active = value.AsBool();
        } else if (key == "position") {
            blueprint.position = FieldSource{value}.As<Vector3>();
        } else if (key == "rotation") {
            blueprint.rotation = FieldSource{value}.As<Quaternion>();
        } else if (key == "scale") {
            blueprint.scale = FieldSource{value}.As<Vector3>();
        } else if (key == "rect") {
            MergeComponent(blueprint, kRectComponent, value);
        } else if (key == "components") {
            for (const auto& [name, component] : value.Members()) MergeComponent(blueprint, name, component);
        } else if (key == "children") {
            for (const ContentNode& child : value.Items()) blueprint.children.push_back(ParseAt(child, depth));
        } else if (key == "overrides") {
            for (const auto& [path, change] : value.Members()) {
                Blueprint* target = Descendant(blueprint, path);
                if (!target) change.Fail("there is no child \"" + std::string(path) + "\" to override");
                Apply(*target, change, depth);
            }
        } else {
            value.Fail("an object has no key \"" + std::string(key) + "\"");
        }
    }
}

std::shared_ptr<Blueprint> FromTemplate(const ContentNode& description, int depth) {
    const ContentNode address = description.Member("template");
    if (depth > kDeepestTemplate) address.Fail("templates lead round in a loop");
    const auto base = Assets::LoadNow<Template>(address.AsString());
    if (!base) address.Fail("there is no template " + address.Text());
    const std::optional<ContentNode> with = description.Find("with");
    // Apply changes a blueprint in place, so the caller gets a copy of its own; otherwise one use
    // of the template would alter it for the others.
    if (!with) return base->Root().DeepCopy();

    // New values can't be put into a blueprint that is already parsed, so the template's
    // description is parsed again with them filled in. The list starts with the template's own
    // params as defaults, and `with` may only replace names found there.
    const ContentNode& source = *base->Root().source;
    const std::optional<ContentNode> params = source.Find("params");
    std::vector<std::pair<std::string_view, ContentNode>> values;
    if (params) values = params->Members();
    for (const auto& [key, value] : with->Members()) {
        const std::string_view name = key;
        const auto known =
            std::find_if(values.begin(), values.end(), [name](const auto& p) { return p.first == name; });
        if (known == values.end()) value.Fail("the template has no parameter \"" + std::string(key) + "\"");
        known->second = value;
    }
    auto blueprint = ParseAt(source.Substituted(values), depth + 1);
    blueprint->source = source;
    return blueprint;
}

std::shared_ptr<Blueprint> ParseAt(const ContentNode& description, int depth) {
    if (!description.IsObject()) description.Fail("expected an object");
    auto blueprint =
        description.Find("template") ? FromTemplate(description, depth + 1) : std::make_shared<Blueprint>();
    Apply(*blueprint, description, depth);
    return blueprint;
}

}  // namespace

std::shared_ptr<Blueprint> Blueprint::Parse(const ContentNode& description) {
    auto blueprint = ParseAt(description, 0);
    blueprint->source = description;
    return blueprint;
}

std::shared_ptr<Blueprint> Blueprint::DeepCopy() const {
    // The copy constructor shares the child pointers, so each child is then replaced by a copy of
    // its own, all the way down.
    auto copy = std::make_shared<Blueprint>(*this);
    for (auto& child : copy->children) child = child->DeepCopy();
    return copy;
}

// Building

struct ObjectBuilder::Binding {
    Component* component;
    const BlueprintComponent* description;
};

Object& ObjectBuilder::Make(const std::shared_ptr<const Blueprint>& blueprint, Object* parent,
                            std::vector<Binding>& bindings) {
    Object& object = *Object::Create(blueprint->name, parent);
    object.underConstruction_ = true;
    object.blueprint_ = blueprint;
    object.tag_ = blueprint->tag;
    if (blueprint->layer) object.layer_ = *blueprint->layer;
    object.active_ = blueprint->active;
    object.activeInScene_ = blueprint->active && (!parent || parent->activeInScene_);
    object.localPosition_ = blueprint->position;
    object.localRotation_ = blueprint->rotation;
    object.localScale_ = blueprint->scale;
    for (const BlueprintComponent& description : blueprint->components) {
        auto component = description.type->create();
        component->enabled_ = description.enabled;
        Component& made = *component;
        object.Attach(std::move(component), description.type->name);
        // Both pointers stay good until binding: the component lives on the heap whoever owns it,
        // and the object holds on to its blueprint.
        bindings.push_back({&made, &description});
    }
    for (const auto& child : blueprint->children) Make(child, &object, bindings);
    return object;
}

void ObjectBuilder::Bind(const std::vector<Binding>& bindings) {
    for (const Binding& binding : bindings) {
        const ComponentType& type = *binding.description->type;
        void* target = type.address(*binding.component);
        for (const auto& [field, value] : binding.description->fields) {
            (*type.schema->FindField(field))(target, FieldSource{value, &binding.component->Owner()});
        }
    }
}

void ObjectBuilder::Finish(Object& object) {
    object.underConstruction_ = false;
    for (const auto& child : object.children_) Finish(*child);
}

Ref<Object> ObjectBuilder::Build(const std::shared_ptr<const Blueprint>& blueprint, Ref<Object> parent,
                                 std::optional<bool> active,
                                 const std::optional<std::pair<Vector3, Quaternion>>& worldPose) {
    std::vector<Binding> bindings;
    Object& root = Make(blueprint, parent.Get(), bindings);
    if (active) {
        root.active_ = *active;
        root.activeInScene_ = *active && (!root.parent_ || root.parent_->activeInScene_);
    }
    // A changed root changes its whole tree: with the root off, a child whose own active_ is true
    // still gets activeInScene_ false. Parents come first, as each child reads its parent's fresh
    // value.
    const auto update = [](Object& object, const auto& self) -> void {
        object.activeInScene_ = object.active_ && (!object.parent_ || object.parent_->activeInScene_);
        for (const auto& child : object.children_) self(*child, self);
    };
    update(root, update);
    // The world pose replaces the blueprint's local position and rotation; its scale stays. It is
    // set before binding and before any component is refreshed.
    if (worldPose) {
        root.SetPosition(worldPose->first);
        root.SetRotation(worldPose->second);
    }
    try {
        Bind(bindings);
    } catch (...) {
        // A value that can't be read ends the build, and the unfinished tree is detached before
        // the error goes on to the caller.
        root.Detach();
        throw;
    }
    Finish(root);
    root.RefreshComponents();
    return root;
}

void ObjectBuilder::BuildScene(const std::vector<std::shared_ptr<const Blueprint>>& roots) {
    std::vector<Binding> bindings;
    std::vector<Object*> made;
    made.reserve(roots.size());
    // All roots are made before the first field is bound, so that binding never runs with part of
    // the scene still to come.
    for (const auto& blueprint : roots) made.push_back(&Make(blueprint, nullptr, bindings));
    try {
        Bind(bindings);
    } catch (...) {
        for (Object* root : made) root->Detach();
        throw;
    }
    for (Object* root : made) Finish(*root);
    // Refreshing one root may run component code that destroys another, so the roots are held as
    // Refs, taken before the first refresh and tested before each.
    std::vector<Ref<Object>> refs(made.begin(), made.end());
    for (const auto& root : refs) {
        if (root) root->RefreshComponents();
    }
}
