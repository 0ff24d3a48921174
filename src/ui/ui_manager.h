#pragma once
// The money and the day's receipt. (The receipt's lines, the coin effects and the menus join
// this class as they are built.)

#include <array>

#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class UIManager : public rt::Behaviour {
public:
    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<UIManager> instance;

    // The receipt's two choices: take the money, or watch a rewarded advert first (scene).
    rt::GameObject* noThanksBtn = nullptr;
    rt::GameObject* rVBtn = nullptr;
    // The truck panel's rewarded-advert button, hidden while its advert is shown (scene).
    rt::GameObject* truckRVBtn = nullptr;
    // The pay-out pending on the open receipt.
    int addMoney = 0;

    // The end-of-day check hands over the takings and the outcome (0 target reached, 1 some
    // guests served, 2 none): the takings become the pending pay-out (the receipt comes later).
    void UpdateMoney(int _addMoney, int clearCnt);
    // The player took the money without the advert: the receipt's choices go away.
    void MoneyAction();
    // The receipt's rewarded advert paid: the receipt's choices go away.
    void RVMoneyAction();

protected:
    void Awake() override;
    // Connects to the ads manager's events of the truck gift and loads the first interstitial.
    void Start() override;

private:
    void HideReceiptChoices();
};
