#pragma once
// The loading step: loads the scene named `sceneName` in the background when it starts, with
// its activation held back, and lets it replace the current scene when Transfer() is called
// (the splash calls it when its animation ends).

#include <memory>
#include <string>

#include "platform/scene/behaviour.h"

namespace rt {
struct AsyncOperation;
}

class AsyncSceneTransfer : public rt::Behaviour {
public:
    // The scene to load (scene data).
    std::string sceneName;
    // The pending load; null before Start or when there is no such scene.
    std::shared_ptr<rt::AsyncOperation> async;

    // Lets the loaded scene become active (at the end of the frame).
    void Transfer();

protected:
    void Start() override;
};
