/*
 * Picks the element's scale once, at wake, from the screen's width-to-height ratio.
 */
#include "core/in_game_scaler.h"

#include "platform/engine.h"

void InGameScaler::Awake() {
    const rt::Screen& screen = GetEngine().GetScreen();
    if (screen.height <= 0) return;
    // 1080 by 2400 gives 0.45 and shrinks; 1080 by 1920 gives 0.5625 and does not.
    if (static_cast<float>(screen.width) / static_cast<float>(screen.height) < 0.5f)
        Object().SetLocalScale({iPhoneXScale, iPhoneXScale, 1});
}
