/*
 * Passes its object to its own scene's keep-alive call at wake.
 */
#include "core/don_destroy_obj.h"

#include "platform/scene/scene.h"

void DonDestroyObj::Awake() {
    Object().GetScene().DontDestroyOnLoad(Object());
}
