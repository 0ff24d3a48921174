#include "app/bot/sight.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "food/all_food_info.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/game_scenes.h"

namespace app::bot {

namespace {

constexpr size_t kPlates = 3;
constexpr size_t kGrillSlots = 3;
constexpr size_t kBoards = 2;
// A food this close to a slot (in x and z) lies on it.
constexpr float kOnSlot = 0.6f;
// A food this close to a basket's middle (in x and z), and not far below or above it, lies in
// it.
constexpr float kInBasket = 0.7f;
// A basket no higher than this in its fryer is down in the oil (it comes up to 1.3).
constexpr float kBasketDown = 0.55f;
// A cut piece this close to a board's middle (across, deep, up) lies on it.
constexpr rt::Vector3 kOnBoard{1.5f, 1.2f, 1.0f};
// Crates stand low at the front, before the counter (z 1) and below its top (y 1.2).
constexpr float kCrateTop = 1.2f;
constexpr float kCrateFront = 0.9f;
constexpr std::string_view kDishPicture = "dish_";
constexpr int kSides = 2;
// A cup's juice at this share of its height is full; the tank's juice above this local height
// is being pressed.
constexpr float kCupFull = 0.999f;
constexpr float kTankRest = -0.69f;
// A cotton candy this close to a head (across) stands over it; its floss this tall is done.
constexpr float kOverHead = 0.6f;
constexpr float kFluffed = 1.19f;
constexpr size_t kTutorialSteps = 4;
constexpr float kSettledSpotlight = 1.01f;

rt::GameObject* IfShown(rt::GameObject* o) {
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

// Grown to (nearly) its full size: a control still popping up from nothing is not tapped yet.
rt::GameObject* IfGrown(rt::GameObject* o, float grown = 0.95f) {
    return o && o->LocalScale().x >= grown ? o : nullptr;
}

// The kind of a food: the name of its item under the crate's foods, without its number; for a
// dish a station made (a cup, a waffle, ...), its own name without its number.
std::string KindOf(const rt::GameObject& food) {
    const rt::GameObject* item = &food;
    while (item->Parent() && item->Parent()->Name() != "Foods")
        item = item->Parent();
    std::string name = item->Parent() ? item->Name() : food.Name();
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
        name.pop_back();
    return name;
}

// The dishes of a bubble still to serve: the dish pictures it shows (a served one is ticked).
std::vector<int> OpenDishes(const rt::GameObject& bubble) {
    std::vector<int> open;
    const rt::GameObject* items = bubble.GetChild(0);
    if (!items) return open;
    for (const rt::GameObject* item : items->Children()) {
        const rt::Image* picture = item->GetComponent<rt::Image>();
        if (!item->ActiveInHierarchy() || !picture || !picture->sprite) continue;
        const std::string& name = picture->sprite->name;
        if (name.starts_with(kDishPicture))
            open.push_back(std::atoi(name.c_str() + kDishPicture.size()));
    }
    return open;
}

}  // namespace

void Eyes::Refresh() {
    const rt::Scene& scene = engine_.ActiveScene();
    if (&scene == scene_ && anchor_) return;
    // Another scene (or the same one loaded again): find everything afresh.
    scene_ = &scene;
    found_.clear();
    foods_.clear();
    anchor_ = rt::Ref<rt::GameObject>(engine_.ActiveScene().Find("Interface"));
    // Every food of the play field, shown or not: the shelves of later days are hidden now.
    if (rt::GameObject* field = engine_.ActiveScene().Find("PlayField"))
        for (FoodInfo::AllFoodInfo* food :
             field->GetComponentsInChildren<FoodInfo::AllFoodInfo>(true))
            foods_.push_back(&food->Object());
}

rt::GameObject* Eyes::At(std::string_view path) {
    auto it = found_.find(path);
    if (it != found_.end()) return it->second;
    rt::GameObject* o = engine_.ActiveScene().Find(path);
    found_.emplace(std::string(path), o);
    return o;
}

rt::GameObject* Eyes::Shown(std::string_view path) {
    return IfShown(At(path));
}

rt::GameObject* Eyes::At(std::string_view prefix, size_t n, std::string_view suffix) {
    char digits[20];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), n);
    const size_t length = static_cast<size_t>(written.ptr - digits);
    path_.resize(prefix.size() + length + suffix.size());
    char* out = path_.data();
    out = std::copy(prefix.begin(), prefix.end(), out);
    out = std::copy(digits, written.ptr, out);
    std::copy(suffix.begin(), suffix.end(), out);
    return At(path_);
}

