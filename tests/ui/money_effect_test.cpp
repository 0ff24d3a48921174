/*
 * Checks the coin burst played over the receipt: the ring of points its coins fly out to, the
 * gathering of every other coin into the big coin, and the moment the money is paid. The ring is
 * read from a bare MoneyEffect object, while the other tests launch a game and fetch the effect
 * from the scene through Coins. There a burst is started by a call, frames run, and then the coins
 * or the money in UIManager are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/game_fixture.h"
#include "support/play_field.h"
#include "ui/money_effect.h"
#include "ui/ui_manager.h"

namespace {

using testsupport::GameFixture;

MoneyEffect& Coins(GameFixture& game, const char* name = "Coins") {
    return *testsupport::At(game, std::string("Interface/Receipt/") + name)
                .GetComponent<MoneyEffect>();
}

TEST(MoneyEffectTest, TheRingRunsCounterClockwiseAroundTheSquareWithoutOnePoint) {
    MoneyEffect effect;
    const auto& ring = effect.moneyEffectPos;
    EXPECT_EQ(ring.front(), rt::Vector3(0, 1, 0));
    EXPECT_EQ(ring[1], rt::Vector3(-0.2f, 1, 0));
    EXPECT_EQ(ring[3], rt::Vector3(-0.8f, 1, 0));  // (-0.6, 1) is left out
    EXPECT_EQ(ring[4], rt::Vector3(-1, 1, 0));
    EXPECT_EQ(ring[5], rt::Vector3(-1, 0.8f, 0));
    EXPECT_EQ(ring.back(), rt::Vector3(0.2f, 1, 0));
    for (size_t i = 0; i < ring.size(); ++i) {
        const rt::Vector3& p = ring[i];
        EXPECT_NEAR(std::max(std::abs(p.x), std::abs(p.y)), 1, 1e-5f) << i;  // on the edge
        // Neighbours are 0.2 apart, so a gap over 0.1 tells two points from one repeated, despite
        // rounding.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(rt::Vector3::Distance(p, ring[j]), 0.1f) << i << " repeats " << j;
    }
}

TEST(MoneyEffectTest, EveryOtherCoinFliesAndTheReceiptIsPaidWhenTheBigCoinPulses) {
    GameFixture game("coins");
    testsupport::StartDay(game);
    UIManager& ui = *UIManager::instance;
    ui.UpdateMoney(20, 1);
    game.Seconds(1.2);
    MoneyEffect& coins = Coins(game);
    const rt::Vector3 bigCoin = coins.bigMoney->Position();
    ui.MoneyAction();
    // One frame is added to the wait, and the upper bound allows two, so that the length of a
    // frame does not decide the result.
    const double paidAfter = testsupport::Until(
                                 game, [&] { return ui.money == 20; }, 2) +
                             1 / 60.0;
    EXPECT_GE(paidAfter, 0.95);
    EXPECT_LE(paidAfter, 1.15 + 2 / 60.0);
    game.Seconds(0.6);
    for (int i = 0; i < MoneyEffect::kCoinCount; ++i) {
        rt::GameObject& coin = *coins.moneyImage[static_cast<size_t>(i)];
        SCOPED_TRACE("coin " + std::to_string(i));
        EXPECT_EQ(coin.ActiveSelf(), i % 2 == 0);
        if (i % 2 == 0)
            EXPECT_LT(rt::Vector3::Distance(coin.Position(), bigCoin), 1.0f);  // gathered
        else
            EXPECT_EQ(coin.LocalPosition(), rt::Vector3::Zero());
    }
    EXPECT_EQ(coins.bigMoney->LocalScale(), rt::Vector3::One());  // the pulse is over

    // Hidden, every coin goes back to the middle: the next burst starts from there.
    coins.Object().SetActive(false);
    for (rt::GameObject* coin : coins.moneyImage) {
        EXPECT_FALSE(coin->ActiveSelf());
        EXPECT_EQ(coin->LocalPosition(), rt::Vector3::Zero());
    }
}

TEST(MoneyEffectTest, OnlyTheEffectOfTheRightTypePaysAndATruckBurstPaysNothing) {
    GameFixture game("coins-types");
    UIManager& ui = *UIManager::instance;
    MoneyEffect& plain = Coins(game, "Coins");
    MoneyEffect& reward = Coins(game, "RewardCoins");
    // The receipt is the parent of both effects: while it is hidden, showing an effect would not
    // make it active in the hierarchy.
    testsupport::At(game, "Interface/Receipt").SetActive(true);
    // The tripled path on the plain effect only adds coins; the gift pays on the pulse's end.
    ui.addMoney = 10;
    plain.Object().SetActive(true);
    plain.RVClear();
    plain.TruckRV();
    plain.BuyTruck();
    game.Seconds(2);
    // Two seconds are enough for a payment, as the reward effect shows below, so the 0 comes from
    // the type and not from the timing.
    EXPECT_EQ(ui.money, 0);
    EXPECT_EQ(ui.addMoney, 10);
    reward.Object().SetActive(true);
    reward.RVClear();
    game.Seconds(2);
    // Three times the addMoney of 10.
    EXPECT_EQ(ui.money, 30);
    reward.myType = MoneyEffect::Type::TruckRV;
    // Hidden and shown again, the effect starts the gift from its resting state under its new
    // type.
    reward.Object().SetActive(false);
    reward.Object().SetActive(true);
    reward.TruckRV();
    game.Seconds(1.0);
    EXPECT_EQ(ui.money, 30);  // paid when the pulse completes, not when it starts
    game.Seconds(1.0);
    EXPECT_EQ(ui.money, 230);
}

TEST(MoneyEffectTest, ATruckBurstShrinksItsCoinsIntoTheBigCoin) {
    GameFixture game("coins-truck");
    MoneyEffect& coins = Coins(game);
    testsupport::At(game, "Interface/Receipt").SetActive(true);
    coins.Object().SetActive(true);
    coins.BuyTruck();
    game.Seconds(0.75);
    for (int i = 0; i < MoneyEffect::kCoinCount; i += 2) {
        const float out = coins.moneyImage[static_cast<size_t>(i)]->LocalPosition().Magnitude();
        EXPECT_GE(out, 140 - 1) << i;
        // A ring point is 1 from the middle at the centre of an edge and the root of 2 at a
        // corner, so a coin sent out by 200 may be up to about 283 away.
        EXPECT_LE(out, 200 * std::sqrt(2.0f) + 1) << i;  // the corners lie further out
    }
    game.Seconds(1.0);
    for (int i = 0; i < MoneyEffect::kCoinCount; i += 2)
        EXPECT_NEAR(coins.moneyImage[static_cast<size_t>(i)]->LocalScale().x, 0, 1e-3f) << i;
}

}  // namespace
