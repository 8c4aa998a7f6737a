#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Names.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Component;
struct Blueprint;

/// A node of the scene: a name, a pose under its parent, and components. The scene owns it.
///
/// World poses are worked out when they are read, so moving an object costs little until then.
class Object final : public Referable {
public:
    /// An empty, active object at its parent's origin, or at the scene's root.
    static Ref<Object> Create(std::string name, Ref<Object> parent = {});
    ~Object();

    /// Destroys the object and everything under it at the end of the frame.
    void Destroy();
    /// Makes this a root object that scene changes leave alone.
    void KeepAcrossScenes();
    /// A new sibling as the content file describes this object, with this one's active flag. Other changes that were
    /// made since it was loaded are not copied. Throws for an object that was made in code.
    Ref<Object> Clone() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    int Layer() const { return layer_; }
    /// For this object alone. Counts as a change of pose for the components that watch it.
    void SetLayer(int layer);

    /// The object's own flag.
    bool IsActive() const { return active_; }
    bool IsActiveInScene() const { return activeInScene_; }
    void SetActive(bool active);

    // The tree

    Ref<Object> Parent() const { return parent_; }
    enum class Keep { localPose, worldPose };
    /// Becomes the last child of `parent`, or a root object for none.
    void SetParent(Ref<Object> parent, Keep keep = Keep::localPose);
    /// Valid until the tree changes.
    const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Follows names joined by "/", active or not; ".." is the parent and a leading "/" the scene's root. Empty when
    /// the path leads nowhere.
    Ref<Object> Find(std::string_view path) const;
    /// As Find, but throws an error that names the path.
    Object& At(std::string_view path) const;
    void MoveToFirstSibling();
    void MoveToLastSibling();

    // Components

    /// Calls its OnCreate at once if the object is active.
    template <class T>
    Ref<T> AddComponent() {
        auto component = std::make_unique<T>();
        const Ref<T> ref = component.get();
        Attach(std::move(component), ClassName<T>());
        return ref;
    }
    /// The first that is a T; empty when there is none.
    template <class T>
    Ref<T> GetComponent() const {
        for (const auto& component : components_) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return {};
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    /// The T of the object at `path`; throws an error that names both when there is none.
    template <class T>
    T& Get(std::string_view path = {}) const {
        Object& object = At(path);
        T* found = object.GetComponent<T>().Get();
        if (!found) object.ThrowMissing(ClassName<T>());
        return *found;
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    Ref<T> GetComponentInParents() const {
        const Ref<T> found = GetComponent<T>();
        return found || !parent_ ? found : parent_->GetComponentInParents<T>();
    }
    /// Every T on this object and under it, active or not, parents first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInTree() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }
    /// Valid until a component is added or the frame ends.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Pose

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vector3(scale)); }
    /// Position zero, no rotation, unit scale.
    void ResetLocalPose();

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    /// The product of the local scales, which is exact unless an uneven scale lies above a rotation.
    Vector3 Scale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    Vector3 Forward() const { return Rotation() * kForward; }
    Vector3 Right() const { return Rotation() * kRight; }
    /// Turns +z towards a point; does nothing for the object's own position.
    void LookAt(Vector3 point);

    const Matrix4& LocalToWorld() const {
        if (poseStale_) UpdatePose();
        return localToWorld_;
    }
    Vector3 ToWorld(Vector3 localPoint) const { return Vector3(LocalToWorld() * Vector4(localPoint, 1)); }
    /// An axis that is scaled to nothing gives 0.
    Vector3 ToLocal(Vector3 worldPoint) const;

private:
    friend class Component;
    friend class World;
    friend class ObjectBuilder;

    Object() = default;

    void Attach(std::unique_ptr<Component> component, std::string_view typeName);
    [[noreturn]] void ThrowMissing(std::string_view typeName) const;
    std::vector<std::unique_ptr<Object>>& Siblings() const;
    /// Takes the object out of the tree.
    std::unique_ptr<Object> Detach();
    void RefreshActive();
    bool UpdateActiveFlags();
    void RefreshComponents();
    void MarkPoseStale();
    void UpdatePose() const;

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
        }
        for (const auto& child : children_) child->Collect(found);
    }

    mutable Matrix4 localToWorld_;
    mutable Quaternion rotation_;
    mutable Vector3 scale_{1};
    mutable bool poseStale_ = true;
    bool poseWatched_ = false;
    bool active_ = true;
    bool activeInScene_ = false;
    bool kept_ = false;
    bool underConstruction_ = false;
    uint64_t serial_ = 0;
    int layer_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1};
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_;
    std::shared_ptr<const Blueprint> blueprint_;
};
