/*
 * Sends one rice ball and one wasabi dab towards a topping and remembers that topping for the
 * board. The flights, the joining and the way home run in each piece's own SushiTween, so the day
 * reset here only clears the station's own state.
 */
#include "food/sushi_controller.h"

#include "core/event_manager.h"
#include "food/sushi_tween.h"

rt::InstanceSlot<SushiController> SushiController::instance{"SushiController"};

void SushiController::Awake() {
    instance.Take(*this);
}

void SushiController::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_Sushi(); });
}

bool SushiController::HasPieces(bool isLeft) const {
    const rt::GameObject* wasabi = isLeft ? wasabiLeft : wasabiRight;
    // MakeSushi takes child riceCnt of both stacks, so each must hold more than riceCnt pieces:
    // with riceCnt 0, one is enough. If either stack is short, neither piece moves.
    return sushiRice && wasabi && sushiRice->ChildCount() > riceCnt &&
           wasabi->ChildCount() > riceCnt;
}

void SushiController::MakeSushi(const rt::Vector3& targetPos, rt::GameObject& sushiTr,
                                bool isLeft) {
    if (!HasPieces(isLeft)) return;
    toppings[isLeft ? 0 : 1] = rt::Ref<rt::GameObject>(&sushiTr);
    rt::GameObject* rice = sushiRice->GetChild(riceCnt);
    rt::GameObject* wasabi = (isLeft ? wasabiLeft : wasabiRight)->GetChild(riceCnt);
    if (auto* dab = wasabi->GetComponent<SushiTween>()) dab->MoveToSushi(targetPos, *rice);
    if (auto* ball = rice->GetComponent<SushiTween>()) ball->MoveToSushi(targetPos, sushiTr);
}

void SushiController::ClearDay_Sushi() {
    riceCnt = 0;
    toppings = {};
    isLeftSushi = isRightSushi = false;
}
