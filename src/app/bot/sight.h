#pragma once
// What the bot player sees of the game, read the way a person reads the screen: which view
// and which controls are shown (and grown to full size, so they can be tapped), the order
// bubbles over the plates and the dish pictures in them (a ticked item is served), the foods
// lying in the crates, on the grill and in the fryer's baskets (and whether they show their
// golden fried look), the timers over the grill's slots (the cooking timer fills while a food
// cooks, the red burn timer while a cooked food waits; neither shows over a burnt one), where
// the fryer's baskets are, and the chopping boards with their knives and the cut pieces lying
// on them, and the tutorial's screens with the control each points at. Nothing here reads the
// game's own bookkeeping: only shown objects, where they are, and the pictures and labels they
// show.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/object.h"

namespace app::bot {

enum class View { Start, InGame, Other };

// Where a food lies, as seen.
enum class Where {
    Crate,      // in its crate on the shelves
    Grill,      // on a grill slot
    Fryer,      // in a basket of the fryer
    Elsewhere,  // in the air, on a plate, on the way somewhere
};

struct FoodSight {
    // The food's object, which a tap on it picks up.
    rt::GameObject* object = nullptr;
    // What it is: the name of its kind of ingredient ("Meat", "Shrimp", ...).
    std::string kind;
    Where where = Where::Elsewhere;
    // The grill slot it lies on (Where::Grill) or the basket it lies in (Where::Fryer), else -1.
    int slot = -1;
    // Its height in the world: the highest food of a crate lies on top of the heap.
    float height = 0;
    // It shows its golden fried look.
    bool fried = false;
};

// One basket of the fryer: where to tap the fryer's button to send food there, and whether it
// is down in the oil, where it takes food (it comes up with the food fried and goes down again
// once the food is taken).
struct BasketSight {
    rt::Vector2 mark;
    bool down = false;
};

// One chopping board: the object a tap on its pile picks the pile up by, whether its knife is
// out (cutting), and how many cut pieces lie on it.
struct BoardSight {
    rt::GameObject* object = nullptr;
    bool cutting = false;
    int pieces = 0;
};

// One side of a station that makes its dish apart from the ingredient (a juice machine, a
// waffle iron, a cotton-candy head, a sushi board, the churros press): where to tap the
// station's bar to send food there, whether something is being made there, and the finished
// dish that lies there ready to be picked up (null while there is none).
struct SideSight {
    rt::Vector2 mark;
    bool working = false;
    rt::GameObject* ready = nullptr;
};

// Such a station: its bar (shown while a food it takes is picked up) and its sides, left first.
struct StationSight {
    rt::GameObject* button = nullptr;
    std::vector<SideSight> sides;
};

// One grill slot: where to tap the grill's button to send food there, and its timers.
struct SlotSight {
    rt::Vector2 mark;
    bool cooking = false;  // the cooking timer is shown over it
    bool cooked = false;   // the burn timer is shown over it
};

// The order of the guest at one plate: the dishes of its bubble still to serve.
struct OrderSight {
    int plate = -1;
    std::vector<int> open;
};

struct Sight {
    View view = View::Other;
    // Controls a person can tap now (null when hidden, still popping up or covered).
    rt::GameObject* startButton = nullptr;
    rt::GameObject* breakButton = nullptr;
    rt::GameObject* collectButton = nullptr;
    rt::GameObject* replayButton = nullptr;
    // The card that introduces a new station, once it has popped up; a tap on it goes on.
    rt::GameObject* newStationCard = nullptr;
    // A menu or card covers the play field (the game stands still under it).
    bool menuShown = false;
    bool receiptShown = false;
    // An advert covers the game; its close button, once it shows, is tapped like any other.
    bool advert = false;
    std::optional<rt::Vector2> advertClose;
    // A tutorial screen holds the game (a step's spotlight or the money tutorial), and the
    // control it asks for once that can be tapped (the spotlight settled on its spot, the
    // money tutorial's button no longer greyed out).
    bool tutorial = false;
    rt::GameObject* tutorialControl = nullptr;
    std::vector<OrderSight> orders;
    std::vector<FoodSight> foods;
    // The slots of the grill on the counter (empty without a grill).
    std::vector<SlotSight> grill;
    // The baskets of the fryer on the counter (empty without a fryer).
    std::vector<BasketSight> fryer;
    // The chopping boards on the counter, board 0 first.
    std::vector<BoardSight> boards;
    // The juice machines (a cup filling or full under each), the waffle irons (batter spreading
    // or a waffle lying there) and the churros press over the fryer (its one side never holds
    // a dish: the churro lies in the fryer's basket).
    StationSight juice;
    StationSight waffle;
    StationSight churros;
    // The sushi boards: a topping lying on a board is ready once the board's timer is gone.
    StationSight sushi;
    // The cotton-candy heads: a candy over a head is ready once its floss has fluffed up.
    StationSight candy;
    // Shown after a food is picked up: the plates that take it (by plate), the grill's
    // button, the fryer's, each board's that takes it, the trash button.
    std::array<rt::GameObject*, 3> plateButtons{};
    rt::GameObject* grillButton = nullptr;
    rt::GameObject* fryerButton = nullptr;
    std::array<rt::GameObject*, 2> boardButtons{};
    rt::GameObject* trashButton = nullptr;
};

// Reads the screen of an engine's game scene. It remembers where on the screen (which
// objects) it found things, until the scene changes, so that a look costs little.
class Eyes {
public:
    explicit Eyes(rt::Engine& engine) : engine_(engine) {}
    // What is on the screen now.
    Sight Look();

private:
    // The object at `path` in the active scene, or null.
    rt::GameObject* At(std::string_view path);
    rt::GameObject* Shown(std::string_view path);
    // The same for the path `prefix`, the number `n`, then `suffix` ("Timer" 2 "/Fill").
    rt::GameObject* At(std::string_view prefix, size_t n, std::string_view suffix = {});
    rt::GameObject* Shown(std::string_view prefix, size_t n, std::string_view suffix = {});
    void Refresh();
    void LookAtOrders(const rt::Camera& camera, Sight& sight);
    void LookAtGrill(Sight& sight, std::vector<rt::Vector3>& slots);
    void LookAtFryer(Sight& sight, std::vector<rt::Vector3>& baskets);
    void LookAtBoards(Sight& sight);
    void LookAtJuice(Sight& sight);
    void LookAtWaffles(Sight& sight);
    void LookAtSushi(Sight& sight);
    void LookAtCandy(Sight& sight);
    // The bar at `bar` with a mark per side ("Slot0", ...), and nothing more.
    StationSight Bar(std::string_view bar, int sides);
    void LookAtFoods(const std::vector<rt::Vector3>& slots, const std::vector<rt::Vector3>& baskets,
                     Sight& sight);
    void LookAtTutorial(Sight& sight);

    rt::Engine& engine_;
    const rt::Scene* scene_ = nullptr;
    // Reads as gone once the scene it was found in is unloaded.
    rt::Ref<rt::GameObject> anchor_;
    // Hashes a path the same way whether it is held as a string or looked up as a view.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const {
            return std::hash<std::string_view>{}(path);
        }
    };
    std::unordered_map<std::string, rt::GameObject*, PathHash, std::equal_to<>> found_;
    std::string path_;  // where numbered paths are put together, kept to spare allocations
    std::vector<rt::GameObject*> foods_;
};

// The screen point of an object's collider centre through the camera that draws it (as a tap
// on it aims), or of an interface widget's middle; false when it is not on the screen.
bool ScreenPointOf(rt::Engine& engine, const rt::GameObject& object, rt::Vector2& point);

}  // namespace app::bot
