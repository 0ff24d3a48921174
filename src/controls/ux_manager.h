#pragma once
// The play-field controls: the day clock, the guest counter, the start or break-time choice,
// the cooking, burn and station timers shown over the stations, the selection of a food item,
// the destination buttons and the move dispatcher behind them, the drop points above the
// plates, and the wipe of the stored progress.
//
// Every timed sequence of the controls runs on this behaviour (the foods start their cooking
// and burn timers here too), so that the day clear stops them all at once.
//
// The selected item is a food item or the pile of cut pieces on a chopping board. Destination
// button numbers, as passed to ClickMoveBtn: 0, 1, 2 the plates; 3 the grill; 4, 5 the chopping
// boards; 6 the fryer; 7 the sushi boards; 8 the juice machines; 9 the waffle irons; 11 the churros
// press (the fryer); the trash button calls OnTrashBtn. A station's button shows only while the
// station has room for the food, and a move to a station that has none (a busy board, no free
// basket, a rack of cups used up) is refused before anything starts. A selection is cancelled
// through SelectBG (the catcher behind the buttons, a refused move) or ended by a move. Every
// lookup by a stored or computed number (a plate, a grill slot, a board, a basket, a timer) outside
// its table does nothing.

#include <array>
#include <vector>

#include "controls/touch_manager.h"
#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

namespace FoodInfo {
class AllFoodInfo;
}
class GrillPositionCheck;
class GuestPlate;
class GuestTween;
class SliceObjMove;

class UXManager : public rt::Behaviour {
public:
    // Timer slots (and elements) over the stations; the first kGrillSlots are the grill's.
    static constexpr int kTimerCount = 16;
    static constexpr int kGrillSlots = 3;
    // Plates, and their button numbers 0..2.
    static constexpr int kPlateCount = 3;
    // The grill button's number.
    static constexpr int kGrillBtn = 3;
    // Chopping boards, and the number of board 0's button (board 1's is the next).
    static constexpr int kBoards = 2;
    // Baskets of the larger fryer.
    static constexpr int kBaskets = 2;
    static constexpr int kChoppingBtn = 4;
    // The fryer button's number.
    static constexpr int kFriedBtn = 6;
    // The sushi boards', juice machines', waffle irons' and churros press's button numbers.
    static constexpr int kSushiBtn = 7;
    static constexpr int kJuiceBtn = 8;
    static constexpr int kWaffleBtn = 9;
    static constexpr int kCandyBtn = 10;
    static constexpr int kChurrosBtn = 11;
    // Where a thrown-away food flies before it drops into the trash can, and a thrown-away
    // pile of cut pieces.
    static constexpr rt::Vector3 kTrashPos{3.37f, 5, 0.07f};
    static constexpr rt::Vector3 kSliceTrashPos{3.1f, 5, 0.2f};

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<UXManager> instance;
    // Guests served so far this day.
    static int guest;

    // The argument of the cooking timer: the food on the grill, its timer element and the
    // fill added per tick.
    struct GrillOBJ {
        rt::Ref<FoodInfo::AllFoodInfo> foodObject;
        rt::GameObject* rect = nullptr;
        float cookTime = 0;
    };

    // --- scene: timers, clock and counters -------------------------------------------------
    // Row of timer elements: child n is the element of timer slot n (0..2 the grill slots'
    // cooking timers, the others station timers); child 1 of each element is its fill image.
    rt::GameObject* timer = nullptr;
    // Row of burn-timer elements, child n for grill slot n, fill image as child 1.
    rt::GameObject* fireTimer = nullptr;
    // The play-field camera: projects stations and plates to the screen.
    rt::Camera* subCam = nullptr;
    // In-game day label.
    rt::Text* dayText = nullptr;
    // Button that starts the next day.
    rt::GameObject* startBtn = nullptr;
    // Button that starts the mini-game break.
    rt::GameObject* breakTimeBtn = nullptr;
    // Seconds left in the day.
    rt::Text* timeText = nullptr;
    // "served / target".
    rt::Text* guestTxet = nullptr;
    // Pop-up shown each time a guest is served.
    rt::GameObject* addGuestTxet = nullptr;

