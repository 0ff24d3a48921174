#pragma once
// Reports the game's progress to the analytics SDK as named app events ("try", "clear",
// "mini_try", "mini_clear", "Ads_IS", "Ads_RV"; "fail" is defined but never sent). Every event
// carries "retention" first and "stage" second, and a value to sum of 1.

#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/sdk/analytics.h"

class Retention;

class FacebookManager : public rt::Behaviour {
public:
    // Global instance slot, taken when the object wakes if it is empty.
    static rt::InstanceSlot<FacebookManager> instance;

    // The retention counter (set by the scene).
    Retention* retention = nullptr;

    // A day was started (stage: the shown day number).
    void TryStage(int stageNum);
    // A day was cleared (stage: the day number before it advances; 0 at the first launch).
    void ClearStage(int stageNum);
    void FailStage(int stageNum);
    // A mini-game was started or closed (stage: the mini-game number).
    void MiniTryStage(int stageNum);
    void MiniClearStage(int stageNum);
    // An interstitial closed / a rewarded ad paid, with the stored running count.
    void Ads_IS(int stageNum, int IS_totalCount);
    void Ads_RV(int stageNum, int RV_totalCount);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void InitCallback();
    // The SDK covers the game (false) or uncovers it (true): the game stands still meanwhile
    // and gets back the speed it had.
    void OnHideUnity(bool isGameShown);
    void LogEvent(std::string_view name, int stageNum, rt::AnalyticsSdk::Parameters extra = {});

    float speedBeforeHide_ = 1;
    bool hiddenBySdk_ = false;
};