rt::GameObject* Eyes::Shown(std::string_view prefix, size_t n, std::string_view suffix) {
    return IfShown(At(prefix, n, suffix));
}

void Eyes::LookAtOrders(const rt::Camera& camera, Sight& sight) {
    const rt::GameObject* orders = Shown("Interface/InGame/Orders");
    if (!orders) return;
    for (const rt::GameObject* set : orders->Children())
        for (rt::GameObject* bubble : set->Children()) {
            if (!bubble->ActiveInHierarchy()) continue;
            // The plate it floats over: the shown plate nearest to it across the screen.
            const float x = rt::RectTransform::Of(*bubble).ScreenCenter().x;
            int nearest = -1;
            float best = std::numeric_limits<float>::max();
            for (size_t p = 0; p < kPlates; ++p) {
                const rt::GameObject* plate = Shown("PlayField/Plates/Plate", p);
                const float d =
                    plate ? std::abs(camera.WorldToScreenPoint(plate->Position()).x - x) : best;
                if (d < best) {
                    best = d;
                    nearest = static_cast<int>(p);
                }
            }
            sight.orders.push_back({nearest, OpenDishes(*bubble)});
        }
}

// The grill on the counter: its slots, the marks of its button and the timers over them.
void Eyes::LookAtGrill(Sight& sight, std::vector<rt::Vector3>& slots) {
    const bool three = Shown("PlayField/Stations/Grill0") != nullptr;
    rt::GameObject* grill =
        three ? At("PlayField/Stations/Grill0") : Shown("PlayField/Stations/Grill1");
    if (!grill) return;
    const std::string_view bar =
        three ? "Interface/InGame/GrillPanel/ThreeSlots" : "Interface/InGame/GrillPanel/TwoSlots";
    const std::string_view slotMarks = three ? "Interface/InGame/GrillPanel/ThreeSlots/Slot"
                                             : "Interface/InGame/GrillPanel/TwoSlots/Slot";
    for (size_t i = 0; i < kGrillSlots; ++i) {
        const rt::GameObject* slot = grill->GetChild(static_cast<int>(i));
        rt::GameObject* mark = At(slotMarks, i);
        if (!slot || !mark) break;
        slots.push_back(slot->Position());
        sight.grill.push_back({rt::RectTransform::Of(*mark).ScreenCenter(),
                               Shown("Interface/InGame/Timers/Timer", i) != nullptr,
                               Shown("Interface/InGame/FireTimers/Timer", i) != nullptr});
    }
    sight.grillButton = Shown(bar);
}

// The fryer on the counter: its baskets, where each lies and the marks of its button.
void Eyes::LookAtFryer(Sight& sight, std::vector<rt::Vector3>& baskets) {
    const bool two = Shown("PlayField/Stations/Fryer1") != nullptr;
    rt::GameObject* fryer =
        two ? At("PlayField/Stations/Fryer1") : Shown("PlayField/Stations/Fryer0");
    if (!fryer) return;
    const std::string_view bar = two ? "Interface/InGame/FriedBtn1" : "Interface/InGame/FriedBtn0";
    const std::string_view marks =
        two ? "Interface/InGame/FriedBtn1/Baskets/Slot" : "Interface/InGame/FriedBtn0/Baskets/Slot";
    const std::string basketPath = fryer->Path() + "/Basket";
    for (size_t i = 0; i < (two ? 2u : 1u); ++i) {
        const rt::GameObject* basket = At(basketPath, i);
        const rt::GameObject* wire = At(basketPath, i, "/Wire");
        rt::GameObject* mark = At(marks, i);
        if (!basket || !wire || !mark) break;
        baskets.push_back(wire->Position());
        sight.fryer.push_back({rt::RectTransform::Of(*mark).ScreenCenter(),
                               basket->LocalPosition().y <= kBasketDown});
    }
    sight.fryerButton = Shown(bar);
}

