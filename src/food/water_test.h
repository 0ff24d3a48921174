#pragma once
// One animated liquid of a juice machine, by its type: the falling stream (Water) pours and
// runs out, the tank's juice (First) drains, the juice in a cup (Last) rises from the cup's
// floor and marks the cup full when it is up. Each time the liquid is hidden it is put back at
// rest (the tank down, the stream dry).

#include <memory>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class WaterTest : public rt::Behaviour {
public:
    enum class MyType { Water = 0, First = 1, Last = 2 };

    // --- scene -------------------------------------------------------------------------------
    MyType myType = MyType::First;

    // The liquid's material, taken by the stream when it starts pouring.
    std::shared_ptr<rt::Material> mat;

    // Animates the liquid; called by the juice machine when its tank is full.
    void JuiceTween();
    // The cup is full: a cup under this liquid (its parent's FoodObject) becomes a juice.
    void OnJuice();
    // Stops the liquid where it is, with no callbacks; the day reset puts it back.
    void StopTween();

protected:
    void OnDisable() override;

private:
    rt::Tween tween_;
    rt::Tween offsetTween_;
};
