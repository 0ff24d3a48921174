#include "controls/touch_manager.h"

#include "core/prefs.h"
#include "platform/engine.h"

rt::InstanceSlot<TouchManager> TouchManager::instance{"TouchManager"};

void TouchManager::Awake() {
    instance.Take(*this);
}

void TouchManager::Start() {
    isVibrate = Prefs::Get(GetEngine().GetStore(), Prefs::VibrateState) == 0;
}

void TouchManager::SetVibrateState() {
    isVibrate = !isVibrate;
    Prefs::Set(GetEngine().GetStore(), Prefs::VibrateState, isVibrate ? 0 : 1);
}
