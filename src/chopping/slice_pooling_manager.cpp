#include "chopping/slice_pooling_manager.h"

#include "core/event_manager.h"
#include "food/all_food_info.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween.h"

rt::InstanceSlot<SlicePoolingManager> SlicePoolingManager::instance{"SlicePoolingManager"};
int SlicePoolingManager::poolingCnt = 0;

void SlicePoolingManager::Awake() {
    instance.Take(*this);
    poolingObj.clear();
    for (int i = 0; i < kPoolSize; ++i)
        if (rt::GameObject* piece = Object().GetChild(i)) poolingObj.push_back(piece);
}

void SlicePoolingManager::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { OffAllObjects(); });
}

int SlicePoolingManager::NextHidden(int from, int skip) const {
    const int count = std::min(kInUse, static_cast<int>(poolingObj.size()));
    if (count <= 0) return -1;
    // Past the pieces in use (or below them) the turn starts over at the first.
    if (from < 0 || from >= count) from = 0;
    for (int k = 0; k < count; ++k) {
        const int i = (from + k) % count;
        if (i != skip && !poolingObj[static_cast<size_t>(i)]->ActiveSelf()) return i;
    }
    return -1;
}

std::optional<std::pair<rt::GameObject*, rt::GameObject*>> SlicePoolingManager::ShowHulls(
    const rt::GameObject& cut, const rt::SlicedHull& hulls,
    const std::shared_ptr<rt::Material>& cutFace) {
    if (!hulls.upper || !hulls.lower) return std::nullopt;
    const int upper = NextHidden(poolingCnt, -1);
    const int lower = upper < 0 ? -1 : NextHidden(upper + 1, upper);
    if (lower < 0) return std::nullopt;
    poolingCnt = lower + 1;
    rt::GameObject& up = *poolingObj[static_cast<size_t>(upper)];
    rt::GameObject& down = *poolingObj[static_cast<size_t>(lower)];
    ShowHull(up, cut, hulls.upper, cutFace);
    ShowHull(down, cut, hulls.lower, cutFace);
    return std::pair{&up, &down};
}

void SlicePoolingManager::ShowHull(rt::GameObject& piece, const rt::GameObject& cut,
                                   std::shared_ptr<rt::Mesh> mesh,
                                   const std::shared_ptr<rt::Material>& cutFace) const {
    // The hull lies in the cut object's own space: the piece takes the cut object's whole pose
    // (the pool holder has none of its own), turn included, or it would be drawn turned away
    // from where it was cut.
    piece.SetPosition(cut.Position());
    piece.SetRotation(cut.Rotation());
    piece.SetLocalScale(cut.LossyScale());
    piece.SetActive(true);
    const int submeshes = mesh->SubMeshCount();
    if (auto* filter = piece.GetComponent<rt::MeshFilter>()) filter->mesh = std::move(mesh);
    auto* renderer = piece.GetComponent<rt::MeshRenderer>();
    if (!renderer) return;
    const auto* from = cut.GetComponent<rt::MeshRenderer>();
    const auto* fromFilter = cut.GetComponent<rt::MeshFilter>();
    renderer->materials = from ? from->materials : std::vector<std::shared_ptr<rt::Material>>{};
    const int cutSubmeshes = fromFilter && fromFilter->mesh ? fromFilter->mesh->SubMeshCount() : 0;
    if (cutSubmeshes != submeshes) {
        // Each material of the cut object's submeshes, then the new cut face.
        renderer->materials.resize(
            static_cast<size_t>(std::max(cutSubmeshes, 1)),
            renderer->materials.empty() ? cutFace : renderer->materials.back());
        renderer->materials.push_back(cutFace);
    }
}

void SlicePoolingManager::OffAllObjects() {
    for (rt::GameObject* piece : poolingObj)
        piece->SetActive(false);
}

// --- a pooled piece ----------------------------------------------------------------------------

void SliceObjectReset::Awake() {
    rb = Object().GetComponent<rt::Rigidbody>();
}

void SliceObjectReset::OnDisable() {
    rt::GameObject& self = Object();
    if (auto* food = self.GetComponent<FoodInfo::AllFoodInfo>()) self.DestroyComponent(*food);
    // A piece hidden on its way to a plate stops there: its flight must not carry the next hull
    // it shows.
    GetEngine().Tweens().KillTweensOf(self);
    self.SetLocalPose(startPos, startRot, startScale);
    if (auto* collider = self.GetComponent<rt::Collider>()) collider->SetEnabled(true);
    if (rb) {
        rb->isKinematic = false;
        // The knife mini-game holds the pieces left in its row along z.
        rb->constraints = rt::RigidbodyConstraints::None;
        rb->SetVelocity(rt::Vector3::Zero());
        rb->SetAngularVelocity(rt::Vector3::Zero());
    }
}

std::optional<rt::SlicedHull> CutByKnife(const rt::GameObject& obj, const rt::GameObject& knife) {
    const auto* filter = obj.GetComponent<rt::MeshFilter>();
    if (!filter || !filter->mesh) return std::nullopt;
    return rt::SliceMesh(*filter->mesh, obj.LocalToWorldMatrix(), knife.Position(), knife.Up());
}
