/*
 * Enabling records the mark's position and starts an endless back-and-forth move; disabling kills
 * the move before restoring that position, so the next showing starts from the same place.
 */
#include "tutorial/guide_line_tween.h"

#include "platform/tween/tween_targets.h"

namespace {
constexpr float kBobSeconds = 0.5f;
}  // namespace

void GuideLineTween::OnEnable() {
    rt::GameObject& o = Object();
    startPos = o.Position();
    temp1 = rt::tween::Move(o, {startPos.x, kTopY, startPos.z}, kBobSeconds)
                .SetEase(rt::Ease::InQuad)
                .SetLoops(-1, rt::LoopType::PingPong);
}

void GuideLineTween::OnDisable() {
    temp1.Kill();
    Object().SetPosition(startPos);
}
