// The end-of-day receipt and the money bar.
//
// Children of Interface/Receipt, by index (the receipt logic relies on the order):
//   0 Dim (catches every tap behind the receipt), 1 Body (the sheet with the three lines; it
//   slides in from above), 2 RVBtn (triple the money with a rewarded advert) and 3 NoThanksBtn
//   (take the money), shown after a day with a served guest; 4 Replay (the message and the
//   control that plays the day again), shown after a day without; 5 Coins and 6 RewardCoins,
//   the coin bursts of the two choices, starting from the total line.
// The money bar sits at the top right, above the receipt: the coins fly to its coin.

#include <string>

#include "core/event_manager.h"
#include "core/in_game_scaler.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/scene_build.h"
#include "scene/widgets.h"
#include "ui/money_effect.h"
#include "ui/ui_tween.h"

namespace scene {

namespace {

using namespace widgets;

const rt::Color kDim = Rgb(0, 0, 0, 160);
const rt::Color kInk = Rgb(40, 44, 56);
const rt::Color kSoftInk = Rgb(110, 114, 128);
const rt::Color kGold = Rgb(236, 170, 20);
const rt::Color kCollectGreen = Rgb(67, 176, 71);
const rt::Color kTriplePurple = Rgb(150, 80, 230);
const rt::Color kReplayOrange = Rgb(255, 145, 0);
const rt::Color kBarPanel = Rgb(30, 42, 66, 215);
const rt::Color kRule = Rgb(220, 222, 228);

// The sheet slides from this far above its place.
constexpr float kSlideFrom = 1500;
// Where the coin bursts start: the middle of the total line.
constexpr rt::Vector2 kTotalCoins{260, -195};
constexpr rt::Vector2 kBodySize{860, 720};
constexpr float kCoinSize = 64;

void AddRole(rt::GameObject& object, UITween::MyName role) {
    object.AddComponent<UITween>().myName = role;
}

// One line of the receipt: a caption on the left, the amount with a coin on the right. The
// amount starts flat (y scale 0) and pops up when the receipt reveals it.
rt::Text& BuildLine(BuildContext& build, rt::GameObject& body, const std::string& name,
                    const std::string& caption, float y, int fontSize) {
    Shapes& shapes = build.shapes;
    rt::GameObject& row = Widget(shapes, body, name, kCentre, {0, y}, {720, 110});
    rt::Text& label =
        AddText(shapes, row, "Caption", caption, fontSize, kSoftInk, {10, 0}, {-20, 0});
    label.alignment = rt::TextAnchor::MiddleLeft;
    rt::GameObject& coin = Widget(shapes, row, "Coin", kCentre, {330, 0}, {72, 72});
    AddImage(build, coin, "coin", rt::Color::White()).raycastTarget = false;
    rt::Text& amount = AddText(shapes, row, "Amount", "0", fontSize + 8, kInk, {70, 0}, {-420, 0});
    amount.alignment = rt::TextAnchor::MiddleRight;
    amount.Object().SetLocalScale({1, 0, 1});
    return amount;
}

rt::GameObject& BuildBody(BuildContext& build, rt::GameObject& panel) {
    Shapes& shapes = build.shapes;
    SceneRefs::Receipt& receipt = build.refs.receipt;
    rt::GameObject& body = Widget(shapes, panel, "Body", kCentre, {0, kSlideFrom}, kBodySize);
    AddImage(build, body, "panel", rt::Color::White());
    AddRole(body, UITween::MyName::Calc);
    body.AddComponent<InGameScaler>();
    AddText(shapes, body, "Heading", "TODAY'S TAKINGS", 64, kInk, {0, 260}, {0, -600});
    receipt.lines[0] = &BuildLine(build, body, "Sales", "Sales", 120, 56);
    receipt.lines[1] = &BuildLine(build, body, "Bonus", "Bonus", 0, 56);
    rt::GameObject& rule = Widget(shapes, body, "Rule", kCentre, {0, -85}, {720, 6});
    AddImage(build, rule, "white", kRule).raycastTarget = false;
    receipt.lines[2] = &BuildLine(build, body, "Total", "Total", -195, 72);
    receipt.lines[2]->color = kGold;
    return body;
}

// A receipt control: a button that pops up by its role and calls the event hub.
rt::Button& BuildChoice(BuildContext& build, rt::GameObject& parent, const std::string& name,
                        float y, rt::Vector2 size, rt::Color tint, std::string_view icon,
                        const std::string& caption, UITween::MyName role) {
    rt::Button& button =
        AddButton(build, parent, name, kCentre, {0, y}, size, tint, icon, caption, 64);
    AddRole(button.Object(), role);
    if (role != UITween::MyName::BounceUI) button.Object().SetLocalScale(rt::Vector3::Zero());
    return button;
}

void OnClick(rt::Button& button, std::function<void(EventManager&)> call) {
    button.onClick.AddListener(button, [&button, call = std::move(call)] {
        if (EventManager* events = EventManager::instance.Require(button, "a receipt control"))
            call(*events);
    });
}

}  // namespace

MoneyEffect& BuildCoins(BuildContext& build, rt::GameObject& panel, const std::string& name,
                        rt::Vector2 position) {
    Shapes& shapes = build.shapes;
    rt::GameObject& burst = Widget(shapes, panel, name, kCentre, position, {0, 0});
    for (int i = 0; i < MoneyEffect::kCoinCount; ++i) {
        rt::GameObject& coin =
            Widget(shapes, burst, "Coin" + std::to_string(i), kCentre, {}, {kCoinSize, kCoinSize});
        AddImage(build, coin, "coin", rt::Color::White()).raycastTarget = false;
        coin.SetActive(false);
    }
    MoneyEffect& effect = burst.AddComponent<MoneyEffect>();
    burst.SetActive(false);
    return effect;
}

namespace {}  // namespace

void BuildMoneyBar(BuildContext& build, rt::GameObject& root) {
    Shapes& shapes = build.shapes;
    rt::GameObject& bar = Widget(shapes, root, "MoneyBar", kTopRight, {-30, -40}, {330, 110});
    AddImage(build, bar, "button_wide", kBarPanel).raycastTarget = false;
    rt::GameObject& coin =
        Widget(shapes, bar, "Coin", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {52, 0}, {96, 96});
    AddImage(build, coin, "coin_big", rt::Color::White()).raycastTarget = false;
    build.refs.moneyText =
        &AddText(shapes, bar, "Amount", "0", 60, rt::Color::White(), {40, 0}, {-110, 0});
    build.refs.bigMoney = &coin;
    build.refs.moneyBar = &bar;
}

void BuildReceipt(BuildContext& build, rt::GameObject& root) {
    Shapes& shapes = build.shapes;
    SceneRefs::Receipt& receipt = build.refs.receipt;
    rt::GameObject& panel = Widget(shapes, root, "Receipt", kStretch, {}, {});
    receipt.panel = &panel;
    rt::GameObject& dim = Widget(shapes, panel, "Dim", kStretch, {}, {});
    AddImage(build, dim, "", kDim);
    BuildBody(build, panel);

    rt::Button& triple = BuildChoice(build, panel, "RVBtn", -560, {700, 170}, kTriplePurple,
                                     "icon_ad", "x3 MONEY", UITween::MyName::ReceiptRvBtn);
    OnClick(triple, [](EventManager& events) { events.OnRVClearEvent(); });
    rt::Button& collect = BuildChoice(build, panel, "NoThanksBtn", -750, {480, 130}, kCollectGreen,
                                      "", "COLLECT", UITween::MyName::NoThanksBtn);
    OnClick(collect, [](EventManager& events) { events.OnClearEvent(true); });
    receipt.rewardedButton = &triple.Object();
    receipt.noThanksButton = &collect.Object();

    rt::GameObject& replay = Widget(shapes, panel, "Replay", kStretch, {}, {});
    AddText(shapes, replay, "Message", "No guest was served.\nPlay the day again!", 52,
            rt::Color::White(), {0, -520}, {0, -1700});
    rt::Button& again = BuildChoice(build, replay, "ReplayBtn", -720, {620, 170}, kReplayOrange,
                                    "icon_start", "TRY AGAIN", UITween::MyName::BounceUI);
    OnClick(again, [](EventManager& events) { events.OnClearEvent(false); });
    for (rt::GameObject* choice : {&triple.Object(), &collect.Object(), &replay})
        choice->SetActive(false);

    receipt.coins[0] = &BuildCoins(build, panel, "Coins", kTotalCoins);
    receipt.coins[0]->myType = MoneyEffect::Type::NoThanks;
    receipt.coins[1] = &BuildCoins(build, panel, "RewardCoins", kTotalCoins);
    receipt.coins[1]->myType = MoneyEffect::Type::Reward;
    panel.SetActive(false);
}

}  // namespace scene
