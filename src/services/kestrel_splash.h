#pragma once
// The publisher's splash: fades its logo in over 1 s, holds it for 1 s, fades it out over 1 s,
// then says it is done, so that the game scene loaded behind it may take over.

#include <vector>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"

namespace Kestrel {

class KestrelSplash : public rt::Behaviour {
public:
    // The logo (its own image, found when it wakes).
    rt::Image* image = nullptr;
    // The texts below the logo (the studio's name), faded with it.
    std::vector<rt::Text*> captions;
    // The splash is over: the loading scene connects the scene transfer to it.
    rt::Event animComplete;

    // Invokes animComplete; called when the fade-out ends.
    void OnAnimComplete() { animComplete.Invoke(); }

protected:
    void Awake() override;
    // Starts the fades from a transparent white logo.
    void Start() override;
};

}  // namespace Kestrel
