#pragma once
// The three views of the game and the moves between them: the start view (the truck from
// outside, the day, the money, the start control), the in-game view (the play field from above
// the counter, the clock, the served-guest counter) and the mini-game view. The start control
// lays the day out and moves the start camera to the counter over 1.5 s, then swaps the views;
// a cleared day brings the start view back. On the days that bring a new station the in-game
// view opens that station's card.

#include <vector>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class ViewController : public rt::Behaviour {
public:
    // Length of the camera move from the start view to the counter.
    static constexpr float kMoveSeconds = 1.5f;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<ViewController> instance;

    // The start view (scene): entry 0 its interface root, whose last child is shown while a
    // day starts; entry 1 the start camera; any further entries are shown and hidden with it.
    std::vector<rt::GameObject*> startViewObjs;
    // The in-game view (scene); showing it shows the guest controller's object.
    std::vector<rt::GameObject*> inGameViewObjs;
    // The in-game fade layer and the in-game sky (scene; either may be absent).
    rt::GameObject* inGameFade = nullptr;
    rt::GameObject* sunBG = nullptr;
    // The sun (scene).
    rt::Light* sun = nullptr;
    // 0 before the first day start since the scene loaded, 1 after it, 2 after the second.
    int isFirst = 0;
    // 0 until the first camera move of the scene has finished, then 1.
    int firstDayCheck = 0;
    // Where the start camera ends its move (world position, Euler angles and orthographic
    // size). The scene sets the position that frames its truck's counter.
    rt::Vector3 startGamePos{40, 20, -8.3f};
    rt::Vector3 startGameRot{25, 0, 0};
    float startGameSize = 5;

    // The start control: starts the stored day.
    void StartGame();
    // Show or hide every object of a view.
    void OnStartView();
    void OffStartView();
    void OnInGameView();
    void OffInGameView();
    // The sun of the mini-games (true) or of the play field (false).
    void MiniGameLight(bool isTrue);
    // Timed sequence started with the in-game view on the days that bring a new station (day
    // indexes 1, 2, 4, 8 and 12): half a second later the card of that station (0..4) opens.
    rt::Task NewObjectAction(int objNum);
    // True while the start camera is on its way to the counter.
    bool IsMoving() const { return moving_; }

protected:
    void Awake() override;
    // Subscribes OnStartView, then OffInGameView, to the day-clear event.
    void Start() override;

private:
    void WarmUpAds();
    // The move's end: controls placed, start view hidden, in-game view shown.
    void ArriveAtCounter();
    rt::GameObject* StartRoot() const;
    rt::Camera* StartCamera() const;

    bool moving_ = false;
};