    // --- scene: selection controls ---------------------------------------------------------
    // Full-screen catcher behind the destination buttons; its button calls SelectBG.
    rt::GameObject* selectPanelBG = nullptr;
    // Child i is the button of plate i.
    rt::GameObject* plateSelectPanel = nullptr;
    // The grill button: child 0 the three-slot layout, child 1 the two-slot layout.
    rt::GameObject* cookSelectPanel = nullptr;
    rt::GameObject* trashBtn = nullptr;
    // The trash can's animator: its lid opens when something is thrown away.
    GuestTween* trashTong = nullptr;
    // The serving plates by plate number: they score what is served to them.
    std::array<GuestPlate*, kPlateCount> guestPlates{};
    // The two sushi boards (children 0 and 1): their timer anchors.
    rt::GameObject* sushiBoardSet = nullptr;
    // The buttons of chopping boards 0 and 1.
    std::array<rt::GameObject*, kBoards> choppingBtns{};
    // The piles of boards 0 and 1; a board whose pile isSlice is busy.
    std::array<SliceObjMove*, kBoards> sliceObj{};
    // The knife of each board (it carries a SlicerPlane).
    std::array<rt::GameObject*, kBoards> choppingKnife{};
    // The fryer button: [0] for the one-basket fryer, [1] for the two-basket fryer.
    std::array<rt::GameObject*, 2> friedBtn{};
    // The sushi boards' button, over the boards.
    rt::GameObject* sushiBtn = nullptr;
    // The juice machines' button; it keeps its place over the machines.
    rt::GameObject* juiceBtn = nullptr;
    // The waffle irons' button, over the irons.
    rt::GameObject* waffleBtn = nullptr;
    // The cotton-candy machine's button, in front of its heads.
    rt::GameObject* candyBtn = nullptr;
    // The churros button, over the fryer (in place of the fryer's own for the dough bowl).
    rt::GameObject* churrosBtn = nullptr;

    // --- state -----------------------------------------------------------------------------
    // The day's target number of guests.
    int targetGuest = 1;
    // Timer anchors (world), one per timer slot, computed by StartPosSet.
    std::array<rt::Vector3, kTimerCount> timerPos{};
    // Seconds and minutes left (nothing writes the minutes).
    int secCnt = 30;
    int minCnt = 0;
    // The clock has run out.
    bool isStop = false;
    // [0] the pulse of the guest label, [1] the rise of the pop-up.
    std::array<rt::Tween, 2> textTemp{};
    // Next drop point above each plate.
    std::array<rt::Vector3, kPlateCount> platesPos{};
    // Plate i has a seated guest whose order is open (written by the guests).
    std::array<bool, kPlateCount> isSetting{};
    // The selected item (a food item or a board's pile), or null.
    rt::GameObject* objTemp = nullptr;
    // Every board's pile shown in the scene, in scene order; gathered by TouchUISet.
    std::vector<SliceObjMove*> slicetemp;

    // --- day clock, counter and timers -----------------------------------------------------
    // Starts the day clock: it shows the seconds left, allows play 1.5 s later and counts down
    // once a second to 0, where it stops (isStop) and tells the guest controller, so that a day
    // without guests left ends then. Started again, it starts over.
    void StartStageTimer();
    // True while the day clock counts (not yet run out).
    bool ClockRunning() const;
    // secCnt = the day length of the current day index (unchanged for an unknown index).
    void SetDaySeconds();
    // targetGuest = the stage's target for the day; writes the guest label.
    void SetTargetGuest();
    // A plate served a guest (after adding 1 to `guest`): label, pulse and pop-up.
    void GuestUpdate();
    // true: the break-time button in place of the start button; false: the reverse.
    void BreakTimeBtn(bool isTrue);
    // Shows station timer `timerNum` (3..16) over its station after its wait; any other
    // number does nothing. Started by the dispatcher with a move to a station.
    void OtherStartTimer(int timerNum);
    // Starts the cooking timer of a food that just landed raw on grill slot target.cookNum
    // and keeps it in target.timerCo; a food holding no slot gets none.
    void TimerPosSet(FoodInfo::AllFoodInfo& target, float cookTime);
    // Starts the burn timer of a cooked food on grill slot target.cookNum and returns its
    // handle (an empty one for a food holding no slot). Its fill goes on from where it stood.
    rt::Coroutine FireTimeSet(FoodInfo::AllFoodInfo& target);