// The boards on the counter, their knives and the cut pieces lying on them.
void Eyes::LookAtBoards(Sight& sight) {
    const rt::GameObject* pool = At("PlayField/SlicePool");
    for (size_t k = 0; k < kBoards; ++k) {
        rt::GameObject* board = Shown("PlayField/Stations/Board", k);
        if (!board) continue;
        BoardSight seen{board, Shown("PlayField/Stations/Board", k, "/Knife") != nullptr, 0};
        const rt::Vector3 at = board->Position();
        if (pool)
            for (const rt::GameObject* piece : pool->Children()) {
                if (!piece->ActiveSelf()) continue;
                const rt::Vector3 d = piece->Position() - at;
                seen.pieces += std::abs(d.x) < kOnBoard.x && d.y > -0.5f && d.y < kOnBoard.y &&
                               std::abs(d.z) < kOnBoard.z;
            }
        sight.boards.push_back(seen);
        sight.boardButtons[k] = Shown("Interface/InGame/ChoppingBtn", k);
    }
}

StationSight Eyes::Bar(std::string_view bar, int sides) {
    StationSight station;
    station.button = Shown(bar);
    path_.assign(bar);
    path_.append("/Slot");
    const std::string marks = path_;
    for (size_t i = 0; i < static_cast<size_t>(sides); ++i) {
        rt::GameObject* mark = At(marks, i);
        if (!mark) break;
        station.sides.push_back({rt::RectTransform::Of(*mark).ScreenCenter()});
    }
    return station;
}

// Under each juice machine its front cup: filling while its juice rises (or while the machine's
// tank holds juice), ready once it is full.
void Eyes::LookAtJuice(Sight& sight) {
    if (!Shown("PlayField/Stations/Juice0")) return;
    sight.juice = Bar("Interface/InGame/JuiceBtn/Machines", kSides);
    for (size_t m = 0; m < sight.juice.sides.size(); ++m) {
        const rt::GameObject* tank = At("PlayField/Stations/Juice", m, "/Tank");
        const rt::GameObject* rack = At("PlayField/Stations/Juice", m, "/Cups");
        rt::GameObject* cup = rack ? IfShown(rack->GetChild(0)) : nullptr;
        const rt::GameObject* juice = cup ? cup->GetChild(1) : nullptr;
        const float fill = juice ? juice->LocalScale().y : 0;
        SideSight& side = sight.juice.sides[m];
        side.ready = fill >= kCupFull ? cup : nullptr;
        side.working =
            (fill > 0 && fill < kCupFull) || (tank && tank->LocalPosition().y > kTankRest);
    }
}

// On each waffle iron: the batter spreading, or the waffle lying there.
void Eyes::LookAtWaffles(Sight& sight) {
    const rt::GameObject* station = Shown("PlayField/Stations/WaffleIrons");
    if (!station) return;
    sight.waffle = Bar("Interface/InGame/WaffleBtn/Irons", kSides);
    for (size_t n = 0; n < sight.waffle.sides.size(); ++n) {
        const std::string iron = n == 0 ? "Left" : "Right";
        const rt::GameObject* stack = At("PlayField/Stations/WaffleIrons/Stack" + iron);
        SideSight& side = sight.waffle.sides[n];
        side.ready = stack ? IfShown(stack->GetChild(0)) : nullptr;
        side.working = Shown("PlayField/Stations/WaffleIrons/Batter" + iron) != nullptr;
    }
}

