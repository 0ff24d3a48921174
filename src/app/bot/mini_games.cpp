#include "app/bot/mini_games.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_widgets.h"
#include "scene/game_scenes.h"

namespace app::bot {

namespace {

// How far ahead of the knife a fork makes the bot let go, and how far behind it still waits
// (world units; the knife moves 5 a second, the bot looks every tenth of one).
constexpr float kForkLead = 0.9f;
constexpr float kForkTrail = 0.3f;
// The longest press: a press made while the knife was blocked chops nothing, so it presses
// anew now and then.
constexpr int kLongestChopFrames = 60;
// Pixels the finger moves in a frame while it drags, how near the aim counts as there, and
// the longest drag.
constexpr float kDragStep = 24;
constexpr float kThere = 3;
constexpr int kLongestDragFrames = 150;
// A small candy that has popped up is at least this big.
constexpr float kPopped = 0.29f;
// A piece lower than this lies on the table or in a box (it is not falling).
constexpr float kResting = 3.5f;

bool Project(const rt::Camera& camera, const rt::Vector3& world, rt::Vector2& out) {
    const rt::Vector3 p = camera.WorldToScreenPoint(world);
    out = {p.x, p.y};
    return p.z > 0;
}

std::string KindOf(std::string_view name) {
    std::string kind(name);
    while (!kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back())))
        kind.pop_back();
    return kind;
}

bool Shown(const rt::GameObject* o) {
    return o && o->ActiveInHierarchy();
}

// One step of the finger towards where the dragged object should be on the screen.
rt::Vector2 StepTowards(rt::Vector2 pointer, rt::Vector2 from, rt::Vector2 to) {
    rt::Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > kDragStep) d = {d.x * kDragStep / length, d.y * kDragStep / length};
    return {pointer.x + d.x, pointer.y + d.y};
}

// --- knife --------------------------------------------------------------------------------

// Holds the knife down while no fork is near the cutting line, and lets go before one.
class KnifeSkill : public MiniGameSkill {
public:
    std::optional<Gesture> Next(rt::Engine& engine, const MiniGameSight& sight) override {
        const rt::GameObject* plane = sight.world->Find("Plane");
        if (!plane || ForkNear(*sight.world, plane->Position().x)) return std::nullopt;
        const rt::Screen& screen = engine.GetScreen();
        auto frames = std::make_shared<int>(0);
        const rt::GameObject* world = sight.world;
        return Gesture{{screen.width / 2.0f, screen.height / 2.0f},
                       [world, plane, frames](rt::Vector2 pointer) -> std::optional<rt::Vector2> {
                           if (++*frames > kLongestChopFrames || !Shown(plane) ||
                               ForkNear(*world, plane->Position().x))
                               return std::nullopt;
                           return pointer;
                       }};
    }

private:
    static bool ForkNear(const rt::GameObject& world, float x) {
        const rt::GameObject* row = world.Find("Row");
        if (!row) return false;
        for (const rt::GameObject* item : row->Children()) {
            const auto* collider = item->GetComponent<rt::Collider>();
            if (!Shown(item) || !collider || !item->Name().starts_with("Fork")) continue;
            const rt::Bounds b = collider->GetBounds();
            if (b.Min().x - x < kForkLead && b.Max().x > x - kForkTrail) return true;
        }
        return false;
    }
};

// --- drag and stack -----------------------------------------------------------------------

// Drags each food into the box showing its picture (the box named for it), one at a time.
class SortSkill : public MiniGameSkill {
public:
    std::optional<Gesture> Next(rt::Engine&, const MiniGameSight& sight) override {
        const rt::GameObject* pieces = sight.world->Find("Pieces");
        if (!pieces || !sight.camera) return std::nullopt;
        const std::vector<const rt::GameObject*> boxes = Boxes(*sight.world);
        for (rt::GameObject* piece : pieces->Children()) {
            const rt::GameObject* box = BoxFor(boxes, *piece);
            if (!box || !Shown(piece) || piece->Position().y > kResting || Inside(*box, *piece))
                continue;
            return DragInto(*sight.camera, *piece, Aim(*box, placed_++));
        }
        return std::nullopt;
    }

private:
    static std::vector<const rt::GameObject*> Boxes(const rt::GameObject& world) {
        std::vector<const rt::GameObject*> boxes;
        const rt::GameObject* holder = world.Find("Boxes");
        for (const rt::GameObject* o : (holder ? holder : &world)->Children())
            if (o->Name().ends_with("Box")) boxes.push_back(o);
        return boxes;
    }
    static const rt::GameObject* BoxFor(const std::vector<const rt::GameObject*>& boxes,
                                        const rt::GameObject& piece) {
        const std::string kind = KindOf(piece.Name()) + "Box";
        for (const rt::GameObject* box : boxes)
            if (box->Name() == kind) return box;
        return nullptr;
    }
    static bool Inside(const rt::GameObject& box, const rt::GameObject& piece) {
        const auto* trigger = box.GetComponent<rt::Collider>();
        if (!trigger) return false;
        const rt::Bounds b = trigger->GetBounds();
        const rt::Vector3 p = piece.Position();
        return p.x > b.Min().x && p.x < b.Max().x && p.z > b.Min().z && p.z < b.Max().z;
    }
    // Spread over the box, so that the pieces do not all land on one another.
    static rt::Vector3 Aim(const rt::GameObject& box, int n) {
        const auto* trigger = box.GetComponent<rt::Collider>();
        const rt::Vector3 extent = trigger ? trigger->GetBounds().extents : rt::Vector3{};
        const float fx = static_cast<float>(n % 3 - 1) * 0.5f;
        const float fz = static_cast<float>((n / 3) % 2) - 0.5f;
        const rt::Vector3 centre = trigger ? trigger->GetBounds().center : box.Position();
        return {centre.x + fx * extent.x, centre.y, centre.z + fz * extent.z * 0.8f};
    }
    static std::optional<Gesture> DragInto(const rt::Camera& camera, rt::GameObject& piece,
                                           rt::Vector3 aim) {
        rt::Vector2 press;
        if (!Project(camera, piece.Position(), press)) return std::nullopt;
        auto frames = std::make_shared<int>(0);
        const rt::Camera* cam = &camera;
        rt::GameObject* held = &piece;
        return Gesture{press,
                       [cam, held, aim, frames](rt::Vector2 pointer) -> std::optional<rt::Vector2> {
                           rt::Vector2 at, to;
                           const rt::Vector3 p = held->Position();
                           if (++*frames > kLongestDragFrames || !Shown(held) ||
                               !Project(*cam, p, at) || !Project(*cam, {aim.x, p.y, aim.z}, to))
                               return std::nullopt;
                           const float dx = to.x - at.x, dy = to.y - at.y;
                           if (*frames > 3 && dx * dx + dy * dy < kThere * kThere)
                               return std::nullopt;
                           return StepTowards(pointer, at, to);
                       }};
    }

