/*
 * Reads the gesture's points once on wake and replays them in an endless path tween while enabled.
 * Without a path set or children the path stays empty, and showing or hiding leaves the hand where
 * it is.
 */
#include "tutorial/tutorial_hand.h"

#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_layout.h"

void TutorialHand::Awake() {
    rect = Object().GetComponent<rt::RectTransform>();
    pathPos.clear();
    if (!posSet) return;
    const rt::GameObject& set = posSet->Object();
    for (int i = 0; i < kPathPoints && i < set.ChildCount(); ++i)
        pathPos.push_back(set.GetChild(i)->LocalPosition());
}

void TutorialHand::OnEnable() {
    if (pathPos.empty()) return;
    // Every loop replays from where the tween started: the path's first point.
    Object().SetLocalPosition(pathPos.front());
    path_ = rt::tween::LocalPath(Object(), pathPos, kPathSeconds)
                .SetEase(rt::Ease::Linear)
                .SetLoops(-1, rt::LoopType::Restart)
                .SetRealTime();
}

void TutorialHand::OnDisable() {
    // Killed first, so the tween cannot move the hand again after it is put back.
    path_.Kill();
    if (!pathPos.empty()) Object().SetLocalPosition(pathPos.front());
}
