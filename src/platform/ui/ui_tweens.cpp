/*
 * Builds tweens from a getter and a setter over one widget property, handing both to the generic
 * core with the end value and duration.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace rt::tween {

Tween GraphicColor(Graphic& graphic, const Color& end, float duration) {
    return ColorTo(
        graphic, [&graphic] { return graphic.color; },
        [&graphic](const Color& c) { graphic.color = c; }, end, duration);
}

// Writes alpha alone, so red, green and blue set elsewhere during the fade survive; GraphicColor
// overwrites all four.
Tween GraphicFade(Graphic& graphic, float alpha, float duration) {
    return FloatTo(
        graphic, [&graphic] { return graphic.color.a; },
        [&graphic](float a) { graphic.color.a = a; }, alpha, duration);
}

Tween FillAmount(Image& image, float end, float duration) {
    return FloatTo(
               image, [&image] { return image.FillAmount(); },
               [&image](float v) { image.SetFillAmount(v); }, end, duration)
        .SetClamp(0, 1);
}

// Each step works out the anchor reference point again, so a parent resized mid-tween still gives
// the right offset.
Tween AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return Vector2To(
        rect, [&rect] { return rect.AnchoredPosition(); },
        [&rect](Vector2 p) { rect.SetAnchoredPosition(p); }, end, duration);
}

}  // namespace rt::tween
