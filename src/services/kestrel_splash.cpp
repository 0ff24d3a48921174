/*
 * On wake this finds the logo and captions. On start it runs one tween sequence that fades them
 * in, holds, fades them out and calls OnAnimComplete. With no logo it reports completion at once,
 * so whoever waits on animComplete is not left waiting.
 */
#include "services/kestrel_splash.h"

#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/ui_widgets.h"

namespace Kestrel {

namespace {
constexpr float kFadeSeconds = 1;
constexpr float kHoldSeconds = 1;
}  // namespace

void KestrelSplash::Awake() {
    image = Object().GetComponent<rt::Image>();
    captions = Object().GetComponentsInChildren<rt::Text>(true);
}

void KestrelSplash::Start() {
    if (!image) {
        OnAnimComplete();
        return;
    }
    image->color = rt::Color(1, 1, 1, 0);
    rt::Sequence sequence = rt::tween::NewSequence(*this);
    auto fadeAll = [&](float alpha) {
        sequence.Append(rt::tween::GraphicFade(*image, alpha, kFadeSeconds));
        // Join runs each caption's fade beside the logo's, so a fade lasts 1 s however many
        // captions there are.
        for (rt::Text* caption : captions)
            sequence.Join(rt::tween::GraphicFade(*caption, alpha, kFadeSeconds));
    };
    for (rt::Text* caption : captions)
        caption->color.a = 0;
    fadeAll(1);
    sequence.AppendInterval(kHoldSeconds);
    fadeAll(0);
    sequence.OnComplete([this] { OnAnimComplete(); });
}

}  // namespace Kestrel
