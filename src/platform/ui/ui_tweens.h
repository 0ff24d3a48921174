#pragma once
// Tweens of interface widgets, on the generic core of tween_targets.h: image and text colours
// and fades, image fill amounts (kept within 0..1) and anchored positions.

#include "platform/tween/tween_targets.h"

namespace rt {

class Graphic;
class Image;
class RectTransform;

namespace tween {

// Colour of an image, raw image or text, all four channels.
Tween GraphicColor(Graphic& graphic, const Color& end, float duration);
// Alpha of an image, raw image or text.
Tween GraphicFade(Graphic& graphic, float alpha, float duration);
// Fill amount of a filled image; never leaves 0..1, whatever the easing does.
Tween FillAmount(Image& image, float end, float duration);
// Anchored position of a rectangle.
Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);

}  // namespace tween
}  // namespace rt
