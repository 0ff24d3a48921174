#pragma once
// One prepared piece of the sushi station, by its role: a rice ball (it flies up and over the
// board, drops onto it, shows its laver and joins the topping), a wasabi dab (it flies over the
// board and joins the rice ball it flew with) or a leaf of laver (it never moves). Whenever the
// piece is hidden away from its stack (with the served or thrown-away sushi it belongs to), it
// goes back to the end of its stack in its start pose; a rice ball gets its body back then,
// so that it can drop again the next time it is used.

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/coroutine.h"
#include "platform/tween/tween.h"

class SushiTween : public rt::Behaviour {
public:
    enum class MyName { Rice = 0, Wasabi = 1, Laver = 2 };
    // A rice ball drops onto its board on this layer, which the plates ignore.
    static constexpr int kDropLayer = 11;
    // A waiting or resting piece's layer.
    static constexpr int kRestLayer = 16;

    // --- scene -------------------------------------------------------------------------------
    MyName myName = MyName::Rice;

    // --- recorded when the piece starts ------------------------------------------------------
    // The piece's stack, and its local pose in it.
    rt::GameObject* myParent = nullptr;
    rt::Vector3 startPos{};
    rt::Quaternion startRot = rt::Quaternion::Identity();
    rt::Vector3 startScale{};

    // Flies to the board at `targetPos` (world) and joins `parentTr`: the rice ball for a
    // wasabi dab, the topping's main body for a rice ball. A leaf of laver stays.
    void MoveToSushi(const rt::Vector3& targetPos, rt::GameObject& parentTr);
    // The rice ball's drop onto the board and its joining the topping `sushiTr`.
    rt::Task SushiDelay(rt::GameObject* sushiTr);
    // Listener of the day-clear event: back in the stack in the start pose, with a kinematic
    // body if it has none.
    void ClearDay_Sushi();

protected:
    void Start() override;
    void OnDisable() override;

private:
    // Back at the end of its stack in its start pose.
    void Home();
    // A kinematic body on the resting layer, as the piece had in its stack.
    void GiveBody();
    void SetCollider(bool on);

    rt::Tween tween_;
    rt::Coroutine delay_;
};
