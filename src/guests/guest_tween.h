#pragma once
// One behaviour for six kinds of animated scene object, chosen by `myState`: a guest figure, the
// satisfaction bar of an order bubble, the trash can's lid, the truck door and two knives.
//
// The satisfaction bar is the heart of it: while its bubble is shown it drains a little every
// 0.1 s, rises with right food and drops with wrong food (reported as flags on its guest and
// applied at the next tick, so several reports of one kind within a tick count once),
// recolours itself by zone, changes its guest's face and sends the guest away unserved when it
// runs empty.
//
// A guest figure's children by index: 2 plain face, 3 smiling face, 6 happy mark, 7 neutral
// mark, 8 upset mark, 9 happy burst. Exactly one mark is shown; the smiling face goes with the
// happy mark and with waiting at the counter, the plain face otherwise. A bar's grandparent is
// its order bubble, whose child 0 is the bubble background; the bar's parent is its frame. The
// trash can's child 0 is its lid. A hidden guest is reset (turn, animation, face, burst), so
// that a figure used again starts fresh.

#include <array>
#include <cstdint>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

class GuestTween : public rt::Behaviour {
public:
    // The role of the object.
    enum class TargetState : int32_t {
        Guest = 0,
        Knife = 1,
        Trash = 2,
        SatisfactionBar = 3,
        TruckDoor = 4,
        MinigameKnife = 5,
    };

    // The bar's state between ticks: its fill (0..1) and zone (0 green, above 0.5; 1 orange,
    // above 0.2; 2 red).
    struct Satisfaction {
        float fill = 1;
        int zone = 0;
    };
    // What one tick did besides changing the fill and the zone.
    struct SatisfactionTick {
        // ChangeUpFeel calls (right food: up to two, one per zone climbed).
        int upFeel = 0;
        // ChangeDownFeel was called (the fill dropped into a lower zone).
        bool downFeel = false;
        // Wrong food: the bubble background flashes red.
        bool flash = false;
        // The bar frame pulses (the fill dropped into a lower zone).
        bool pulse = false;
    };

    // Mood marks and faces of a guest figure, by child index.
    static constexpr int kPlainFace = 2;
    static constexpr int kSmileFace = 3;
    static constexpr int kHappyMark = 6;
    static constexpr int kNeutralMark = 7;
    static constexpr int kUpsetMark = 8;
    static constexpr int kHappyBurst = 9;
    // The animator parameter set while a guest leaves.
    static constexpr const char* kIsClear = "IsClear";

    // Global instance slot, taken by the truck door each time it is shown.
    static rt::InstanceSlot<GuestTween> instance;

    // --- scene -------------------------------------------------------------------------------
    TargetState myState = TargetState::Guest;
    // Trash: the layers cleared out of the can when its lid closes (bit n = layer n).
    uint32_t mask = 0;

    // --- state -------------------------------------------------------------------------------
    // Guest: the figure's index in the guest pool.
    int myNum = -1;
    // Bar: the guest it belongs to, and that guest's behaviour.
    rt::GameObject* awakeGuest = nullptr;
    GuestTween* awakeGuestTween = nullptr;
    // Knife: its two running tweens.
    std::array<rt::Tween, 2> temp{};
    // Saved local position (Trash: of the lid) and rotation.
    rt::Vector3 startPos{};
    rt::Quaternion startRot = rt::Quaternion::Identity();
    // Bar: its own image; the fill amount is the satisfaction.
    rt::Image* satisfactionBar = nullptr;
    // Guest: the plate it stands at.
    int myPlateNum = -1;
    // Guest: wrong (right) food arrived, not yet applied by the bar.
    bool isReduce = false;
    bool isIncrease = false;
    // Guest: the figure's animator (parameter "IsClear").
    rt::Animator* myAnim = nullptr;
    // Mini-game knife: the cut animation may start.
    bool testBool = true;
    // Bar: the running red flash of the bubble background, and pulse of the bar frame.
    rt::Tween twTemp;
    rt::Tween satTemp;
    // Bar: the bubble background.
    rt::Image* orderBG = nullptr;
    // Trash: the lid's running open-and-close movement and turn.
    std::array<rt::Tween, 2> trashTweens{};

    // --- guest -------------------------------------------------------------------------------
    // Walks the figure (pool index `guestNum`) to `pos` at its own height in 1.5 s; on arrival
    // plate `plate` accepts food and the figure smiles.
    void OrderGuestTween(const rt::Vector3& pos, int plate, int guestNum);
    // Right (wrong) food arrived on the guest's plate; the bar applies it at its next tick.
    void IncreaseFillAmount();
    void ReduceFillAmount();
    // The guest's reaction as it leaves: the leaving animation; served, a medium pulse (when
    // vibration is on) and the happy face.
    void ClearGuestAction(bool isClear);
    // One step up (neutral to happy, upset to neutral) or down the moods; nothing past the ends.
    void ChangeUpFeel();
    void ChangeDownFeel();
    // Plain face and happy mark.
    void ResetFeel();
    // The mark shown: kHappyMark, kNeutralMark or kUpsetMark, or -1 when none is.
    int ShownMark() const;

    // --- satisfaction bar --------------------------------------------------------------------
    // Tells a bar whose guest it serves.
    void SetGuestInfo(rt::GameObject& guest);
    // One tick of a bar in state `s` with wrong (`reduce`) and right (`increase`) food pending:
    // wrong food -0.3, right food +0.3, then the drain of 0.004, the fill kept within 0..1.
    static SatisfactionTick Tick(Satisfaction& s, bool reduce, bool increase);
    // The bar colour of a zone: green (0, 202, 7), orange (255, 141, 0), red (231, 34, 16).
    static rt::Color ZoneColor(int zone);

    // --- trash, truck door, knives -----------------------------------------------------------
    // Trash: the lid opens, closes 1.5 s later and then clears the can of what lies in it.
    // Called by the trash button.
    void OnTrashLid();
    // Truck door: opens in 1 s and closes again 2 s later. Called when a day or a mini-game
    // starts.
    void OpenTruckDoor();
    // Mini-game knife: one quick cut, unless one is under way.
    void CutMoveKnife();
    // Mini-game knife: the failure flash (red glow, shrinking pulses).
    void FailKnifeDelay();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Task SatisfactionBarTween();
    // Applies what a tick did to the bar, the bubble and the guest.
    void ShowTick(const SatisfactionTick& tick, int zone);
    // Shows child `index` of this object (if there is one).
    void ShowChild(int index, bool shown);
    bool ChildShown(int index) const;
    // Hides every object on the mask's layers lying in the can.
    void ClearTrash();
};
