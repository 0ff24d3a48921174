#pragma once
// The game-wide hub through which a finished day turns into the next one. It owns the
// day-clear event, to which every manager and resettable object subscribes its own reset,
// and runs the short sequence that advances and stores the day after the player closes the
// receipt.

#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"
#include "platform/scene/instance_slot.h"

class EventManager : public rt::Behaviour {
public:
    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<EventManager> instance;

    // The day-clear event: every subscriber resets its part of the play field.
    rt::Event ClearDay;
    // The day-start event (nothing in the game listens to it).
    rt::Event StartDay;
    // A day clear is under way; further clear requests are ignored.
    bool isClick = false;
    // The receipt's rewarded advert is being shown; further triple requests are ignored. Set
    // and cleared by the ads manager's events.
    bool rVClick = false;

    // The receipt's claim control (true) or its no-guest control (false, replays the day).
    void OnClearEvent(bool isClear);
    // The receipt's triple control: shows the rewarded advert unless one is showing.
    void OnRVClearEvent();
    // The receipt's rewarded advert granted its reward (the ads manager's receiptRewardPaid):
    // pays the receipt tripled and advances the day, only while the receipt is open and no
    // clear is under way.
    void RewardedClear();
    // Invokes the day-start event.
    void OnStartEvent();

protected:
    void Awake() override;
    // Connects to the ads manager's events of the receipt's rewarded advert.
    void Start() override;

private:
    rt::Task DayAdvanceDelay();
};
