/*
 * Keeps the scene tree, in which an object is owned by its parent's child list or, for a root, by
 * the world's list of roots. Reparenting moves that ownership between lists, while a plain parent
 * pointer gives the way up. Setters store the local pose and mark the subtree stale; a later read
 * of a world value rebuilds it from the ancestors. The active state also depends on the ancestors,
 * but it is pushed down at once, flags first and component refreshes after.
 */
#include "Engine/Core/Object.h"

#include "Engine/Core/Blueprint.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/World.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <stdexcept>

namespace {

// Gives 0 for 0, so an axis flattened to nothing yields 0 instead of infinity or NaN; 4 gives
// 0.25.
float SafeInverse(float value) {
    return value == 0 ? 0 : 1 / value;
}

}  // namespace

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
    std::unique_ptr<Object> object(new Object);
    object->name_ = std::move(name);
    Object& created = *object;
    World& world = World::Get();
    world.Register(created);
    if (parent) {
        created.parent_ = parent.Get();
        created.layer_ = parent->layer_;
        created.activeInScene_ = parent->activeInScene_;
        created.underConstruction_ = parent->underConstruction_;
        parent->children_.push_back(std::move(object));
    } else {
        created.activeInScene_ = true;
        world.Roots().push_back(std::move(object));
    }
    return created;
}

Object::~Object() {
    // Components go first, so that none of them outlives the children that it may point at.
    components_.clear();
    children_.clear();
}

void Object::Destroy() {
    World::Get().QueueDestroy(*this);
}

void Object::KeepAcrossScenes() {
    if (parent_) SetParent({}, Keep::worldPose);
    // A later SetParent under another object clears this again.
    kept_ = true;
}

Ref<Object> Object::Clone() const {
    if (!blueprint_) throw std::logic_error(Path() + " was made in code and can't be cloned");
    const Ref<Object> clone = ObjectBuilder::Build(blueprint_, parent_, active_);
    // The clone takes the current local pose in place of the one it was built with.
    clone->SetLocalPosition(localPosition_);
    clone->SetLocalRotation(localRotation_);
    clone->SetLocalScale(localScale_);
    return clone;
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void Object::SetTag(std::string tag) {
    tag_ = std::move(tag);
}

void Object::SetLayer(int layer) {
    layer_ = layer;
    if (!poseWatched_) return;
    for (const auto& component : components_) component->OnPoseChanged();
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    RefreshActive();
}

void Object::RefreshActive() {
    // The subtree's flags settle first, so a component refreshed early already sees the final
    // state of the objects below it.
    if (UpdateActiveFlags()) RefreshComponents();
}

bool Object::UpdateActiveFlags() {
    const bool flag = active_ && (!parent_ || parent_->activeInScene_);
    // An unchanged flag ends the walk, since children take nothing but this flag from above.
    if (flag == activeInScene_) return false;
    activeInScene_ = flag;
    for (const auto& child : children_) child->UpdateActiveFlags();
    return true;
}

void Object::RefreshComponents() {
    // Walks a copy: a call may add components or children.
    std::vector<Ref<Component>> components;
    for (const auto& component : components_) components.emplace_back(component.get());
    for (const auto& component : components) {
        // Skips a component that an earlier Refresh destroyed.
        if (component) component->Refresh();
    }
    // Listed only now, so children that the components have just added are visited as well.
    std::vector<Ref<Object>> children;
    for (const auto& child : children_) children.emplace_back(child.get());
    for (const auto& child : children) {
        if (child) child->RefreshComponents();
    }
}

std::vector<std::unique_ptr<Object>>& Object::Siblings() const {
    return parent_ ? parent_->children_ : World::Get().Roots();
}

// The returned pointer is the sole owner, so the caller must put it in a list or the object dies.
// The list is looked up through parent_ and so must be found before that is cleared.
std::unique_ptr<Object> Object::Detach() {
    auto& siblings = Siblings();
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
    std::unique_ptr<Object> self = std::move(*found);
    siblings.erase(found);
    parent_ = nullptr;
    return self;
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
    // Runs before anything changes, so a refused move leaves the tree as it was. Starting at the
    // new parent itself also catches an object put directly under itself.
    for (Object* above = parent.Get(); above; above = above->parent_) {
        if (above == this) throw std::logic_error("can't put " + Path() + " under itself");
    }
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = Scale();
    std::unique_ptr<Object> self = Detach();
    kept_ = kept_ && !parent;
    parent_ = parent.Get();
    (parent_ ? parent_->children_ : World::Get().Roots()).push_back(std::move(self));
    if (keep == Keep::worldPose) {
        const Vector3 parentScale = parent_ ? parent_->Scale() : Vector3(1);
        // Divides out the new parent: world scale 6 under a parent of scale 2 becomes local 3, and
        // under a parent axis of 0 it becomes 0.
        localScale_ =
            scale * Vector3(SafeInverse(parentScale.x), SafeInverse(parentScale.y), SafeInverse(parentScale.z));
        localRotation_ = parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation;
        localPosition_ = parent_ ? parent_->ToLocal(position) : position;
    }
    // Needed for localPose too, as the same local values give another world pose under another
    // parent.
    MarkPoseStale();
    RefreshActive();
}

Ref<Object> Object::Find(std::string_view path) const {
    if (path.empty() || path == ".") return const_cast<Object*>(this);
    if (path.front() == '/') {
        path.remove_prefix(1);
        for (const auto& root : World::Get().Roots()) {
            const std::string_view name = root->name_;
            if (path == name) return root.get();
            // The name must end at a slash: "Arm/Hand" enters a root "Arm" with "Hand" left to
            // find, but not a root "Ar".
            if (path.starts_with(name) && path.size() > name.size() && path[name.size()] == '/') {
                if (Ref<Object> found = root->Find(path.substr(name.size() + 1))) return found;
            }
        }
        return {};
    }
    const auto step = [&](std::string_view head, std::string_view rest) -> Ref<Object> {
        Object* next = head == ".." ? parent_ : head == "." ? const_cast<Object*>(this) : nullptr;
        if (!next) return {};
        return rest.empty() ? Ref<Object>(next) : next->Find(rest);
    };
    if (path.starts_with("../") || path == "..") return step("..", path.size() > 2 ? path.substr(3) : "");
    if (path.starts_with("./")) return step(".", path.substr(2));
    // A child's name may hold a "/" itself, so each child whose name starts the path is tried.
    for (const auto& child : children_) {
        const std::string_view name = child->name_;
        if (path == name) return child.get();
        if (path.starts_with(name) && path.size() > name.size() && path[name.size()] == '/') {
            if (Ref<Object> found = child->Find(path.substr(name.size() + 1))) return found;
        }
    }
    return {};
}

Object& Object::At(std::string_view path) const {
    const Ref<Object> found = Find(path);
    if (!found) throw std::runtime_error(Path() + " has nothing at \"" + std::string(path) + "\"");
    return *found;
}

void Object::ThrowMissing(std::string_view typeName) const {
    throw std::runtime_error(Path() + " has no " + std::string(typeName));
}

void Object::MoveToFirstSibling() {
    auto& siblings = Siblings();
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
    // Shifts the ones before it by one and keeps their order: moving C in A, B, C gives C, A, B.
    std::rotate(siblings.begin(), found, found + 1);
}

void Object::MoveToLastSibling() {
    auto& siblings = Siblings();
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
    std::rotate(found, found + 1, siblings.end());
}

void Object::Attach(std::unique_ptr<Component> component, std::string_view typeName) {
    Component& attached = *component;
    attached.owner_ = this;
    attached.typeName_ = typeName;
    components_.push_back(std::move(component));
    World::Get().Register(attached);
    if (!underConstruction_) attached.Refresh();
}

void Object::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkPoseStale();
}

