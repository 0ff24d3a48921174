/*
 * Keeps a tree of scene objects and derives world pose and activity from an object's own values
 * and its parents'. Setters store local values and mark the subtree dirty; matrices are worked out
 * on the next read, so many writes cost one computation. Activity is pushed down the tree at once
 * and then handed to the scene, which runs the lifecycle hooks. Components that asked for it are
 * told of such changes on the way.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene/scene.h"

namespace rt {

Component::~Component() = default;

// listens_ picks out this component, and hasListeners_ lets TellListeners skip objects without
// listeners. object_ must be set, so OnAttach is the earliest place to call this, not a
// constructor.
void Component::ListenToObjectChanges() {
    listens_ = true;
    object_->hasListeners_ = true;
}

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const {
    return scene_->GetEngine();
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_)
        path = p->name_ + "/" + path;
    return path;
}

void GameObject::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == layer_) return;
    layer_ = layer;
    TellListeners();
}

// Under a hidden parent only the own flag changes: activeInHierarchy_ stays false and no hook
// runs. The flags of the whole subtree are refreshed before the scene is called, because its hooks
// read them.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActiveInHierarchy(!parent_ || parent_->activeInHierarchy_);
    if (was == activeInHierarchy_) return;
    if (activeInHierarchy_)
        scene_->OnActivated(*this);
    else
        scene_->OnDeactivated(*this);
}

// Goes down the tree so that a child sees its parent's fresh value. It runs no lifecycle hooks;
// the callers compare the old and new value and pass a change on to the scene.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool active = parentActive && activeSelf_;
    bool changed = active != activeInHierarchy_;
    activeInHierarchy_ = active;
    if (changed) TellListeners();
    for (GameObject* child : children_)
        child->RefreshActiveInHierarchy(activeInHierarchy_);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int GameObject::GetSiblingIndex() const {
    const std::vector<GameObject*>& siblings = parent_ ? parent_->children_ : scene_->Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::RemoveChild(GameObject* child) {
    std::erase(children_, child);
}

// Relinks first, then settles the pose and then the activity, so hooks run by the scene see the
// final place.
void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (destroyed_) return;
    if (parent && parent->IsChildOf(*this)) {
        GetEngine().Log("SetParent refused: " + parent->Path() + " lies below " + Path());
        return;
    }
    // World values are read before the links change, since afterwards the same calls would use the
    // new parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    // Re-parenting always appends, even to the same parent: resets rely on that to restore
    // the original order of a stack by re-adding every piece in turn.
    if (parent_)
        parent_->RemoveChild(this);
    else
        scene_->OnRootChanged(*this, false);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene_->OnRootChanged(*this, true);

    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = (parent_->Rotation().Inverse() * worldRot).Normalized();
            Vector3 ps = parent_->LossyScale();
            auto divide = [](float w, float p, float keep) {
                // A parent scale of almost zero cannot be divided out, so the local value is kept
                // on that axis. Otherwise a world scale of 6 under a parent scale of 2 gives a
                // local 3.
                return std::fabs(p) < 1e-8f ? keep : w / p;
            };
            localScale_ = {divide(worldScale.x, ps.x, localScale_.x),
                           divide(worldScale.y, ps.y, localScale_.y),
                           divide(worldScale.z, ps.z, localScale_.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    transformDirty_ = false;  // force the walk: the whole subtree has a new world pose
    MarkTransformDirty();

    bool was = activeInHierarchy_;
    RefreshActiveInHierarchy(!parent_ || parent_->activeInHierarchy_);
    if (was != activeInHierarchy_) {
        if (activeInHierarchy_)
            scene_->OnActivated(*this);
        else
            scene_->OnDeactivated(*this);
    }
}

// Takes one name per round: for "Shelf/Tomato" it finds Shelf among the children, then Tomato
// below Shelf. A missing name ends the loop with null; hidden children are found as well.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children_)
            if (child->name_ == part) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves current at this object, which counts as not found.
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

// --- transform -------------------------------------------------------------------------------

void GameObject::MarkTransformDirty() {
    // A dirty object always has dirty descendants, so the walk can stop at a dirty one.
    if (transformDirty_) return;
    transformDirty_ = true;
    TellListeners();
    for (GameObject* child : children_)
        child->MarkTransformDirty();
}

void GameObject::TellListeners() {
    if (!hasListeners_) return;
    for (const auto& c : components_)
        if (c->listens_) c->OnObjectChanged();
}

void GameObject::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkTransformDirty();
}

void GameObject::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.Normalized();
    MarkTransformDirty();
}

void GameObject::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkTransformDirty();
}

void GameObject::SetLocalPose(const Vector3& p, const Quaternion& q, const Vector3& s) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    localScale_ = s;
    MarkTransformDirty();
}

// Asks the parent for its matrix first, so a dirty chain is brought up to date from the top down.
// A clean object therefore has clean ancestors, which is what lets MarkTransformDirty stop early.
const Matrix4x4& GameObject::LocalToWorldMatrix() const {
    if (transformDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            localToWorld_ = parent_->LocalToWorldMatrix() * local;
            worldRotation_ = (parent_->Rotation() * localRotation_).Normalized();
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        transformDirty_ = false;
        // The inverse is only flagged here; WorldToLocalMatrix computes it when asked.
        inverseStale_ = true;
    }
    return localToWorld_;
}

Matrix4x4 GameObject::WorldToLocalMatrix() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    if (inverseStale_) {
        worldToLocal_ = m.Inverse();
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vector3 GameObject::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

void GameObject::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion GameObject::Rotation() const {
    LocalToWorldMatrix();
    return worldRotation_;
}

void GameObject::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

Vector3 GameObject::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 GameObject::TransformPoint(const Vector3& local) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 GameObject::InverseTransformPoint(const Vector3& world) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(world);
}

// --- components ------------------------------------------------------------------------------

void GameObject::Attach(std::unique_ptr<Component> component) {
    // object_ is set and the component listed before OnAttach, so the hook can use both. The scene
    // comes last, because it may call Awake at once.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    c.OnAttach();
    scene_->OnComponentAttached(c);
}

bool GameObject::IsPendingRemoval(const Component& c) {
    return c.pendingRemoval_;
}

// A second request, or one for another object's component, is ignored. The flag is set before the
// scene is told, because UpdateWalks reads it.
void GameObject::DestroyComponent(Component& component) {
    if (component.object_ != this || component.pendingRemoval_) return;
    component.pendingRemoval_ = true;
    component.OnRemovalRequested();
    scene_->OnComponentDestroyRequested(component);
}

}  // namespace rt
