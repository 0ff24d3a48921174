/*
 * Builds interface objects out of rectangles, pictures, labels and click handling. AddText and
 * AddButton both start from a bare rectangle made by Widget and then attach components to it, and
 * AddButton chains the other helpers for its picture, sound, icon and caption. Nothing is kept
 * between calls: parent and build context come from the caller, and the returned references let it
 * adjust the result.
 */
#include "scene/widgets.h"

#include "audio/audio_manager.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace scene::widgets {

rt::GameObject& Widget(Shapes& shapes, rt::GameObject& parent, std::string name, Anchor anchor,
                       rt::Vector2 position, rt::Vector2 size) {
    rt::GameObject& object = shapes.Group(&parent, std::move(name));
    rt::RectTransform& rect = rt::RectTransform::Of(object);
    rect.SetAnchors(anchor.min, anchor.max);
    rect.SetPivot(anchor.pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

rt::Image& AddImage(const BuildContext& build, rt::GameObject& object, std::string_view sprite,
                    rt::Color color) {
    rt::Image& image = object.AddComponent<rt::Image>();
    // With no sprite source or an empty name the image keeps its default sprite and only takes the
    // colour.
    if (build.sprites && !sprite.empty()) image.sprite = build.sprites(sprite);
    image.color = color;
    // Stretchable pictures keep their rounded corners at any size.
    if (image.sprite && image.sprite->border != rt::Vector4{}) image.type = rt::ImageType::Sliced;
    return image;
}

rt::Text& AddText(Shapes& shapes, rt::GameObject& parent, std::string name, std::string text,
                  int fontSize, rt::Color color, rt::Vector2 position, rt::Vector2 size) {
    // The anchors span the parent, so `size` is a difference: {0, 0} matches the parent, while
    // {-20, 0} leaves 10 free at each side.
    rt::GameObject& object = Widget(shapes, parent, std::move(name), kStretch, position, size);
    rt::Text& label = object.AddComponent<rt::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = true;
    label.alignment = rt::TextAnchor::MiddleCenter;
    return label;
}

void ClickSound(rt::Button& button) {
    button.onClick.AddListener(button, [] {
        // Looked up at each press, so a button may be built before the audio manager exists;
        // without one the press is silent.
        if (AudioManager* audio = AudioManager::instance.Get()) audio->OnUISound();
    });
}

rt::Button& AddButton(BuildContext& build, rt::GameObject& parent, std::string name, Anchor anchor,
                      rt::Vector2 position, rt::Vector2 size, rt::Color tint, std::string_view icon,
                      std::string caption, int fontSize) {
    rt::GameObject& object = Widget(build.shapes, parent, std::move(name), anchor, position, size);
    AddImage(build, object, "button_wide", tint);
    rt::Button& button = object.AddComponent<rt::Button>();
    ClickSound(button);
    float textShift = 0;
    if (!icon.empty()) {
        // For a height of 100 the icon is 62 square with its centre 62 from the left edge, so it
        // covers 31 to 93, and the caption moves right by 27.9 to make room.
        const float side = size.y * 0.62f;
        rt::GameObject& iconObject =
            Widget(build.shapes, object, "Icon", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}},
                   {size.y * 0.62f, 0}, {side, side});
        AddImage(build, iconObject, icon, rt::Color::White()).raycastTarget = false;
        textShift = side * 0.45f;
    }
    AddText(build.shapes, object, "Caption", std::move(caption), fontSize, rt::Color::White(),
            {textShift, 0});
    return button;
}

}  // namespace scene::widgets
