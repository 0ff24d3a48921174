#include "core/event_manager.h"

#include <climits>

#include "controls/ux_manager.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "platform/engine.h"
#include "services/ads_manager.h"
#include "services/facebook_manager.h"
#include "ui/ui_manager.h"

rt::InstanceSlot<EventManager> EventManager::instance{"EventManager"};

void EventManager::Awake() {
    instance.Take(*this);
}

void EventManager::Start() {
    AdsManager* ads = AdsManager::instance.Require(*this, "the receipt's rewarded advert");
    if (!ads) return;
    ads->receiptAdShown.AddListener(*this, [this] { rVClick = true; });
    ads->rewardedAdFailed.AddListener(*this, [this] { rVClick = false; });
    ads->rewardedAdClosed.AddListener(*this, [this] { rVClick = false; });
    ads->receiptRewardPaid.AddListener(*this, [this] { RewardedClear(); });
}

void EventManager::OnClearEvent(bool isClear) {
    if (isClick) return;
    isClick = true;
    if (isClear) {
        if (UIManager* ui = UIManager::instance.Require(*this, "paying the receipt"))
            ui->MoneyAction();
        StartCoroutine(DayAdvanceDelay());
    } else {
        ClearDay.Invoke();
        isClick = false;
    }
}

void EventManager::OnRVClearEvent() {
    if (rVClick) return;
    if (AdsManager* ads = AdsManager::instance.Require(*this, "the receipt's rewarded advert"))
        ads->ShowRewardedVideo(1);
}

void EventManager::RewardedClear() {
    UIManager* ui = UIManager::instance.Require(*this, "paying the rewarded receipt");
    // A reward pays only the receipt it was watched for: one that is open and not yet claimed.
    // A late one (after the claim, or after the day moved on) would advance the day again.
    if (isClick || !ui || !ui->ReceiptPaysOut()) return;
    isClick = true;
    ui->RVMoneyAction();
    StartCoroutine(DayAdvanceDelay());
}

void EventManager::OnStartEvent() {
    StartDay.Invoke();
}

rt::Task EventManager::DayAdvanceDelay() {
    co_await rt::WaitForSeconds{1.5f};
    StageManager* stage = StageManager::instance.Require(*this, "advancing the day");
    if (!stage) {
        isClick = false;
        co_return;
    }
    int cleared = stage->dayNum;
    bool breakDue = cleared >= 1 && cleared <= 29 && cleared % 4 == 1;
    if (UXManager* ux = UXManager::instance.Require(*this, "choosing the start button"))
        ux->BreakTimeBtn(breakDue);
    if (FacebookManager* fb = FacebookManager::instance.Require(*this, "the clear event"))
        fb->ClearStage(stage->fBDayNum);
    if (stage->dayNum != 16) stage->SetThemeNum();
    ++stage->dayNum;
    // The shown day number only counts; a damaged store's largest one stays instead of wrapping.
    if (stage->fBDayNum < INT_MAX) ++stage->fBDayNum;
    if (stage->dayNum == 32) {
        stage->dayNum = 16;
        stage->SetThemeNum();
    }
    rt::Store& store = GetEngine().GetStore();
    // The receipt's money goes to the disk in the same flush as the day it was earned for.
    if (UIManager* ui = UIManager::instance.Require(*this, "storing the money with the day"))
        ui->SettleReceipt(store);
    Prefs::Set(store, Prefs::FBDayNum, stage->fBDayNum);
    Prefs::Set(store, Prefs::DayNum, stage->dayNum);
    store.Flush();
    ClearDay.Invoke();
    isClick = false;
}