    // --- selection and moves -----------------------------------------------------------------
    // A food item asks to be selected: shows the buttons of the destinations that take it.
    void OnSelectPanel(FoodInfo::AllFoodInfo& obj);
    // A board's pile of cut pieces asks to be selected: shows the plates and the trash.
    void OnSelectPanel(SliceObjMove& obj);
    // A destination button was tapped: sends the selected item there, or refuses.
    void ClickMoveBtn(int btnNum);
    // The trash button: throws the selected item away.
    void OnTrashBtn();
    // Cancels the selection: the item drops back, every selection control hides.
    void SelectBG();
    // Hides every selection control and the guide marks and forgets the selected item (the
    // item itself is left as it is).
    void DeSelected();
    // The free places this dispatcher would send `food` to now, one entry per guide mark: what
    // the guide marks light. A station joins by filling its entries here from the same checks
    // that show its button.
    TouchManager::FreePlaces FreePlacesFor(const FoodInfo::AllFoodInfo& food) const;
    // Hands the selected food to the knife of board `chopNum` and shows the knife, which cuts.
    void ChoppingBtn(int chopNum);
    // Places the buttons over the grill, the boards, the fryer and the plates on the screen,
    // and gathers the shown boards' piles.
    void TouchUISet();
    // Records the shown plates' drop points and the timer anchors of the placed stations.
    // Called by the stage set-up once the day's stations are placed.
    void StartPosSet();
    // The grill shown: 0 the three-slot button layout, otherwise the two-slot one.
    void GrillPanelChange(int grillCnt);
    // True when no plate has an open order.
    bool SettingCheckPlates() const;
    // Deletes every stored key, loads scene 0 anew and sets the served counter to 0. Bound to
    // the reset control of the interface.
    void ReLoadScene();
    // The day-clear reset: stops every sequence, drops the selection, resets the clock, the
    // counter and every timer element.
    void ClearDay_UX();
    // Whether the break is due when the scene loads: the pair (day index, stored mini-game
    // slot) is one of the pending-break pairs.
    static bool IsBreakPending(int dayNum, int miniGameCnt);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    rt::Task StartStageTime();
    rt::Task StartTimer(GrillOBJ grill);
    rt::Task FireTimer(rt::Ref<FoodInfo::AllFoodInfo> target, rt::GameObject* element);
    rt::Task OtherTimer(int timerNum);
    rt::Task SelectBGDelay();
    rt::Task PlatePosReset();
    void RestartSelectBGDelay();
    // The two endings of a move: `Done` hides the controls, `Refuse` also drops the item.
    void Done();
    void Refuse();
    void MoveToPlateBtn(int plate);
    void ServePile(SliceObjMove& pile, int plate);
    void ChopBtn(FoodInfo::AllFoodInfo& food, int board);
    void FryBtn(FoodInfo::AllFoodInfo& food);
    void SushiBtn(FoodInfo::AllFoodInfo& food);
    void JuiceBtn(FoodInfo::AllFoodInfo& food);
    void WaffleBtn(FoodInfo::AllFoodInfo& food);
    void CandyBtn(FoodInfo::AllFoodInfo& food);
    void ChurrosBtn(FoodInfo::AllFoodInfo& food);
    // The station buttons a raw food gets at the boards and the fryer.
    void OfferBoardsAndFryer(const FoodInfo::AllFoodInfo& food);
    // The shown boards, and the baskets of the fryer in use, that would take `food` now (a raw
    // food they cut or fry, the place free); the boards' and fryer's buttons and marks follow
    // them.
    std::array<bool, kBoards> FreeBoardsFor(const FoodInfo::AllFoodInfo& food) const;
    static std::array<bool, kBaskets> FreeBasketsFor(const FoodInfo::AllFoodInfo& food);
    // The free sides of the sushi boards, juice machines, waffle irons and cotton-candy heads,
    // and the churros press, that take `food` (a side whose stack is used up is not free).
    void AddFreeSides(const FoodInfo::AllFoodInfo& food, TouchManager::FreePlaces& places) const;
    // Raises plate `plate`'s drop point for the next food and restarts its reset.
    rt::Vector3 RaiseDropPoint(int plate);
    // Pointer x minus the screen x of `world` through the play-field camera.
    float TapOffset(const rt::Vector3& world) const;
    // Empties the burn-timer fill of a grilled food that leaves the grill.
    void ClearBurnFill(const FoodInfo::AllFoodInfo& food);
    FoodInfo::AllFoodInfo* SelectedFood() const;
    // The grill in use when it takes `food` now (a raw food it grills, a free slot), else null.
    static GrillPositionCheck* GrillFor(const FoodInfo::AllFoodInfo& food);
    SliceObjMove* SelectedSlice() const;
    // Element `index` of a timer row and its fill image, or null when out of range.
    static rt::GameObject* Element(rt::GameObject* row, int index);
    static rt::Image* Fill(rt::GameObject* element);
    void PlaceOver(rt::GameObject& widget, const rt::Vector3& world) const;
    void ShowCount();
    void SetCatcherActive(bool interactable);

    rt::Coroutine clock_;
    rt::Coroutine selectBGDelay_;
    rt::Coroutine platePosReset_;
};
