#pragma once
// A serving plate in front of the truck. It holds the order of the guest standing at it, checks
// every food sent to it against that order, adds the price of each right item to the day's
// takings at once, tells the guest's bar about right and wrong food, and, when the order is
// complete or the guest gives up, sends the guest away, frees itself and calls the next guest.
//
// The end-of-day check runs once per day, when the clock has stopped, no plate has an open
// order and no guest is left: it hands the takings and the outcome (0 target reached, 1 some
// guests served, 2 none) to the receipt, and puts the tutorial's hands and guards away.

#include <deque>
#include <memory>
#include <vector>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"

class GuestPlate : public rt::Behaviour {
public:
    // Dish numbers with a price (0..22).
    static constexpr int kDishCount = 23;
    // Outcomes handed to the receipt.
    static constexpr int kFullClear = 0;
    static constexpr int kPartialClear = 1;
    static constexpr int kNoGuestServed = 2;

    // The day's takings so far, shared by all plates.
    static int dayMoney;
    // The outcome of this day's end-of-day check, -1 until it ran.
    static int dayOutcome;
    // The takings the last end-of-day check handed to the receipt.
    static int lastDayTakings;

    // --- scene -------------------------------------------------------------------------------
    // The tick drawn over a served item.
    std::shared_ptr<const rt::Sprite> saleCheckImage;
    // This plate's number 0..2.
    int plateNum = 0;

    // --- state -------------------------------------------------------------------------------
    // What came to rest on the plate during the current guest (hidden when the guest leaves).
    std::deque<rt::GameObject*> platingObj;
    // Items of the current order served so far.
    int clearCnt = 0;
    // The current order as dish numbers, a served item overwritten with -1; empty while no
    // guest is assigned.
    std::vector<int> orderNum;
    // The guest figure assigned to this plate.
    rt::GameObject* guestTr = nullptr;
    // The order bubble in use, and its item pictures in order.
    rt::GameObject* orderImage = nullptr;
    std::vector<rt::Image*> images;
    // Set during a check once an item matched.
    bool isOrder = false;

    // The price of dish `dish` (0 for a number without one).
    static int Price(int dish);
    // A day starts: no takings yet, and its end-of-day check still to run.
    static void NewDay();
    // Checks a food of dish number `lastNum` just sent to this plate against the order: a right
    // item is paid and ticked, a wrong one costs satisfaction and stays on the plate; the last
    // right item sends the guest away served. Called by the dispatcher.
    void OnClearCntCheck(int lastNum);
    // dayMoney += the price of `foodNum`.
    void DayMoneyCheck(int foodNum);
    // Stops a running ClearPlate of this plate and starts ClearPlate(isClear).
    void StartClearPlate(bool isClear);
    // Sends the guest away, served or not, frees the plate and calls the next guest while the
    // clock runs; the leaving guest's walk ends with the end-of-day check.
    rt::Task ClearPlate(bool _isClear);
    // The order forgotten; a served guest counted.
    void ResetPlate(bool _isClear);
    // The end-of-day check (see the top of this file); does nothing before the day can end or
    // once it ran this day.
    static void EndDay();
    // Assigns a guest: its order, figure and this plate's number (the guest controller).
    void OnPlayCheck(const std::vector<int>& order, rt::GameObject* guest, int plate);
    // The order bubble of the assigned guest.
    void OnPlayCheck(rt::GameObject* bubble);
    // The bubble's item pictures, one per order item.
    void SaleCheck(std::vector<rt::Image*> pictures);
    // The order as it was given, served items included.
    const std::vector<int>& GivenOrder() const { return givenOrder_; }

protected:
    // Collects what lands on the plate.
    void OnTriggerEnter(rt::Collider& other) override;

private:
    void TickItem(rt::Image& picture);

    std::vector<int> givenOrder_;
    rt::Coroutine clearPlate_;
};
