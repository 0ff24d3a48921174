#pragma once
// A burst of coins dressing a change of the money: 20 coins fly out from the effect's centre
// along a square ring, then gather on a big coin, which pulses. The pay-out of the burst's kind
// happens when the pulse starts (0.95 to 1.15 s into the burst), its end step when the pulse
// ends. The caller shows the effect's object before starting a burst; hiding it puts every
// coin back in the middle, hidden, so that the next burst starts from there.

#include <array>
#include <functional>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"

class MoneyEffect : public rt::Behaviour {
public:
    // Which pay-out a burst of this effect leads into (scene).
    enum class Type { NoThanks = 0, Reward = 1, BuyTruck = 2, TruckRV = 3, MiniGame = 4 };
    static constexpr int kCoinCount = 39;

    // Directions the coins fly out along: the edge of the square from (-1, -1) to (1, 1) in
    // steps of 0.2, counter-clockwise from (0, 1), without (-0.6, 1).
    std::array<rt::Vector3, kCoinCount> moneyEffectPos;
    Type myType = Type::NoThanks;
    // The coins, child i of the effect's object being coin i (taken at wake).
    std::array<rt::GameObject*, kCoinCount> moneyImage{};
    // The big coin the coins gather on (scene).
    rt::GameObject* bigMoney = nullptr;

    MoneyEffect();

    // The receipt paid without the advert: pulses and pays the receipt.
    void NoRVClear();
    // The receipt paid after the rewarded advert: only an effect of type Reward pulses, and
    // pays the receipt tripled; the other one only adds coins.
    void RVClear();
    // A truck bought: coins that vanish into the big coin; nothing is paid (the purchase is
    // booked at once).
    void BuyTruck();
    // The truck panel's rewarded advert paid: only an effect of type TruckRV pulses; its end
    // adds the gift.
    void TruckRV();
    // A won mini-game: pulses, pays the reward of 50 (stored at once) and, when the pulse
    // ends, closes the mini-game.
    void OnMiniGameMoney();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    struct Burst {
        float minDistance = 80, maxDistance = 240;
        // The coins shrink to nothing as they reach the big coin.
        bool vanish = false;
    };
    // Flies the coins; returns the first coin's delay.
    float Fly(const Burst& burst);
    void Pulse(float firstDelay, std::function<void()> onStart, std::function<void()> onEnd);
};
