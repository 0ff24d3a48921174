#pragma once
// Brings the guests to the counter during a day and gives each one its order.
//
// Orders are scripted: every day index has a script of 20 dish numbers and a list of 15 order
// sizes, and the guests of a day take the dishes in script order, guest k of the day as many as
// its order size says. The only random choice is which hidden figure of the guest pool walks up.
// One guest stands at each shown plate; while the day clock runs, a leaving guest is replaced
// at once. No guest is called once the script is used up or the day has called its 15 guests.
//
// Showing the object starts a day's arrivals (the in-game view shows it when a day starts): up
// to three guests, at 1.5, 4.5 and 7.5 s, one per shown plate. The day-clear event empties the
// queues.

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class GuestPlate;

class GuestController : public rt::Behaviour {
public:
    static constexpr int kDayCount = 32;
    // Order sizes per day (guests a day can call), dishes in a day's script.
    static constexpr int kGuestsPerDay = 15;
    static constexpr int kScriptLength = 20;
    // Plates, and order pictures by dish number (0..22 used).
    static constexpr int kPlateCount = 3;
    static constexpr int kOrderPictures = 30;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<GuestController> instance;

    // Order size of guest k (column) on day index d (row).
    static const std::array<std::array<int, kGuestsPerDay>, kDayCount> dayCnt;
    // Dish script of day index d, in queue order.
    static const std::array<std::array<int, kScriptLength>, kDayCount> orderNums;

    // --- scene -------------------------------------------------------------------------------
    // The plates by plate number.
    std::array<GuestPlate*, kPlateCount> guestPlates{};
    // Order item pictures by dish number.
    std::array<std::shared_ptr<const rt::Sprite>, kOrderPictures> orderImageSources{};
    // The guest pool: each child is a figure carrying a GuestTween.
    rt::GameObject* guests = nullptr;
    // The camera through which plates are placed on the screen.
    rt::Camera* subCam = nullptr;

    // --- state -------------------------------------------------------------------------------
    // The day's remaining dish script, and the free plate numbers.
    std::deque<int> stageObjNums;
    std::deque<int> plateNum;
    // Index of the next guest of the day into its order sizes, and the size handed out last.
    int forCnt = 0;
    int orderCnt = 0;
    // Pool index and plate number of the guest called last.
    int awakeNum = -1;
    int _plateNum = -1;

    // Calls one guest to the first free plate: a hidden figure other than `checkNum` (the
    // figure now leaving; -1 for none) walks up with the next order. Nothing happens when the
    // script or the day's guests are used up, no plate is free or no figure is.
    void AwakeGuest(int checkNum);
    // The next guest's order, dequeued from the script: its order size, or what is left.
    std::vector<int> QueueOrderNumber();
    // Sends the guest of plate `plate` away unserved; called by the bar when it runs empty.
    void OutActionGuest(int plate);
    // True when no figure of the pool is shown.
    bool LastGuestCheck() const;
    // The day clock ran out: the day ends at once when no guest is left to serve (the script
    // ran out early, or no guest ever came).
    void DayClockStopped();
    // The day-clear reset: queues emptied, order cursor 0.
    void ClearDay_GuestController();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    rt::Task ArrivalDelay();
    // Fills and places the order bubble of plate `plate`, shown 1.5 s later.
    rt::Task StartOrder(int plate);
    // Whether another guest may be called today.
    bool GuestsLeft() const;
    // The current day index, or -1 when it names no day.
    static int DayIndex();
    bool PlateShown(int plate) const;
    // The pool index of a uniformly chosen hidden figure other than `checkNum`, or -1.
    int DrawFigure(int checkNum) const;
};