void Object::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    MarkPoseStale();
}

void Object::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkPoseStale();
}

void Object::ResetLocalPose() {
    localPosition_ = {};
    localRotation_ = {};
    localScale_ = Vector3(1);
    MarkPoseStale();
}

Quaternion Object::Rotation() const {
    if (poseStale_) UpdatePose();
    return rotation_;
}

Vector3 Object::Scale() const {
    if (poseStale_) UpdatePose();
    return scale_;
}

void Object::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

void Object::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's conjugate on the left undoes the
    // parent. That equals the inverse only for unit quaternions.
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void Object::LookAt(Vector3 point) {
    const Vector3 direction = point - Position();
    if (!IsZero(direction)) SetRotation(LookRotation(direction));
}

// Undoes the pose in reverse order: translation, rotation, then scale. With position 10, scale 2
// and no rotation, world 14 becomes (14 - 10) / 2 = 2.
Vector3 Object::ToLocal(Vector3 worldPoint) const {
    if (poseStale_) UpdatePose();
    const Vector3 unrotated = glm::conjugate(rotation_) * (worldPoint - Vector3(localToWorld_[3]));
    return unrotated * Vector3(SafeInverse(scale_.x), SafeInverse(scale_.y), SafeInverse(scale_.z));
}

void Object::MarkPoseStale() {
    // A stale object's descendants are stale too, so the walk stops there.
    if (poseStale_) return;
    // Set before the components are told, so that one reading the pose in its callback gets the
    // new one. Further moves before the next read return above without a second call.
    poseStale_ = true;
    if (poseWatched_) {
        for (const auto& component : components_) component->OnPoseChanged();
    }
    for (const auto& child : children_) child->MarkPoseStale();
}

void Object::UpdatePose() const {
    const Matrix4 local = PoseMatrix(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Reading the parent first brings the ancestors up to date, so a fresh object never sits
        // below a stale one. MarkPoseStale relies on that to stop early.
        localToWorld_ = parent_->LocalToWorld() * local;
        rotation_ = parent_->Rotation() * localRotation_;
        scale_ = parent_->Scale() * localScale_;
    } else {
        localToWorld_ = local;
        rotation_ = localRotation_;
        scale_ = localScale_;
    }
    poseStale_ = false;
}