// On each sushi board the topping lying there, made into sushi once the board's timer is gone.
void Eyes::LookAtSushi(Sight& sight) {
    const rt::GameObject* boards = Shown("PlayField/Stations/SushiBoards");
    if (!boards) return;
    sight.sushi = Bar("Interface/InGame/SushiBtn/Boards", kSides);
    for (size_t b = 0; b < sight.sushi.sides.size(); ++b) {
        const rt::GameObject* board = boards->GetChild(static_cast<int>(b));
        if (!board) continue;
        const rt::Vector3 at = board->Position();
        SideSight& side = sight.sushi.sides[b];
        side.working = Shown("Interface/InGame/Timers/Timer", 6 + b) != nullptr;
        for (const FoodSight& food : sight.foods) {
            if (food.kind != "Salmon" && food.kind != "Egg") continue;
            const rt::Vector3 d = food.object->Position() - at;
            if (std::abs(d.x) < kOnBoard.x && std::abs(d.z) < kOnBoard.z && d.y < kOnBoard.y &&
                d.y > -0.5f && !side.working)
                side.ready = food.object;
        }
    }
}

// Over each cotton-candy head the candy growing there, ready once its floss has fluffed up.
void Eyes::LookAtCandy(Sight& sight) {
    const rt::GameObject* machine = Shown("PlayField/Stations/CandyMachine");
    if (!machine) return;
    sight.candy = Bar("Interface/InGame/CandyBtn/Heads", kSides);
    for (size_t m = 0; m < sight.candy.sides.size(); ++m) {
        const rt::GameObject* head = machine->GetChild(static_cast<int>(m));
        if (!head) continue;
        SideSight& side = sight.candy.sides[m];
        for (const FoodSight& food : sight.foods) {
            if (!food.kind.starts_with("Candy") ||
                std::abs(food.object->Position().x - head->Position().x) > kOverHead ||
                food.object->Position().y > head->Position().y + 2)
                continue;
            const rt::GameObject* stick = food.object->GetChild(0);
            const rt::GameObject* floss = stick ? stick->GetChild(0) : nullptr;
            if (floss && floss->LocalScale().y >= kFluffed)
                side.ready = food.object;
            else
                side.working = true;
        }
    }
}

void Eyes::LookAtFoods(const std::vector<rt::Vector3>& slots,
                       const std::vector<rt::Vector3>& baskets, Sight& sight) {
    for (rt::GameObject* food : foods_) {
        rt::GameObject& object = *food;
        if (!object.ActiveInHierarchy()) continue;
        const rt::Vector3 p = object.Position();
        FoodSight seen{&object, KindOf(object), Where::Elsewhere, -1, p.y};
        const rt::GameObject* look = object.Find("Fried");
        seen.fried = look && look->ActiveInHierarchy();
        for (size_t s = 0; s < slots.size(); ++s)
            if (std::abs(p.x - slots[s].x) < kOnSlot && std::abs(p.z - slots[s].z) < kOnSlot &&
                std::abs(p.y - slots[s].y) < kOnSlot) {
                seen.where = Where::Grill;
                seen.slot = static_cast<int>(s);
            }
        for (size_t b = 0; b < baskets.size(); ++b)
            if (std::abs(p.x - baskets[b].x) < kInBasket &&
                std::abs(p.z - baskets[b].z) < kInBasket && p.y > baskets[b].y - 0.5f &&
                p.y < baskets[b].y + 1.5f) {
                seen.where = Where::Fryer;
                seen.slot = static_cast<int>(b);
            }
        if (seen.where == Where::Elsewhere && p.y < kCrateTop && p.z < kCrateFront)
            seen.where = Where::Crate;
        sight.foods.push_back(std::move(seen));
    }
}

void Eyes::LookAtTutorial(Sight& sight) {
    const rt::GameObject* spotlight = Shown("Tutorial/Steps/Spotlight");
    const rt::GameObject* money = Shown("Interface/MoneyTutorial");
    sight.tutorial = spotlight || money;
    // The spotlight shrinks onto its spot before the step is read.
    if (spotlight && spotlight->LocalScale().x <= kSettledSpotlight)
        for (size_t step = 1; step <= kTutorialSteps; ++step)
            if (Shown("Tutorial/Steps/Step", step))
                sight.tutorialControl = Shown("Tutorial/Steps/Step", step, "/Control");
    if (rt::GameObject* ok = money ? Shown("Interface/MoneyTutorial/Card/OkBtn") : nullptr) {
        const rt::Button* button = ok->GetComponent<rt::Button>();
        if (button && button->interactable) sight.tutorialControl = ok;
    }
}

