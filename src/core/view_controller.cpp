/*
 * Switches between the views by activating and hiding lists of scene objects. StartGame has
 * StageManager lay out the day, then sends the start camera to the counter; ArriveAtCounter runs
 * when the move ends, or at once if there is no camera, and swaps the views. The day-clear event
 * swaps them back. A day cannot start without StageManager, while a missing helper such as
 * UXManager only skips its own step.
 */
#include "core/view_controller.h"

#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "guests/guest_tween.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/tween/tween_targets.h"
#include "services/ads_manager.h"
#include "services/facebook_manager.h"
#include "services/time_interstitial_shower.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_manager.h"

rt::InstanceSlot<ViewController> ViewController::instance{"ViewController"};

namespace {

constexpr rt::Vector3 kMiniGameSun{89.9f, -150, 0};
constexpr rt::Vector3 kPlayFieldSun{80, -150, 0};
constexpr float kMiniGameShadow = 0.6f;
constexpr float kPlayFieldShadow = 0.4f;
// The day indexes that bring a new station, in the order of the stations' cards.
constexpr int kNewStationDays[] = {1, 2, 4, 8, 12};
constexpr float kNewStationDelay = 0.5f;

void SetAllActive(const std::vector<rt::GameObject*>& objects, bool active) {
    for (rt::GameObject* o : objects)
        if (o) o->SetActive(active);
}

}  // namespace

void ViewController::Awake() {
    instance.Take(*this);
}

void ViewController::Start() {
    EventManager* events = EventManager::instance.Require(*this, "returning to the start view");
    if (!events) return;
    events->ClearDay.AddListener(*this, [this] { OnStartView(); });
    events->ClearDay.AddListener(*this, [this] { OffInGameView(); });
}

rt::GameObject* ViewController::StartRoot() const {
    return startViewObjs.empty() ? nullptr : startViewObjs[0];
}

// Returns null when the list has fewer than two entries, when entry 1 is empty or when it carries
// no camera; StartGame then skips the move.
rt::Camera* ViewController::StartCamera() const {
    rt::GameObject* object = startViewObjs.size() > 1 ? startViewObjs[1] : nullptr;
    return object ? object->GetComponent<rt::Camera>() : nullptr;
}

void ViewController::WarmUpAds() {
    // The first start of a launch loads the rewarded advert the receipt offers, the second
    // brings the banner.
    AdsManager* ads = AdsManager::instance.Require(*this, "the first adverts");
    // The counter advances even when there is no AdsManager, so a missed step is not repeated.
    // From 2 on this method does nothing.
    if (isFirst == 0) {
        isFirst = 1;
        if (ads) ads->LoadRewardedAdAtFirst();
    } else if (isFirst == 1) {
        isFirst = 2;
        if (ads) {
            ads->LoadBannerAtFirst();
            ads->ShowBanner();
        }
    }
}

void ViewController::StartGame() {
    // A second press while the camera moves (the blocker normally catches it) starts nothing.
    if (moving_) return;
    // This is checked before anything else happens, so a start that fails here uses up no advert
    // step and sends no try event.
    StageManager* stage = StageManager::instance.Require(*this, "starting the day");
    if (!stage) return;
    WarmUpAds();
    if (FacebookManager* fb = FacebookManager::instance.Require(*this, "the try event"))
        fb->TryStage(stage->fBDayNum);
    if (stage->dayNum == 0)
        if (TutorialManager* tutorial = TutorialManager::instance.Require(*this, "the tutorial"))
            tutorial->OnStartTutorial();
    stage->SettingObjects();
    if (GuestTween* door = GuestTween::instance.Require(*this, "opening the truck door"))
        door->OpenTruckDoor();
    if (UXManager* ux = UXManager::instance.Require(*this, "the served-guest counter"))
        ux->SetTargetGuest();
    if (rt::GameObject* root = StartRoot(); root && root->ChildCount() > 0)
        root->GetChild(root->ChildCount() - 1)->SetActive(true);

    rt::Camera* camera = StartCamera();
    if (!camera) {
        ArriveAtCounter();
        return;
    }
    // Set only once a camera is known to exist, because the end of the move is what clears it. If
    // it stayed true, StartGame would ignore later presses.
    moving_ = true;
    rt::GameObject& cam = camera->Object();
    rt::tween::OrthoSize(*camera, startGameSize, kMoveSeconds);
    rt::tween::Rotate(cam, startGameRot, kMoveSeconds);
    // Created last, so that size and rotation have reached their ends when it completes.
    rt::tween::Move(cam, startGamePos, kMoveSeconds).OnComplete([this] { ArriveAtCounter(); });
}

void ViewController::ArriveAtCounter() {
    moving_ = false;
    // No interstitial on the first start of a launch, nor on the first two days.
    StageManager* stage = StageManager::instance.Get();
    // With day index 5 stored, the first arrival only sets the flag and the second one asks the
    // interstitial gate. The flag is set on days 0 and 1 too.
    if (firstDayCheck == 0) {
        firstDayCheck = 1;
    } else if (stage && stage->dayNum > 1) {
        if (TimeInterstitialShower* gate =
                TimeInterstitialShower::instance.Require(*this, "the interstitial"))
            gate->CheckTimeAndShowInterstitial();
    }
    if (UXManager* ux = UXManager::instance.Require(*this, "placing the move controls"))
        ux->TouchUISet();
    // The start camera is itself an entry of the start view, so that view can only be hidden once
    // the camera has finished its move.
    OffStartView();
    OnInGameView();
}

void ViewController::OnStartView() {
    SetAllActive(startViewObjs, true);
}

void ViewController::OffStartView() {
    SetAllActive(startViewObjs, false);
}

void ViewController::OnInGameView() {
    SetAllActive(inGameViewObjs, true);
    if (inGameFade) inGameFade->SetActive(true);
    if (sunBG) sunBG->SetActive(true);
    const StageManager* stage = StageManager::instance.Get();
    if (!stage) return;
    // The position in the table is the card number: day index 4 opens card 2 and day index 8 opens
    // card 3. The days are distinct, so at most one card opens, and on day index 3 none does.
    for (int card = 0; card < static_cast<int>(std::size(kNewStationDays)); ++card)
        if (stage->dayNum == kNewStationDays[card]) StartCoroutine(NewObjectAction(card));
}

rt::Task ViewController::NewObjectAction(int objNum) {
    co_await rt::WaitForSeconds{kNewStationDelay};
    if (UIManager* ui = UIManager::instance.Require(*this, "the new station's card"))
        ui->OnNewObject(objNum);
}

void ViewController::OffInGameView() {
    SetAllActive(inGameViewObjs, false);
    if (inGameFade) inGameFade->SetActive(false);
    if (sunBG) sunBG->SetActive(false);
}

void ViewController::MiniGameLight(bool isTrue) {
    if (!sun) return;
    // Angle and shadow strength change as a pair, so leaving a mini-game needs a call with false
    // to restore both.
    sun->Object().SetLocalEulerAngles(isTrue ? kMiniGameSun : kPlayFieldSun);
    sun->shadowStrength = isTrue ? kMiniGameShadow : kPlayFieldShadow;
}
