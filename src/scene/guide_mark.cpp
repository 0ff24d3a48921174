/*
 * Bobs the arrow endlessly while the mark is enabled; disabling stops the bob and restores the
 * saved height.
 */
#include "scene/guide_mark.h"

#include "platform/scene/object.h"
#include "platform/tween/tween_targets.h"

namespace scene {

void GuideMark::OnEnable() {
    rt::GameObject* arrow = Object().GetChild(0);
    if (!arrow) return;
    restY_ = arrow->LocalPosition().y;
    bob_ = rt::tween::LocalMoveY(*arrow, restY_ - kDip, kDipSeconds)
               .SetEase(rt::Ease::InOutQuad)
               .SetLoops(-1, rt::LoopType::PingPong);
}

void GuideMark::OnDisable() {
    bob_.Kill();
    rt::GameObject* arrow = Object().GetChild(0);
    if (!arrow) return;
    rt::Vector3 p = arrow->LocalPosition();
    // Otherwise the next OnEnable would take a mid-dip height as restY_, and the arrow would sink
    // further.
    arrow->SetLocalPosition({p.x, restY_, p.z});
}

}  // namespace scene
