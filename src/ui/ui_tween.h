#pragma once
// The animation an interface element plays by itself each time it is shown, chosen by its role
// (set in the scene): fades over the changes of view, the receipt sliding in, buttons popping
// up and breathing, the map arrow bouncing, the title dropping in and its loading bar. Hiding
// the element stops its animation and puts it back as it was, so every showing starts afresh.
//
// One role matters to play: the in-game fade starts the day clock when its fade begins, once
// per showing. The title's loading bar ends the game's standstill from the scene load: 2 s of
// real time after it is shown it hides the title view (its grandparent) and sets the game
// speed to 1. The title roles run in real time, all others in game time.

#include <array>

#include "platform/fwd.h"
#include "platform/math/easing.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class UITween : public rt::Behaviour {
public:
    enum class MyName {
        First = 0,          // a sprite's colour drifts to dusk and night (sprite renderer)
        Second = 1,         // a button breathes between its scale and 1.1
        StartFade = 2,      // fades to black over 1.5 s, then hides (image)
        InGameFade = 3,     // fades from black to clear over 0.5 s and starts the day clock
        TitleText = 4,      // pops to scale 1 at 2.9 s (real time)
        StartFade2 = 5,     // fades from black to clear over 1 s, then hides (image)
        Calc = 6,           // slides to local y 0 over 0.5 s (the receipt)
        Order = 7,          // pops to scale 1 with an overshoot
        MiniGame = 8,       // the mini-game's fade from black, then hides (image)
        MapArrow = 9,       // bounces up and down and stretches
        ReceiptRvBtn = 10,  // pops at 1 s, then breathes
        NoThanksBtn = 11,   // pops at 2 s
        Title = 12,         // drops to local y -600 with a bounce at 1 s (real time)
        TitleFill = 13,     // the loading bar (image fill), see above
        BounceUI = 14,      // breathes between its scale and 1.05
        TruckRVBtn = 15,    // slides in once a day has been started since launch
        AddGuest = 16,      // a text fades out over 1 s
    };

    // The role (scene).
    MyName myName = MyName::First;
    // Easing of the Second role's breathing (scene).
    rt::Ease testEase = rt::Ease::Linear;
    // The running tweens of this element.
    std::array<rt::Tween, 3> trTemp{};
    // What hiding puts back: the colour (First, StartFade, InGameFade), the local position
    // (Calc, MapArrow, TruckRVBtn) and the local scale (MapArrow).
    rt::Color startCol = rt::Color::White();
    rt::Vector3 startPos;
    rt::Vector3 startScale;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayFades();
    void PlayMoves();
    void PlayTitle();
    rt::Task LoadingDelay();
    rt::Image* GetImage() const;
    rt::SpriteRenderer* GetSprite() const;
    rt::Text* GetText() const;
};
