/*
 * Turns a fruit into a cup of juice on one of the machines. MakeJuice colours the tank, the stream
 * and the front cup, gives that cup its dish number, then starts the lid, the pressing of the
 * fruit and the filling of the tank side by side; the end of the filling starts the pouring. Start
 * records the materials and cups that the later calls use. ClearDay_Juice stops the tank and fruit
 * tweens and puts the recorded cups back on their racks.
 */
#include "food/juice_controller.h"

#include "core/event_manager.h"
#include "food/water_test.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_targets.h"

rt::InstanceSlot<JuiceController> JuiceController::instance{"JuiceController"};

namespace {

using FoodInfo::FoodName;

struct JuiceColor {
    rt::Color color, emission;
};

JuiceColor ColorOf(FoodName kind) {
    auto c = [](int r, int g, int b) { return rt::Color::FromBytes(r, g, b); };
    switch (kind) {
        case FoodName::Manggo:
            return {c(255, 238, 7), c(128, 119, 42)};
        case FoodName::Kiwi:
            return {c(119, 145, 76), c(28, 60, 17)};
        case FoodName::Strawberry:
            return {c(200, 23, 17), c(200, 23, 17)};
        // Any other kind paints white, so the colour of the previous fruit does not stay on the
        // machine.
        default:
            return {rt::Color::White(), rt::Color::White()};
    }
}

// Null when the object, its renderer or its first material is missing; Paint skips a null
// material, so callers need no check.
std::shared_ptr<rt::Material> MaterialOf(rt::GameObject* object) {
    auto* renderer = object ? object->GetComponent<rt::MeshRenderer>() : nullptr;
    return renderer && !renderer->materials.empty() ? renderer->materials.front() : nullptr;
}

void Paint(const std::shared_ptr<rt::Material>& material, const JuiceColor& color) {
    if (!material) return;
    material->SetColor("_Color", color.color);
    material->SetColor("_EmissionColor", color.emission);
}

void Pour(rt::GameObject* liquid) {
    if (auto* water = liquid ? liquid->GetComponent<WaterTest>() : nullptr) water->JuiceTween();
}

// Times from the MakeJuice call: the lid is at 90 degrees after 0.3 s, starts back at 1.3 s and is
// home at 1.6 s. The pressing and the tank start at 1.5 s and the sinking and the filling end at
// 2.5 s, when the pouring starts. The spin goes on to 3.5 s.
constexpr float kLidTurn = 0.3f;
constexpr float kLidOpenAgain = 1;
constexpr float kPressDelay = 1.5f;
constexpr float kSink = 1.5f;
constexpr float kSinkSeconds = 1;
constexpr float kSpinLeg = 0.2f;
// Ten legs of 0.2 s make 2 s, twice the sinking time, so the fruit is still turning for a second
// after it is down.
constexpr int kSpinLegs = 10;
constexpr float kTankFill = 1;

}  // namespace

void JuiceController::Awake() {
    instance.Take(*this);
}

void JuiceController::Start() {
    for (int m = 0; m < kMachines; ++m) {
        rt::GameObject* machine = juiceMachien[static_cast<size_t>(m)];
        juiceMats[static_cast<size_t>(m)] =
            MaterialOf(machine ? machine->GetChild(kTankChild) : nullptr);
        juiceFallMats[static_cast<size_t>(m)] =
            MaterialOf(machine ? machine->GetChild(kStreamChild) : nullptr);
        auto& cups = m == 0 ? leftJuiceChild : rightJuiceChild;
        rt::GameObject* rack = Rack(m);
        // The cups are remembered by pointer because a cup can leave its rack, and the day clear
        // must still find it. A missing rack leaves null entries, which the day clear skips.
        for (int i = 0; i < kCups; ++i)
            cups[static_cast<size_t>(i)] = rack ? rack->GetChild(i) : nullptr;
    }
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_Juice(); });
}

// Also the range check for FrontCup, CupsLeft and MakeJuice: a number outside the machines gives
// null.
rt::GameObject* JuiceController::Rack(int machienCnt) const {
    if (machienCnt < 0 || machienCnt >= kMachines) return nullptr;
    rt::GameObject* machine = juiceMachien[static_cast<size_t>(machienCnt)];
    return machine ? machine->GetChild(kRackChild) : nullptr;
}

// Looked up on each call, since the cup at child 0 changes when the one before it leaves the rack.
rt::GameObject* JuiceController::FrontCup(int machienCnt) const {
    rt::GameObject* rack = Rack(machienCnt);
    return rack ? rack->GetChild(0) : nullptr;
}

int JuiceController::CupsLeft(int machienCnt) const {
    rt::GameObject* rack = Rack(machienCnt);
    return rack ? rack->ChildCount() : 0;
}

void JuiceController::JuiceMatSet(int machienCnt, FoodName colorCnt) {
    if (machienCnt < 0 || machienCnt >= kMachines) return;
    const JuiceColor color = ColorOf(colorCnt);
    Paint(juiceMats[static_cast<size_t>(machienCnt)], color);
    Paint(juiceFallMats[static_cast<size_t>(machienCnt)], color);
    // The cup's material is fetched now, unlike the two recorded in Start, because a different cup
    // may be in front each time.
    if (rt::GameObject* cup = FrontCup(machienCnt))
        Paint(MaterialOf(cup->GetChild(kCupJuiceChild)), color);
}

