#pragma once
// The food item behaviour of meat, salmon and egg: soft pieces whose look is a skinned mesh
// bent by a small rig of physics bodies, so that a piece flops when it lands.
//
// The behaviour sits on the rig's main body, which has a body and a box collider; its children
// 0, 1 and 2 have box colliders, children 0 and 1 also bodies; a salmon's child 4 is its fried
// look, shown in place of the skinned mesh once it is fried. The whole piece is the object two
// levels above the main body (the piece root); its child 1 carries the skinned mesh.
//
// While one piece of this class is selected or flying to the grill, no other answers a release.
// One grill timer (cooking or burning) per stay on the grill: lifting the piece off starts the
// next stay.

#include <array>
#include <memory>

#include "food/all_food_info.h"
#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

class FoodRealObject : public FoodInfo::AllFoodInfo {
public:
    // The main body's children with colliders, the first kRigBodies of them with bodies.
    static constexpr int kRigBones = 3;
    static constexpr int kRigBodies = 2;
    // The piece root's child with the skinned mesh.
    static constexpr int kMeshChild = 1;
    // The main body's child with a salmon's fried look.
    static constexpr int kFriedLookChild = 4;
    // A fried piece lies smaller than it came: in the basket and when put back.
    static constexpr float kFriedScale = 0.8f;

    // --- scene -------------------------------------------------------------------------------
    // Cooked colour tweened onto the material while cooking.
    rt::Color grillMeatCol = rt::Color::Black();
    // The cooked material put on the mesh when the piece is grilled.
    std::shared_ptr<rt::Material> grillMeat;
    // Smoke puff spawned when the piece touches the grill, is cooked and burns.
    rt::Prefab smokeEffect;
    // Fill the cooking timer adds per tick.
    float cookTime = 0.0025f;

    // --- recorded when the piece starts ------------------------------------------------------
    // The skinned mesh renderer of the piece root's child 1.
    rt::SkinnedMeshRenderer* myMeshRend = nullptr;
    // That renderer's own material, and a copy of it as it was.
    std::shared_ptr<rt::Material> myMat;
    std::shared_ptr<rt::Material> realMat;
    // The main body.
    rt::Rigidbody* rb = nullptr;
    rt::Vector3 startScale{};
    rt::Quaternion startRot = rt::Quaternion::Identity();

    // --- state -------------------------------------------------------------------------------
    // Landed on a grill slot (cooking while Real).
    bool isGrill = false;
    // A grill timer (cooking or burning) was started for the current stay on the grill.
    bool isOnGrill = false;
    bool isBurn = false;
    // The piece does not answer presses: served.
    bool isPlate = false;
    // Not yet touched the grill since the last day reset.
    bool isFirst = true;
    // The fryer basket it was put into.
    int friedNum = -1;
    // The sushi board it was laid on (0 left, 1 right), -1 for none.
    int16_t sushiNum = -1;
    bool isSelected = false;
    // Some piece of this class is selected or flying to the grill.
    static bool realSelected;
    // The timer element shown over the piece.
    rt::GameObject* timerTemp = nullptr;
    // The cooking colour tweens (colour, emission colour).
    std::array<rt::Tween, 2> colorTween{};
    rt::Tween scaleTween;
    // Where the grill slot taken lies.
    rt::Vector3 grillPosTemp{};

    void MoveObject(const rt::Vector3& targetPos) override;
    void MoveToPlate(const rt::Vector3& targetPos) override;
    void MoveToGrill() override;
    void MoveTrash(const rt::Vector3& targetPos) override;
    void MoveFried(const rt::Vector3& targetPos, int friedNum) override;
    void MoveSushi(const rt::Vector3& targetPos, int16_t sushiNumber) override;
    void DeSelectedObject() override;
    void FoodColorTween() override;
    void SetTimerTemp(rt::GameObject* timertemp) override;
    void GrilledObject() override;
    void BurnObj() override;

    // Kinematic on or off for the main body and the bodies of children 0 and 1.
    void MeatIsKinematic(bool istrue);
    // Enables or disables the box colliders of the main body and children 0, 1 and 2.
    void OnOffCollider(bool isTrue);
    // The selection pulse: 1.2 times bigger at once, then pulsing up to 1.44 times.
    void SelectTween();
    // The day-clear reset: the rig back in its rest pose at the shelf place, raw.
    void ClearDay_FoodMeat();
    // A press on the piece and its release, wherever on the rig they land (the bones pass
    // theirs on, see RigBone).
    void Press();
    void Release();

protected:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnCollisionEnter(const rt::Collision& collision) override;

private:
    void Lift(float y);
    void SetGravity(bool on);
    void SetMeshMaterial(const std::shared_ptr<rt::Material>& material);
    rt::Rigidbody* BoneBody(int bone) const;
    // A fried piece leaves its basket: the fryer lowers and frees it.
    void LeaveBasket();
    // A finished sushi leaves its board: the board is free.
    void LeaveSushiBoard();
    // 0.2 s after it arrives over its board the piece drops onto the rice; 1.6 s later it is a
    // sushi, and 0.2 s after that it answers presses again.
    rt::Task SushiDelay();
    rt::Coroutine sushiCo_;

    rt::Tween moveTween_;
};
