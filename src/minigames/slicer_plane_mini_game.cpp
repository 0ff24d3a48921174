/*
 * Moves the plane through the row with one tween while the chop rhythm calls CutSlice, which turns
 * hits into a stop, a progress report or two new pieces. A cut goes through Kes for the hulls, the
 * pool for the pieces and BilesenEkle for their physics and burst. The material, burst strength
 * and effect counter belong to one sweep and are set anew by OnEnable, which must therefore run
 * before a cut. The sweep's end switches off the input and reports the win.
 */
#include "minigames/slicer_plane_mini_game.h"

#include "chopping/slice_pooling_manager.h"
#include "controls/touch_manager.h"
#include "core/event_manager.h"
#include "core/prefs.h"
#include "minigames/mini_game_manager.h"
#include "minigames/slice_mini_game.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_targets.h"

namespace {

// What a cut finds: a thin slab along the plane (its local y is the normal), reaching far
// up and down (local x) and across the row (local z).
constexpr rt::Vector3 kCutHalfExtents{5, 0.0001f, 0.5f};
constexpr float kObstacleForce = 1500;
constexpr rt::Vector3 kObstacleOffset{0, -3, -1.5f};
constexpr float kForceRadius = 30;
constexpr float kLateForceFromX = 18;
constexpr float kSecondLookY = -1.7f;
constexpr float kPieceMass = 2, kPieceDrag = 0, kPieceAngularDrag = 0.2f;

}  // namespace

void SlicerPlaneMiniGame::Awake() {
    // Taken once, by index, because ShowEffect later moves effects out from under the plane and
    // the child order changes.
    for (int i = 0; i < kEffectCount; ++i)
        effects[static_cast<size_t>(i)] = Object().GetChild(i + 1);
}

void SlicerPlaneMiniGame::Start() {
    // Hiding the object runs OnDisable, which also kills the sweep and puts the plane back.
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { Object().SetActive(false); });
}

bool SlicerPlaneMiniGame::IsSecondLook() const {
    return themeCheck % 4 == 2;
}

void SlicerPlaneMiniGame::OnEnable() {
    rt::GameObject& self = Object();
    if (auto* renderer = self.GetComponent<rt::MeshRenderer>();
        renderer && !renderer->materials.empty())
        mat = renderer->materials.front();
    startPos = self.Position();
    themeCheck = Prefs::Get(GetEngine().GetStore(), Prefs::MiniGameCnt);
    // A damaged counter is played as slot 0 (the flow reports it), in slot 0's look.
    if (themeCheck < 0 || themeCheck >= MiniGameManager::kSlotCount) themeCheck = 0;
    // Every sweep starts with the first effect and the scene's burst strength.
    if (!started_) {
        // Saved on the first enable only: BilesenEkle overwrites forceX late in a sweep, and a
        // later enable would take that value for the scene's.
        started_ = true;
        startForceX_ = forceX;
    }
    forceX = startForceX_;
    effectCnt = 0;
    // Linear at 64 / 12.8 = 5 units a second, so cuts 0.05 s apart give slices about 0.25 units
    // thick.
    sweep_ = rt::tween::MoveX(self, startPos.x + kSweepX, kSweepSeconds)
                 .SetEase(rt::Ease::Linear)
                 .OnComplete([this] {
                     // The input goes off first, so its OnDisable ends the chop and the knife
                     // sound before the win is reported.
                     if (rt::GameObject* parent = Object().Parent())
                         if (auto* game = parent->GetComponent<SliceMiniGame>())
                             game->SetEnabled(false);
                     if (MiniGameManager* flow =
                             MiniGameManager::instance.Require(*this, "the knife game's win"))
                         flow->OnClearBtn();
                 });
}

void SlicerPlaneMiniGame::OnDisable() {
    sweep_.Kill();
    StopAllCoroutines();
    Object().SetPosition(startPos);
}

