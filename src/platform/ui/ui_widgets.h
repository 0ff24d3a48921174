#pragma once
// Interface widgets: the graphics a canvas draws (images, raw images, texts) and buttons.
//
// Each widget keeps a RectTransform on its object (added when the widget is attached) that
// says where it is drawn and where the pointer hits it. The renderer reads the data here and
// the layout of ui_layout.h; nothing here draws.

#include <memory>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace rt {

struct Sprite;
struct Texture;
class RectTransform;

// Base of everything a canvas draws and the pointer can hit.
class Graphic : public Component {
public:
    // The graphic's own colour (a button's tint is kept apart, see DrawColor).
    Color color = Color::White();
    // Whether the pointer can hit it. Hit regardless of alpha: a shown, fully transparent
    // target still catches presses, so full-screen fades should turn this off.
    bool raycastTarget = true;

    // The colour to draw with: color times the tint of a button that targets this graphic.
    Color DrawColor() const;
    // This graphic's rectangle (null only if it was destroyed on its own).
    RectTransform* GetRectTransform() const;
    // Whether a press at this screen point lands on it: enabled, on an object active in the
    // hierarchy, a raycast target, and the point inside its rectangle.
    bool Raycast(Vector2 screen) const;

protected:
    void OnAttach() override;

private:
    friend class Button;
    Color tint_ = Color::White();
};

// How an image draws its sprite.
enum class ImageType { Simple, Sliced, Filled };
// How a filled image grows with its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or a plain rectangle of its colour when it has none).
class Image : public Graphic {
public:
    // The picture drawn; none draws a plain rectangle of the colour.
    std::shared_ptr<const Sprite> sprite;
    // Simple stretches the sprite, Sliced keeps its borders, Filled draws FillAmount of it.
    ImageType type = ImageType::Simple;
    // Filled images only: how the fill grows, from which side, and which way radial fills turn.
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Draw the sprite at its own aspect ratio, fitted inside the rectangle.
    bool preserveAspect = false;

    // Part of a filled image that is drawn, 0..1.
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

// A texture drawn as it is, through a rectangle of its uv space.
class RawImage : public Graphic {
public:
    // The texture drawn; none draws a plain rectangle of the colour.
    std::shared_ptr<const Texture> texture;
    // Part of the texture drawn, in uv units (0..1 is the whole texture).
    Rect uvRect{0, 0, 1, 1};
};

// Vertical then horizontal placement of a text in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or block of text. Not a raycast target by default: labels on buttons and panels let
// presses through to the widget below them.
class Text : public Graphic {
public:
    // A text that lets presses through.
    Text() { raycastTarget = false; }

    // The characters shown, UTF-8.
    std::string text;
    // Height of the font in canvas units.
    int fontSize = 14;
    // Where the text sits in the rectangle.
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Drawn in the bold face.
    bool bold = false;
};

// A button: clicks (invokes onClick) when the pointer is released over the same button it was
// pressed on, while it is interactable, enabled and active in the hierarchy. It is hit through
// the raycast-target graphics on its object and below it (the nearest button above a hit
// graphic takes the press); a button without any such graphic cannot be pressed.
// Hiding or disabling it while it is held drops the press.
class Button : public Behaviour {
public:
    // Gives a tinted graphic its own colour back and leaves the event system.
    ~Button() override;

    // Off: presses are refused and the target graphic shows disabledColor.
    bool interactable = true;
    // Invoked on each click, during the interface events of the frame.
    Event onClick;
    // Tinted by the state below (the graphic's color is left alone). Set to the object's
    // graphic when the button is attached, if it has one then.
    Ref<Graphic> targetGraphic;
    // Colour multipliers of targetGraphic while idle, held, and not interactable.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, enabled and active in the hierarchy: whether a press and a click count.
    bool IsInteractable() const;
    // Tints targetGraphic for the current state; the event system calls it every frame.
    void ApplyTint(bool pressed);

protected:
    void OnAttach() override;
    void OnDisable() override;

private:
    Ref<Graphic> tinted_;
};

}  // namespace rt
