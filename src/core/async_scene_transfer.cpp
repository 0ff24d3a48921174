/*
 * Start keeps the load handle that Transfer later releases; without a handle, Transfer does
 * nothing.
 */
#include "core/async_scene_transfer.h"

#include "platform/engine.h"

void AsyncSceneTransfer::Start() {
    async = GetEngine().Scenes().LoadSceneAsync(sceneName);
    if (async) async->allowSceneActivation = false;
}

void AsyncSceneTransfer::Transfer() {
    if (async) async->allowSceneActivation = true;
}