void JuiceController::MakeJuice(int machienCnt, FoodInfo::AllFoodInfo& foodTemp) {
    // Rack() is asked first, so a bad number is refused before it indexes juiceMachien; a machine
    // without a rack is refused too.
    rt::GameObject* machine =
        Rack(machienCnt) ? juiceMachien[static_cast<size_t>(machienCnt)] : nullptr;
    if (!machine) return;
    const size_t m = static_cast<size_t>(machienCnt);
    JuiceMatSet(machienCnt, foodTemp.myName);
    rt::GameObject* cup = FrontCup(machienCnt);
    // The dish number is set at once, before any juice is poured. A fruit without a juice dish
    // leaves the cup's number as it was, and an empty rack skips this step.
    if (auto* juice = cup ? cup->GetComponent<FoodInfo::AllFoodInfo>() : nullptr)
        if (int dish = FoodInfo::DishNumbersOf(foodTemp.myName).juice; dish >= 0)
            juice->lastStateNum = dish;
    if (rt::GameObject* lid = machine->GetChild(kLidChild))
        rt::tween::LocalRotate(*lid, {90, 0, 0}, kLidTurn)
            .SetEase(rt::Ease::Linear)
            .OnComplete([lid] {
                rt::tween::LocalRotate(*lid, rt::Vector3::Zero(), kLidTurn)
                    .SetDelay(kLidOpenAgain)
                    .SetEase(rt::Ease::Linear);
            });
    // The model, not the food object, is pressed and later hidden. It is remembered so that
    // ClearDay_Juice can stop its tweens.
    fruit[m] = foodTemp.Object().GetChild(0);
    if (fruit[m]) PressFruit(*fruit[m]);
    rt::GameObject* tank = machine->GetChild(kTankChild);
    if (!tank) return;
    rt::GameObject* stream = machine->GetChild(kStreamChild);
    // The cup is captured here, so the juice goes to the cup that was in front when the fruit was
    // put in, even if another is in front 2.5 s later.
    twTemp[m] = rt::tween::LocalMoveY(*tank, 0, kTankFill)
                    .SetDelay(kPressDelay)
                    .SetEase(rt::Ease::Linear)
                    .OnComplete([tank, stream, cup] {
                        Pour(tank);
                        Pour(stream);
                        Pour(cup ? cup->GetChild(kCupJuiceChild) : nullptr);
                    });
}

void JuiceController::PressFruit(rt::GameObject& model) {
    // The height is read now, not when the sinking starts 1.5 s later: a model at height 2 sinks
    // to 0.5 even if it has moved in the meantime.
    const float y = model.Position().y;
    rt::tween::MoveY(model, y - kSink, kSinkSeconds)
        .SetDelay(kPressDelay)
        .SetEase(rt::Ease::Linear);
    rt::GameObject* fruitModel = &model;
    rt::tween::LocalRotate(model, {0, 179, 0}, kSpinLeg)
        .SetDelay(kPressDelay)
        .SetEase(rt::Ease::Linear)
        .SetLoops(kSpinLegs, rt::LoopType::Incremental)
        .OnStart([fruitModel] {
            // Kinematic from the moment the pressing starts, so that gravity and contacts do not
            // work against the tweens.
            if (auto* body = fruitModel->GetComponent<rt::Rigidbody>()) body->isKinematic = true;
        })
        .OnComplete([fruitModel] { fruitModel->SetActive(false); });
}

void JuiceController::ClearDay_Juice() {
    // A tank still filling is stopped, so that it does not start pouring after the reset.
    for (rt::Tween& t : twTemp)
        t.Kill();
    // A fruit still being pressed must not hide itself once it is back on its shelf.
    for (rt::GameObject*& model : fruit) {
        if (model) GetEngine().Tweens().KillTweensOf(*model);
        model = nullptr;
    }
    for (int m = 0; m < kMachines; ++m) {
        rt::GameObject* rack = Rack(m);
        if (!rack) continue;
        const auto& cups = m == 0 ? leftJuiceChild : rightJuiceChild;
        // Goes through the recorded cups, not the rack's children, to bring back those that have
        // left the rack.
        for (rt::GameObject* cup : cups) {
            if (!cup) continue;
            cup->SetParent(rack, false);
            cup->SetLocalPosition(rt::Vector3::Zero());
            cup->SetLocalRotation(rt::Quaternion::Identity());
            if (rt::GameObject* juice = cup->GetChild(kCupJuiceChild)) {
                if (auto* water = juice->GetComponent<WaterTest>()) water->StopTween();
                // Zero scale makes the juice invisible while its object stays active.
                juice->SetLocalScale(rt::Vector3::Zero());
            }
            // Only the front cup waits under the spout when a day starts.
            cup->SetActive(cup == cups.front());
        }
    }
    isLeftJuice = isRightJuice = false;
}
