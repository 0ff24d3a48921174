/*
 * Sends the game's analytics events and keeps the SDK active while the app comes and goes. Waking
 * and each return to the foreground activate the SDK if it is initialised and start it otherwise.
 * The stage and advert calls are thin wrappers over LogEvent, which adds the shared parameters.
 * When the SDK hides the game, its speed is stored and set to 0 until the game is shown again.
 */
#include "services/facebook_manager.h"

#include "platform/engine.h"
#include "services/retention.h"

rt::InstanceSlot<FacebookManager> FacebookManager::instance{"FacebookManager"};

void FacebookManager::Awake() {
    rt::AnalyticsSdk& sdk = GetEngine().Analytics();
    // The SDK keeps both handlers for as long as it lives, longer than this manager when the
    // wipe reloads the scene: they reach the manager only while it exists.
    rt::Ref<FacebookManager> self = this;
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init(
            [self] {
                if (self) self->InitCallback();
            },
            [self](bool shown) {
                if (self) self->OnHideUnity(shown);
            });
    instance.Take(*this);
}

// The callback alone doesn't prove success, so the state is asked again. After a failure, the next
// return to the foreground tries another start.
void FacebookManager::InitCallback() {
    rt::AnalyticsSdk& sdk = GetEngine().Analytics();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        GetEngine().Log("analytics: the SDK failed to initialise");
}

void FacebookManager::OnHideUnity(bool isGameShown) {
    rt::Time& time = GetEngine().GetTime();
    if (!isGameShown) {
        // Only the first hide saves the speed: with hide, hide, show at speed 1, the second hide
        // would otherwise save 0 and the game would stay stopped.
        if (!hiddenBySdk_) speedBeforeHide_ = time.TimeScale();
        hiddenBySdk_ = true;
        time.SetTimeScale(0);
    } else if (hiddenBySdk_) {
        // The game gets back the speed it had: a paused game stays paused.
        hiddenBySdk_ = false;
        time.SetTimeScale(speedBeforeHide_);
    }
}

void FacebookManager::OnApplicationPause(bool paused) {
    if (paused) return;
    rt::AnalyticsSdk& sdk = GetEngine().Analytics();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init(
            [self = rt::Ref<FacebookManager>(this)] {
                if (self) self->GetEngine().Analytics().ActivateApp();
            },
            nullptr);
}

// The common parameters come first and `extra` follows: Ads_IS(4, 7) sends retention, stage 4 and
// IS_totalCount 7. Without a retention source the day is sent as 0.
void FacebookManager::LogEvent(std::string_view name, int stageNum,
                               rt::AnalyticsSdk::Parameters extra) {
    rt::AnalyticsSdk::Parameters params;
    params.emplace_back("retention", retention ? retention->Day() : 0);
    params.emplace_back("stage", stageNum);
    for (auto& p : extra)
        params.push_back(std::move(p));
    GetEngine().Analytics().LogAppEvent(name, 1.0f, std::move(params));
}

void FacebookManager::TryStage(int stageNum) {
    LogEvent("try", stageNum);
}
void FacebookManager::ClearStage(int stageNum) {
    LogEvent("clear", stageNum);
}
void FacebookManager::FailStage(int stageNum) {
    LogEvent("fail", stageNum);
}
void FacebookManager::MiniTryStage(int stageNum) {
    LogEvent("mini_try", stageNum);
}
void FacebookManager::MiniClearStage(int stageNum) {
    LogEvent("mini_clear", stageNum);
}

void FacebookManager::Ads_IS(int stageNum, int IS_totalCount) {
    LogEvent("Ads_IS", stageNum, {{"IS_totalCount", IS_totalCount}});
}

void FacebookManager::Ads_RV(int stageNum, int RV_totalCount) {
    LogEvent("Ads_RV", stageNum, {{"RV_totalCount", RV_totalCount}});
}
