#pragma once
// The game scene with its guests: a stored day started as the start button starts it, with the
// guest controller shown as the in-game view shows it, and short ways to reach the plates, the
// figures and the bars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ux_manager.h"
#include "guests/guest_controller.h"
#include "guests/guest_plate.h"
#include "guests/guest_tween.h"
#include "platform/ui/ui_widgets.h"
#include "scene/game_scenes.h"
#include "support/play_field.h"

namespace testsupport {

class GuestsFixture {
public:
    explicit GuestsFixture(const std::string& name, int dayNum = 0) : game(name) {
        game.LaunchWith({{"DayNum", dayNum}});
    }

    // Starts the stored day with its guests (the in-game view shows the guest controller); no
    // time passes.
    void StartDay() {
        ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
        ASSERT_TRUE(Controller().Object().ActiveSelf());
    }
    GuestController& Controller() {
        return *At(game, scene::kGuestControllerPath).GetComponent<GuestController>();
    }
    GuestPlate& Plate(int i) { return *UXManager::instance->guestPlates[static_cast<size_t>(i)]; }
    // The figure waiting at plate `i` (null while none is assigned).
    rt::GameObject* GuestAt(int i) {
        return Plate(i).orderNum.empty() ? nullptr : Plate(i).guestTr;
    }
    GuestTween& TweenOf(rt::GameObject& figure) { return *figure.GetComponent<GuestTween>(); }
    // The bar of the bubble shown over plate `i`.
    rt::Image& Bar(int i) {
        rt::GameObject* bubble = Plate(i).orderImage;
        EXPECT_NE(bubble, nullptr) << "plate " << i;
        return *bubble->GetChild(1)->GetChild(0)->GetComponent<rt::Image>();
    }
    bool Accepting(int i) { return UXManager::instance->isSetting[static_cast<size_t>(i)]; }
    // Waits until plate `i` accepts food (its guest arrived), at most `limit` seconds.
    void UntilSeated(int i, double limit = 5) {
        Until(
            game, [&] { return Accepting(i); }, limit);
    }
    // Shown figures of the pool.
    int ShownGuests() {
        int n = 0;
        for (const rt::GameObject* f : Controller().guests->Children())
            n += f->ActiveSelf() ? 1 : 0;
        return n;
    }

    GameFixture game;
};

}  // namespace testsupport