void SlicerPlaneMiniGame::CutSlice() {
    rt::GameObject& self = Object();
    const rt::Vector3 centre = self.Position();
    const std::vector<rt::Collider*> found =
        GetEngine().Physics().OverlapBox(centre, kCutHalfExtents, self.Rotation(), mask);
    // Held as references and checked again below, because an earlier hit in this loop may have
    // hidden a later one; an object found through two colliders is skipped the second time once
    // its first cut has hidden it.
    std::vector<rt::Ref<rt::GameObject>> cut(found.size());
    for (size_t k = 0; k < found.size(); ++k)
        cut[k] = &found[k]->Object();
    MiniGameManager* flow = MiniGameManager::instance.Require(*this, "the knife game's progress");
    SlicePoolingManager* pool = SlicePoolingManager::instance.Require(*this, "cutting");
    for (const rt::Ref<rt::GameObject>& held : cut) {
        rt::GameObject* object = held.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        if (object->Layer() == kObstacleLayer) {
            const TouchManager* touch = TouchManager::instance.Get();
            if (touch && touch->isVibrate) GetEngine().GetHaptics().HeavyImpact();
            if (auto* body = object->GetComponent<rt::Rigidbody>())
                body->AddExplosionForce(kObstacleForce,
                                        centre + kObstacleOffset + rt::Vector3{forceValue, 0, 0},
                                        kForceRadius);
            if (SliceMiniGame* game = SliceMiniGame::instance.Get()) game->StopKnife(false);
            return;
        }
        // Reported before the cut is tried, so a hit the plane fails to split counts as well.
        if (flow) flow->SliceMiniGameProgress();
        if (IsSecondLook() && subMat) mat = subMat;
        std::optional<rt::SlicedHull> hulls = Kes(*object);
        // Without hulls or pieces the object stays shown and whole; it is hidden only once both
        // pieces are ready.
        if (!hulls || !pool) continue;
        auto pieces = pool->ShowHulls(*object, *hulls, mat);
        if (!pieces) continue;
        BilesenEkle(*pieces->first, true);
        BilesenEkle(*pieces->second, false);
        object->SetActive(false);
    }
}

std::optional<rt::SlicedHull> SlicerPlaneMiniGame::Kes(const rt::GameObject& obj) const {
    return CutByKnife(obj, Object());
}

void SlicerPlaneMiniGame::BilesenEkle(rt::GameObject& obj, bool isForce) {
    // Once past 18 the stronger burst holds for the rest of the sweep: a scene value of 600
    // becomes 1000, and the next OnEnable puts 600 back.
    if (Object().LocalPosition().x > kLateForceFromX) forceX = kLateForce;
    obj.SetLayer(kHullLayer);
    if (auto* collider = obj.GetComponent<rt::MeshCollider>()) {
        collider->convex = false;
        const auto* filter = obj.GetComponent<rt::MeshFilter>();
        collider->sharedMesh = filter ? filter->mesh : nullptr;
        collider->convex = true;
    }
    auto* body = obj.GetComponent<rt::Rigidbody>();
    if (body) {
        body->mass = kPieceMass;
        body->drag = kPieceDrag;
        body->angularDrag = kPieceAngularDrag;
        body->interpolation = rt::RigidbodyInterpolation::Interpolate;
    }
    if (!isForce) {
        if (body) body->constraints = rt::RigidbodyConstraints::FreezePositionZ;
        return;
    }
    ShowEffect();
    if (!body) return;
    rt::Random& random = GetEngine().GetRandom();
    const float y = IsSecondLook() ? kSecondLookY : random.Range(-1.5f, -0.5f);
    const float z = random.Range(-1.5f, 1.0f);
    // The burst centre lies below the plane and, with the default forceValue, 0.2 ahead of it in
    // x, so the piece is driven up and back, away from the food still to be cut.
    body->AddExplosionForce(forceX, Object().Position() + rt::Vector3{forceValue, y, z},
                            kForceRadius);
}

void SlicerPlaneMiniGame::ShowEffect() {
    // Past the last effect the first ones are used again, at the new cut.
    rt::GameObject* effect = effects[static_cast<size_t>(effectCnt % kEffectCount)];
    effectCnt = (effectCnt + 1) % kEffectCount;
    if (!effect) return;
    // Hidden first, so that a reused effect that is still showing is enabled afresh.
    effect->SetActive(false);
    effect->SetParent(Object().Parent());
    effect->SetPosition(Object().Position());
    effect->SetActive(true);
}
