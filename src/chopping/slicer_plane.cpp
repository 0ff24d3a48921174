#include "chopping/slicer_plane.h"

#include "chopping/slice_obj_move.h"
#include "chopping/slice_pooling_manager.h"
#include "core/event_manager.h"
#include "food/food_object.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace {

using FoodInfo::FoodName;

constexpr float kWaitBeforeCut = 1.5f;
// Half the time between two strokes: the knife turns and moves on in the middle.
constexpr float kStrokeHalf = 0.12f;
constexpr float kStrokeStep = 0.175f;
// The knife's turn about y: -25..-20 degrees for the first stroke, -29..-20 for the others.
constexpr int kTurnFrom = -20, kFirstTurnTo = -26, kTurnTo = -30;
// What a stroke finds: a thin slab along the knife's plane (its local y), reaching far along
// the blade (local x) and across the board (local z).
constexpr rt::Vector3 kStrokeHalfExtents{5, 0.0001f, 0.5f};
// Where the effects wait under the knife.
constexpr rt::Vector3 kEffectRest{1.6f, 0, 0};
// A new piece's body, and the knock that throws an upper piece off the rest.
constexpr float kPieceMass = 5, kPieceDrag = 1, kPieceAngularDrag = 2;
constexpr float kKnock = 300, kKnockRadius = 20;
constexpr rt::Vector3 kKnockOffset{0.2f, -0.1f, 0};

struct KnifeColors {
    rt::Color color;
    rt::Color emission;
};

// The knife's colours for an ingredient, or nothing to leave them as they are.
std::optional<KnifeColors> KnifeColorsOf(FoodName name) {
    using rt::Color;
    switch (name) {
        case FoodName::Paprika:
        case FoodName::Manggo:
            return KnifeColors{Color::FromBytes(255, 238, 7), Color::FromBytes(128, 119, 42)};
        case FoodName::Tomato:
        case FoodName::Strawberry:
            return KnifeColors{Color::FromBytes(200, 23, 17), Color::FromBytes(200, 23, 17)};
        case FoodName::Kiwi:
            return KnifeColors{Color::FromBytes(119, 145, 76), Color::FromBytes(28, 60, 17)};
        default:
            return std::nullopt;
    }
}

}  // namespace

void SlicerPlane::Awake() {
    for (int i = 0; i < kEffectCount; ++i)
        effects[static_cast<size_t>(i)] = Object().GetChild(i + 1);
}

void SlicerPlane::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { Object().SetActive(false); });
}

void SlicerPlane::SetSliceFoodInfo(FoodInfo::AllFoodInfo& foodTemp) {
    sliceFood = &foodTemp;
    const std::optional<KnifeColors> colors = KnifeColorsOf(foodTemp.myName);
    if (!colors || !mat) return;
    mat->SetColor("_Color", colors->color);
    mat->SetColor("_EmissionColor", colors->emission);
}

void SlicerPlane::OnEnable() {
    if (auto* renderer = Object().GetComponent<rt::MeshRenderer>();
        renderer && !renderer->materials.empty())
        mat = renderer->materials.front();
    startPos = Object().Position();
    StartCoroutine(SliceStart());
}

void SlicerPlane::OnDisable() {
    rt::GameObject& self = Object();
    self.SetPosition(startPos);
    // The effects left where their strokes were go back under the knife, also when a day
    // clear ends the run before its last stroke.
    for (rt::GameObject* effect : effects) {
        if (!effect) continue;
        effect->SetParent(&self, false);
        effect->SetLocalPosition(kEffectRest);
        effect->SetActive(false);
    }
    if (idleKnife) idleKnife->SetActive(true);
    isFirst = false;
}

rt::Task SlicerPlane::SliceStart() {
    if (idleKnife) idleKnife->SetActive(false);
    if (sliceObj) sliceObj->isSlice = true;
    co_await rt::WaitForSeconds{kWaitBeforeCut};
    rt::Random& random = GetEngine().GetRandom();
    rt::GameObject& self = Object();
    self.SetEulerAngles({0, static_cast<float>(random.Range(kTurnFrom, kFirstTurnTo)), 90});
    // One cross-section material for the run: later recolouring of the knife leaves it alone.
    auto cutFace = std::make_shared<rt::Material>(mat ? *mat : rt::Material{});
    for (int i = 0; i < kStrokes; ++i) {
        Stroke(i, cutFace);
        co_await rt::WaitForSeconds{kStrokeHalf};
        self.SetEulerAngles({0, static_cast<float>(random.Range(kTurnFrom, kTurnTo)), 90});
        self.Translate({kStrokeStep, 0, 0});
        co_await rt::WaitForSeconds{kStrokeHalf};
    }
    if (sliceObj) sliceObj->SliceObjs();
    self.SetActive(false);
}

void SlicerPlane::Stroke(int i, const std::shared_ptr<rt::Material>& cutFace) {
    rt::GameObject& self = Object();
    if (rt::GameObject* effect = effects[static_cast<size_t>(i)]) {
        if (auto* particles = effect->GetComponent<rt::ParticleSystem>(); particles && mat)
            particles->startColor = mat->GetColor();
        effect->SetActive(true);
        // It stays where the stroke was while the knife moves on.
        effect->SetParent(self.Parent());
    }
    SlicePoolingManager* pool = SlicePoolingManager::instance.Require(*this, "cutting");
    if (!pool) return;
    const std::vector<rt::Collider*> found = GetEngine().Physics().OverlapBox(
        self.Position(), kStrokeHalfExtents, self.Rotation(), mask);
    std::vector<rt::Ref<rt::GameObject>> cut(found.size());
    for (size_t k = 0; k < found.size(); ++k)
        cut[k] = &found[k]->Object();
    for (const rt::Ref<rt::GameObject>& held : cut) {
        rt::GameObject* object = held.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        std::optional<rt::SlicedHull> hulls = Kes(*object);
        if (!hulls) continue;
        auto pieces = pool->ShowHulls(*object, *hulls, cutFace);
        if (!pieces) continue;
        BilesenEkle(*pieces->first, true);
        BilesenEkle(*pieces->second, false);
        if (!isFirst) {
            isFirst = true;
            AddSliceFoodInfo(*pieces->first);
            pieces->first->SetLayer(kFoodSliceLayer);
        }
        object->SetActive(false);
    }
}

std::optional<rt::SlicedHull> SlicerPlane::Kes(const rt::GameObject& obj) const {
    return CutByKnife(obj, Object());
}

void SlicerPlane::BilesenEkle(rt::GameObject& obj, bool isUpper) {
    obj.SetLayer(kLowerLayer);
    if (auto* collider = obj.GetComponent<rt::MeshCollider>()) {
        const auto* filter = obj.GetComponent<rt::MeshFilter>();
        collider->sharedMesh = filter ? filter->mesh : nullptr;
        collider->convex = true;
    }
    auto* body = obj.GetComponent<rt::Rigidbody>();
    if (body) {
        body->mass = kPieceMass;
        body->drag = kPieceDrag;
        body->angularDrag = kPieceAngularDrag;
    }
    if (!isUpper) return;
    if (body) body->AddExplosionForce(kKnock, obj.Position() + kKnockOffset, kKnockRadius);
    obj.SetLayer(kSliceLayer);
}

void SlicerPlane::AddSliceFoodInfo(rt::GameObject& temp) {
    FoodInfo::AllFoodInfo* food = sliceFood.Get();
    if (!food) return;
    FoodObject* piece = temp.GetComponent<FoodObject>();
    if (!piece) piece = &temp.AddComponent<FoodObject>();
    piece->SetFoodInfo(*food);
}