    int placed_ = 0;
};

// --- candy --------------------------------------------------------------------------------

// Takes hold of the big candy and steers it over the nearest small candy that has popped up,
// until the game is won.
class CandySkill : public MiniGameSkill {
public:
    std::optional<Gesture> Next(rt::Engine& engine, const MiniGameSight& sight) override {
        rt::GameObject* big = sight.world->Find("BigCandy");
        const rt::GameObject* small = sight.world->Find("SmallCandies");
        rt::Vector2 press;
        if (!big || !small || !sight.camera || !Project(*sight.camera, big->Position(), press))
            return std::nullopt;
        const rt::Camera* cam = sight.camera;
        rt::Engine* game = &engine;
        return Gesture{
            press, [cam, big, small, game](rt::Vector2 pointer) -> std::optional<rt::Vector2> {
                if (!Shown(big) || LookAtMiniGame(*game).clearButton) return std::nullopt;
                const rt::GameObject* target = Nearest(*small, big->Position());
                rt::Vector2 at, to;
                const rt::Vector3 p = big->Position();
                if (!target || !Project(*cam, p, at) ||
                    !Project(*cam, {target->Position().x, p.y, target->Position().z}, to))
                    return pointer;
                return StepTowards(pointer, at, to);
            }};
    }

private:
    static const rt::GameObject* Nearest(const rt::GameObject& small, rt::Vector3 from) {
        const rt::GameObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const rt::GameObject* candy : small.Children()) {
            if (!Shown(candy) || candy->LocalScale().x < kPopped) continue;
            const rt::Vector3 p = candy->Position();
            const float d = (p.x - from.x) * (p.x - from.x) + (p.z - from.z) * (p.z - from.z);
            if (d < bestDistance) {
                bestDistance = d;
                best = candy;
            }
        }
        return best;
    }
};

}  // namespace

MiniGameSight LookAtMiniGame(rt::Engine& engine) {
    MiniGameSight sight;
    rt::Scene& scene = engine.ActiveScene();
    const rt::GameObject* worlds = scene.Find(scene::kMiniGameWorldsPath);
    if (!worlds) return sight;
    for (rt::GameObject* world : worlds->Children()) {
        if (!world->ActiveSelf() || !world->Name().starts_with("Slot")) continue;
        sight.world = world;
        sight.slot = std::atoi(world->Name().c_str() + 4);
    }
    if (!sight.world) return sight;
    if (rt::GameObject* rig = sight.world->Find("CameraRig"))
        sight.camera = rig->GetComponent<rt::Camera>();
    if (sight.world->Find("Plane"))
        sight.kind = "knife";
    else if (sight.world->Find("BigCandy"))
        sight.kind = "candy";
    else if (sight.world->Find("Boxes"))
        sight.kind = "drag";
    else
        sight.kind = "stack";
    const std::string overlay =
        std::string(scene::kMiniGameInterfacePath) + "/Slot" + std::to_string(sight.slot);
    rt::GameObject* start = scene.Find(overlay + "/Start");
    if (Shown(start) && start->GetComponent<rt::Button>()) sight.startButton = start;
    rt::GameObject* clear = scene.Find(std::string(scene::kMiniGameInterfacePath) + "/ClearBtn");
    if (Shown(clear)) sight.clearButton = clear;
    return sight;
}

std::unique_ptr<MiniGameSkill> SkillFor(const std::string& kind) {
    if (kind == "knife") return std::make_unique<KnifeSkill>();
    if (kind == "drag" || kind == "stack") return std::make_unique<SortSkill>();
    if (kind == "candy") return std::make_unique<CandySkill>();
    return nullptr;
}

}  // namespace app::bot
