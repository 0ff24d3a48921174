#pragma once
// Scene objects, their transforms and their components.
//
// A GameObject has a name (unique among its siblings), a layer (0..31), a tag, an active flag,
// one transform and ordered children. Components attach to one object for its whole life.
// Objects belong to their Scene, which creates and destroys them; they are neither copyable
// nor movable, so raw pointers to them stay valid until the scene destroys them. Code that
// may outlive an object holds a Ref<T> or the object's Token() instead.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math/math.h"

namespace rt {

class Engine;
class Scene;
class GameObject;

// Keeps a flag that expires when its owner is destroyed; cheap to copy.
using LifeToken = std::weak_ptr<const void>;

// Base of everything attached to a GameObject.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object this component is attached to.
    GameObject& Object() const { return *object_; }
    Engine& GetEngine() const;
    // Expires when this component is destroyed.
    LifeToken Token() const { return alive_; }
    // Whether the component takes part (drawn, simulated, updated). Plain components simply
    // keep the flag; Behaviour adds the enable/disable lifecycle.
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }

protected:
    Component() = default;
    // Called once the component is attached to its object (Object() is valid from here on).
    virtual void OnAttach() {}
    // Called once when DestroyComponent marks the component for removal at the end of the
    // frame (GetComponent no longer finds it from here on).
    virtual void OnRemovalRequested() {}
    // Asks for OnObjectChanged calls from now on (for runtime registries that keep what they
    // derived from the object, such as physics).
    void ListenToObjectChanges();
    // The object's world pose or scale, its parent, its layer or its activity in the hierarchy
    // may have changed (its own or an ancestor's). A pose change is told when the transform
    // turns dirty: a listener reads the transform (LocalToWorldMatrix) once it has taken note,
    // so that the next change is told again. Must not change the scene.
    virtual void OnObjectChanged() {}

    bool enabled_ = true;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    bool pendingRemoval_ = false;
    bool listens_ = false;
    std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

// A non-owning reference to a component or object that reads as null once the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target), token_(target ? target->Token() : LifeToken{}) {}
    Ref(T& target) : Ref(&target) {}
    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    T* target_ = nullptr;
    LifeToken token_;
};

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- identity -------------------------------------------------------------------------
    const std::string& Name() const { return name_; }
    // Path from the root, names joined with '/', e.g. "PlayField/Grill0/Slot1".
    std::string Path() const;
    int Layer() const { return layer_; }
    // Values outside 0..31 are clamped into range.
    void SetLayer(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    Scene& GetScene() const { return *scene_; }
    Engine& GetEngine() const;
    LifeToken Token() const { return alive_; }

    // --- activity -------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    // True when this object and all its ancestors are active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Show (true) or hide (false). Runs the enable or disable lifecycle of every behaviour below
    // whose hierarchy activity changes, at once; hiding also stops their timed sequences.
    void SetActive(bool active);

    // --- hierarchy ------------------------------------------------------------------------
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Child by index, or nullptr when the index is out of range.
    GameObject* GetChild(int index) const;
    const std::vector<GameObject*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    // Appends this object as the last child of `parent` (nullptr: a root of the scene).
    // With worldPositionStays the world pose is kept (scale as far as representable);
    // otherwise the local values are kept. A parent below this object is refused.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Object at a relative path below this one ("Shelf/Tomato"), or nullptr.
    GameObject* Find(std::string_view relativePath) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // --- transform ------------------------------------------------------------------------
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // Sets the local values in one step (used by builders and resets).
    void SetLocalPose(const Vector3& p, const Quaternion& q, const Vector3& s);

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, ignoring skew from rotated non-uniform parents.
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    // Kept until the world matrix changes: physics writes many children of one parent a step.
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    // Moves by `delta` in world space.
    void Translate(const Vector3& delta) { SetPosition(Position() + delta); }

    // --- components -----------------------------------------------------------------------
    // Adds a component; on an object that is active in a loaded scene a behaviour wakes and
    // enables at once (its Start runs before its first update).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // First component of type T (or derived from T), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsPendingRemoval(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Depth-first search of this object and its descendants (active ones unless asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object or its nearest ancestor carrying a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Removes a component at the end of the frame (disable and destroy callbacks run first).
    void DestroyComponent(Component& component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    GameObject(Scene& scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (GameObject* child : children_)
            child->CollectInChildren(out, includeInactive);
    }
    // Adds this object's T components that are not being removed to `out`, in order.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsPendingRemoval(*c)) out.push_back(t);
    }
    // The component as a T, or null. A final T is told by its exact type: much cheaper than a
    // cast that walks the class tree, and lookups run every frame.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    void Attach(std::unique_ptr<Component> component);
    static bool IsPendingRemoval(const Component& c);
    void MarkTransformDirty();
    // Calls OnObjectChanged on the components that listen.
    void TellListeners();
    void RefreshActiveInHierarchy(bool parentActive);
    void RemoveChild(GameObject* child);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4x4 localToWorld_;
    mutable Quaternion worldRotation_;
    mutable bool transformDirty_ = true;
    mutable Matrix4x4 worldToLocal_;
    mutable bool inverseStale_ = true;  // worldToLocal_ is not the inverse of localToWorld_
    bool hasListeners_ = false;         // a component asked for OnObjectChanged (stays set)

    std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
