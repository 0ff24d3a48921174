// The title view shown over everything at launch: the title picture of the stored theme, the
// game's name dropping in and the loading bar. The game stands still until the bar is full;
// then the view hides itself and the game runs.
//
// Children of Interface/TitleView: 0 Pictures (the TitleManager; one picture per theme, park,
// sakura, beach, land, hidden until it shows the stored one), 1 Top (the name, dropping from
// above the top edge), 2 LoadingBar (its Fill is the bar, the view its grandparent).

#include <string>

#include "core/title_manager.h"
#include "platform/ui/ui_widgets.h"
#include "scene/scene_build.h"
#include "scene/widgets.h"
#include "ui/ui_tween.h"

namespace scene {

namespace {

using namespace widgets;

struct TitleLook {
    const char* name;
    const char* area;
    rt::Color sky, ground;
};

const TitleLook kLooks[] = {
    {"Park", "CITY PARK", Rgb(150, 208, 244), Rgb(120, 196, 92)},
    {"Sakura", "SAKURA STREET", Rgb(255, 214, 228), Rgb(176, 206, 146)},
    {"Beach", "SUNNY BEACH", Rgb(120, 212, 250), Rgb(244, 222, 164)},
    {"Land", "FUN LAND", Rgb(255, 196, 160), Rgb(196, 176, 228)},
};

const rt::Color kInk = Rgb(40, 44, 56);
const rt::Color kBarBack = Rgb(30, 42, 66, 200);
const rt::Color kBarFill = Rgb(255, 196, 40);
// The name starts above the top edge and drops to 600 units below it.
constexpr float kNameStart = 300;

void BuildPicture(BuildContext& build, rt::GameObject& pictures, const TitleLook& look) {
    Shapes& shapes = build.shapes;
    rt::GameObject& picture = Widget(shapes, pictures, look.name, kStretch, {}, {});
    AddImage(build, picture, "white", look.sky);
    rt::GameObject& ground =
        Widget(shapes, picture, "Ground", {{0, 0}, {1, 0}, {0.5f, 0}}, {0, 0}, {0, 760});
    AddImage(build, ground, "white", look.ground).raycastTarget = false;
    rt::GameObject& emblem = Widget(shapes, picture, "Emblem", kCentre, {0, -40}, {560, 560});
    AddImage(build, emblem, "emblem", rt::Color::White()).raycastTarget = false;
    AddText(shapes, picture, "Area", look.area, 72, kInk, {0, -420}, {0, -1700});
    picture.SetActive(false);
}

}  // namespace

void BuildTitleView(BuildContext& build, rt::GameObject& root) {
    Shapes& shapes = build.shapes;
    rt::GameObject& view = Widget(shapes, root, "TitleView", kStretch, {}, {});
    rt::GameObject& pictures = Widget(shapes, view, "Pictures", kStretch, {}, {});
    for (const TitleLook& look : kLooks)
        BuildPicture(build, pictures, look);
    pictures.AddComponent<TitleManager>();

    rt::GameObject& top = Widget(shapes, view, "Top", {{0, 1}, {1, 1}, {0.5f, 1}}, {}, {0, 0});
    rt::GameObject& name = Widget(shapes, top, "Name", kCentre, {0, kNameStart}, {1000, 200});
    AddText(shapes, name, "Caption", "FOOD TRUCK", 130, rt::Color::White());
    name.AddComponent<UITween>().myName = UITween::MyName::Title;

    rt::GameObject& bar = Widget(shapes, view, "LoadingBar", kBottom, {0, 260}, {760, 64});
    AddImage(build, bar, "button_wide", kBarBack).raycastTarget = false;
    rt::GameObject& fillObject = Widget(shapes, bar, "Fill", kStretch, {}, {-20, -20});
    rt::Image& fill = AddImage(build, fillObject, "white", kBarFill);
    fill.raycastTarget = false;
    fill.type = rt::ImageType::Filled;
    fill.fillMethod = rt::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    fillObject.AddComponent<UITween>().myName = UITween::MyName::TitleFill;
}

}  // namespace scene
