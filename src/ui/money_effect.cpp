/*
 * Moves coin objects outwards and then onto a target coin, and ties callbacks to that target's
 * pulse, through which money is paid. The public bursts call Fly, which returns the delay drawn
 * for coin 0; those that pay hand this delay to Pulse, which schedules the rest from it. UIManager
 * shows the object and starts the receipt and gift bursts, and the callbacks go back into its
 * pay-out methods.
 */
#include "ui/money_effect.h"

#include "audio/audio_manager.h"
#include "platform/engine.h"
#include "platform/tween/tween_targets.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kFlyOut = 0.75f;
constexpr float kGather = 0.5f;
constexpr float kPulseScale = 1.3f;
constexpr float kPulseLeg = 0.075f;
// Six loops of 0.075 s last 0.45 s: with a first delay of 0.9 s the pulse starts at 1.05 s and
// completes at 1.5 s.
constexpr int kPulseLoops = 6;
// Counted from the moment coin 0 turns towards the big coin, not from its arrival: 0.15 s into the
// 0.5 s gather OutQuart has covered about 76% of the way (1 - 0.7^4).
constexpr float kPulseLag = 0.15f;

void PlayUISound(int soundNum) {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnUISound(soundNum);
}

// The ring, counter-clockwise from the top middle.
std::array<rt::Vector3, MoneyEffect::kCoinCount> Ring() {
    // The loops add 5 + 10 + 10 + 10 + 4 = 39 directions, exactly kCoinCount; one more step would
    // write past the array. Each side starts one step after the corner that ended the side before,
    // so no corner is doubled.
    std::array<rt::Vector3, MoneyEffect::kCoinCount> ring{};
    size_t n = 0;
    auto add = [&](float x, float y) { ring[n++] = {x, y, 0}; };
    // Along the top towards the left corner; -0.6 is not in the ring.
    for (float x : {0.0f, -0.2f, -0.4f, -0.8f, -1.0f})
        add(x, 1);
    for (int i = 4; i >= -5; --i)  // left side, 0.8 down to -1
        add(-1, i * 0.2f);
    for (int i = -4; i <= 5; ++i)  // bottom, -0.8 across to 1
        add(i * 0.2f, -1);
    for (int i = -4; i <= 5; ++i)  // right side, -0.8 up to 1
        add(1, i * 0.2f);
    for (int i = 4; i >= 1; --i)  // top, 0.8 back to 0.2
        add(i * 0.2f, 1);
    return ring;
}

}  // namespace

MoneyEffect::MoneyEffect() : moneyEffectPos(Ring()) {}

void MoneyEffect::Awake() {
    for (int i = 0; i < kCoinCount; ++i)
        moneyImage[static_cast<size_t>(i)] = Object().GetChild(i);
}

void MoneyEffect::OnDisable() {
    for (rt::GameObject* coin : moneyImage) {
        if (!coin) continue;
        coin->SetLocalPosition(rt::Vector3::Zero());
        // Needed after a vanishing burst, whose coins end at scale 0.
        coin->SetLocalScale(rt::Vector3::One());
        coin->SetActive(false);
    }
}

float MoneyEffect::Fly(const Burst& burst) {
    PlayUISound(AudioManager::kCoinsOut);
    rt::Random& random = GetEngine().GetRandom();
    float firstDelay = 0;
    // Even indices 0 to 38 only, which makes 20 coins spread around the whole ring.
    for (int i = 0; i < kCoinCount; i += 2) {
        const float delay = random.Range(0.8f, 1.0f);
        const float distance = random.Range(burst.minDistance, burst.maxDistance);
        // Taken before the null check, so the pulse is timed even when coin 0's object is missing.
        if (i == 0) firstDelay = delay;
        rt::GameObject* coin = moneyImage[static_cast<size_t>(i)];
        if (!coin) continue;
        // The directions are points on a square, not unit vectors: at distance 100 coin 0 flies
        // 100 units, but corner coin 4 at (-1, 1) about 141.
        rt::tween::LocalMove(*coin, moneyEffectPos[static_cast<size_t>(i)] * distance, kFlyOut)
            .SetEase(rt::Ease::OutQuint);
        if (bigMoney)
            rt::tween::Move(*coin, bigMoney->Position(), kGather)
                .SetDelay(delay)
                .SetEase(rt::Ease::OutQuart);
        if (burst.vanish)
            rt::tween::Scale(*coin, 0, kGather).SetDelay(delay).SetEase(rt::Ease::OutQuart);
        coin->SetActive(true);
    }
    return firstDelay;
}

void MoneyEffect::Pulse(float firstDelay, std::function<void()> onStart,
                        std::function<void()> onEnd) {
    // Without a big coin neither callback runs; a claimed receipt then stays due until
    // UIManager::SettleReceipt pays it.
    if (!bigMoney) return;
    rt::GameObject& coin = *bigMoney;
    rt::tween::Scale(coin, kPulseScale, kPulseLeg)
        .SetDelay(firstDelay + kPulseLag)
        .SetEase(rt::Ease::Linear)
        .SetLoops(kPulseLoops, rt::LoopType::Restart)
        .OnStart([onStart = std::move(onStart)] {
            PlayUISound(AudioManager::kCoinsIn);
            if (onStart) onStart();
        })
        .OnComplete([&coin, onEnd = std::move(onEnd)] {
            // A Restart loop ends at the enlarged scale, so the big coin has to be put back to 1
            // here.
            coin.SetLocalScale(rt::Vector3::One());
            if (onEnd) onEnd();
        });
}

void MoneyEffect::NoRVClear() {
    const float delay = Fly({});
    Pulse(
        delay,
        [this] {
            if (UIManager* ui = UIManager::instance.Require(*this, "paying the receipt"))
                ui->FinalUpdateMoney(false);
        },
        nullptr);
}

void MoneyEffect::RVClear() {
    const float delay = Fly({});
    // RVMoneyAction starts this on two effects, and one pay-out must follow: a second would find
    // addMoney at 0 and overwrite the shown total with 0.
    if (myType != Type::Reward) return;
    Pulse(
        delay,
        [this] {
            if (UIManager* ui = UIManager::instance.Require(*this, "paying the tripled receipt"))
                ui->FinalUpdateMoney(true);
        },
        nullptr);
}

void MoneyEffect::TruckRV() {
    const float delay = Fly({});
    if (myType != Type::TruckRV) return;
    Pulse(delay, nullptr, [this] {
        if (UIManager* ui = UIManager::instance.Require(*this, "paying the truck gift"))
            ui->TruckRVMoney();
    });
}

void MoneyEffect::BuyTruck() {
    Fly({140, 200, true});
}