bool ScreenPointOf(rt::Engine& engine, const rt::GameObject& object, rt::Vector2& point) {
    if (auto* rect = object.GetComponent<rt::RectTransform>()) {
        point = rect->ScreenCenter();
        return true;
    }
    const auto* collider = object.GetComponent<rt::Collider>();
    if (!collider) return false;
    const rt::Camera* best = nullptr;
    for (const rt::Camera* cam : engine.Cameras()) {
        const bool draws = cam->Enabled() && cam->Object().ActiveInHierarchy() &&
                           (cam->cullingMask & (1u << object.Layer())) != 0;
        if (draws && (!best || cam->depth > best->depth)) best = cam;
    }
    if (!best) return false;
    const rt::Vector3 screen = best->WorldToScreenPoint(collider->GetBounds().center);
    point = {screen.x, screen.y};
    return screen.z > 0;
}

Sight Eyes::Look() {
    Refresh();
    Sight sight;
    rt::AdSdk& ads = engine_.Ads();
    sight.advert = ads.IsShowingAd();
    if (ads.CanClose()) {
        const rt::Screen& screen = engine_.GetScreen();
        const rt::AdRect close = ads.Layout(screen.width, screen.height).closeButton;
        sight.advertClose = rt::Vector2{close.CenterX(), close.CenterY()};
    }
    LookAtTutorial(sight);
    const bool covered = Shown(scene::kTitleViewPath) || Shown("Interface/StartView/StartFade") ||
                         sight.advert || sight.tutorial;
    if (Shown(scene::kStartInterfacePath))
        sight.view = View::Start;
    else if (Shown(scene::kPlayInterfacePath))
        sight.view = View::InGame;
    if (!covered && sight.view == View::Start) {
        // The start button breathes between 0.9 and 1.1 times its size.
        sight.startButton = IfGrown(Shown("Interface/StartView/StartBtn"), 0.5f);
        sight.breakButton = IfGrown(Shown("Interface/StartView/BreakTimeBtn"), 0.5f);
    }
    if (!covered) sight.newStationCard = IfGrown(Shown("Interface/NewObjectPanel/Card"));
    for (const char* menu : {"Interface/NewObjectPanel", "Interface/SettingsPanel",
                             "Interface/TruckPanel", "Interface/MapPanel"})
        if (Shown(menu)) sight.menuShown = true;
    sight.receiptShown = Shown(scene::kReceiptPath) != nullptr;
    // The receipt is read once its total has popped up, the last of its lines.
    const rt::GameObject* total = At("Interface/Receipt/Body/Total/Amount");
    const bool read = total && total->LocalScale().y >= 0.95f;
    if (sight.receiptShown && read && !covered) {
        sight.collectButton = IfGrown(Shown("Interface/Receipt/NoThanksBtn"));
        sight.replayButton = IfGrown(Shown("Interface/Receipt/Replay/ReplayBtn"));
    }
    const rt::GameObject* cameraObject = At(scene::kPlayCameraPath);
    const rt::Camera* camera = cameraObject ? cameraObject->GetComponent<rt::Camera>() : nullptr;
    if (sight.view != View::InGame || !camera) return sight;
    LookAtOrders(*camera, sight);
    std::vector<rt::Vector3> slots, baskets;
    LookAtGrill(sight, slots);
    LookAtFryer(sight, baskets);
    LookAtBoards(sight);
    LookAtJuice(sight);
    LookAtWaffles(sight);
    if (!sight.fryer.empty()) sight.churros = Bar("Interface/InGame/ChurrosBtn/Press", 1);
    LookAtFoods(slots, baskets, sight);
    LookAtSushi(sight);
    LookAtCandy(sight);
    for (size_t p = 0; p < kPlates; ++p)
        sight.plateButtons[p] = Shown("Interface/InGame/PlatePanel/PlateBtn", p);
    sight.trashButton = Shown("Interface/InGame/TrashBtn");
    return sight;
}

}  // namespace app::bot
