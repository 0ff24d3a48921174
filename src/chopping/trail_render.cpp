/*
 * Queues one linear tween at start, its target fixed from the object's x at that moment.
 */
#include "chopping/trail_render.h"

#include "platform/tween/tween_targets.h"

namespace {

constexpr float kGlide = 40;

}  // namespace

void TrailRender::Start() {
    rt::GameObject& self = Object();
    rt::tween::MoveX(self, self.Position().x - kGlide, trailSpeed * 2)
        .SetEase(rt::Ease::Linear)
        .SetDelay(delayValue);
}
