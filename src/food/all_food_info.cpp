/*
 * Holds what the food pieces have in common: texts for names and states, the dish numbers by
 * station, the tests for which station accepts which food, and small steps shared by handling and
 * cooking. The movement and cooking handlers are empty at this level. Sound, vibration, guide line
 * and grill slots belong to other managers, which are looked up at each call, and an empty slot
 * simply skips that step.
 */
#include "food/all_food_info.h"

#include <array>

#include "audio/audio_manager.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "food/grill_position_check.h"
#include "platform/engine.h"

namespace FoodInfo {

bool AllFoodInfo::isPlay = false;

namespace {

// A text's position is its enumeration value, so a new food must go in at the same place here and
// in the dish table. An array with too few entries still compiles and ends in null pointers.
constexpr std::array<const char*, kFoodNameCount> kFoodNames = {
    "Meat",  "Shrimp", "Paprika",   "Tomato",     "Salmon",   "Egg",
    "Onion", "Manggo", "Kiwi",      "Strawberry", "Waffle",   "Juice",
    "Dough", "Candy",  "PinkSugar", "BlueSugar",  "Doughnut", "Churros"};

constexpr std::array<const char*, kStateCount> kStateNames = {"Real",  "Slice",  "Fried", "Grill",
                                                              "Sushi", "Plate",  "Burn",  "Move",
                                                              "Juice", "Waffle", "Candy"};

// clang-format off
// By FoodName: grill, fryer, chopping board, sushi station, juice machine.
constexpr std::array<DishNumbers, kFoodNameCount> kDishNumbers = {{
    {0, -1, -1, -1, -1},    // Meat
    {1, 2, -1, -1, -1},     // Shrimp
    {3, -1, 4, -1, -1},     // Paprika
    {5, -1, 6, -1, -1},     // Tomato
    {-1, 8, -1, 7, -1},     // Salmon
    {-1, -1, -1, 9, -1},    // Egg
    {10, 11, -1, -1, -1},   // Onion
    {-1, -1, 12, -1, 13},   // Manggo
    {-1, -1, 14, -1, 15},   // Kiwi
    {-1, -1, 16, -1, 17},   // Strawberry
    {},                     // Waffle
    {},                     // Juice
    {},                     // Dough
    {},                     // Candy
    {},                     // PinkSugar
    {},                     // BlueSugar
    {-1, 21, -1, -1, -1},   // Doughnut
    {-1, 22, -1, -1, -1},   // Churros
}};
// clang-format on

// The index of `name` in the tables above, or -1 for a value outside the enumeration.
int IndexOf(FoodName name) {
    const int i = static_cast<int>(name);
    return i >= 0 && i < kFoodNameCount ? i : -1;
}

bool IsOneOf(FoodName name, std::initializer_list<FoodName> kinds) {
    for (FoodName k : kinds)
        if (k == name) return true;
    return false;
}

// Meat, salmon and egg are soft pieces: the behaviour sits on the rig's main body, two levels
// below the piece root.
constexpr int kPieceRootLevels = 2;

}  // namespace

const char* ToString(FoodName name) {
    const int i = IndexOf(name);
    return i < 0 ? "Unknown" : kFoodNames[static_cast<size_t>(i)];
}

const char* ToString(State state) {
    const int i = static_cast<int>(state);
    return i >= 0 && i < kStateCount ? kStateNames[static_cast<size_t>(i)] : "Unknown";
}

// A number of -1 means no dish from that station. Onion gives 10 for the grill and 11 for the
// fryer, and -1 for the other three.
DishNumbers DishNumbersOf(FoodName name) {
    const int i = IndexOf(name);
    return i < 0 ? DishNumbers{} : kDishNumbers[static_cast<size_t>(i)];
}

void AllFoodInfo::MoveObject(const rt::Vector3&) {}
void AllFoodInfo::MoveToPlate(const rt::Vector3&) {}
void AllFoodInfo::MoveToGrill() {}
void AllFoodInfo::GrilledObject() {}
void AllFoodInfo::SetTimerTemp(rt::GameObject*) {}
void AllFoodInfo::BurnObj() {}
void AllFoodInfo::DeSelectedObject() {}
void AllFoodInfo::MoveSushi(const rt::Vector3&, int16_t) {}
void AllFoodInfo::FoodColorTween() {}
void AllFoodInfo::MoveFried(const rt::Vector3&, int) {}
void AllFoodInfo::MoveTrash(const rt::Vector3&) {}

// This test and the ones below look at the name alone, not at the state, so a sliced or burnt
// piece gets the same answer as a fresh one.
bool AllFoodInfo::IsPossibleGrill() const {
    using enum FoodName;
    return IsOneOf(myName, {Meat, Shrimp, Paprika, Tomato, Onion});
}

// This list is separate from the dish table, and the two do not follow each other: Dough is
// accepted here although its table row is empty.
bool AllFoodInfo::IsPossibleFried() const {
    using enum FoodName;
    return IsOneOf(myName, {Shrimp, Salmon, Onion, Dough, Doughnut});
}

bool AllFoodInfo::IsPossibleSlice() const {
    using enum FoodName;
    return IsOneOf(myName, {Paprika, Tomato, Manggo, Kiwi, Strawberry});
}

bool AllFoodInfo::IsPossibleSushi() const {
    using enum FoodName;
    return IsOneOf(myName, {Salmon, Egg});
}

bool AllFoodInfo::IsPossibleJuice() const {
    using enum FoodName;
    return IsOneOf(myName, {Manggo, Kiwi, Strawberry});
}

bool AllFoodInfo::IsPossibleChurros() const {
    return myName == FoodName::Dough;
}

bool AllFoodInfo::IsPossibleCandy() const {
    using enum FoodName;
    return IsOneOf(myName, {PinkSugar, BlueSugar});
}

// For soft pieces this climbs two parents from the rig's body, so the whole piece is returned and
// not just one part. If a parent is missing the loop stops and the result is null, which callers
// must test.
rt::GameObject* AllFoodInfo::PieceObject() const {
    using enum FoodName;
    rt::GameObject* object = &Object();
    if (!IsOneOf(myName, {Meat, Salmon, Egg})) return object;
    for (int level = 0; level < kPieceRootLevels && object; ++level)
        object = object->Parent();
    return object;
}

rt::Task AllFoodInfo::DisableObj() {
    co_await rt::WaitForSeconds{2.0f};
    // The piece is looked up after the wait, so its parents are those it has when it is hidden,
    // not when the sequence began.
    if (rt::GameObject* piece = PieceObject()) piece->SetActive(false);
}

bool AllFoodInfo::HoldsGrillSlot() const {
    // LeaveGrillSlot sets cookNum to -1, which makes this false from then on.
    return cookNum >= 0 && cookNum < UXManager::kGrillSlots;
}

void AllFoodInfo::PressFeedback() const {
    TouchManager* touch = TouchManager::instance.Get();
    // Vibration depends on the player control's setting, but the sound below is asked for either
    // way.
    if (touch && touch->isVibrate) GetEngine().GetHaptics().MediumImpact();
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnObjTouchSound();
}

void AllFoodInfo::MoveFeedback() const {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnMoveObjSound();
    if (TouchManager* touch = TouchManager::instance.Get()) touch->OffGuideLine();
}

void AllFoodInfo::FoodSound(int typeNum) const {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnPlayFoodSound(typeNum);
}

void AllFoodInfo::LeaveGrillSlot() {
    // The slot number has to be handed over before it is reset, otherwise the grill would be told
    // -1. The range is not checked here; HoldsGrillSlot is the test for that.
    if (GrillPositionCheck* grill = GrillPositionCheck::instance.Get()) grill->SetGrillPos(cookNum);
    cookNum = -1;
}

void AllFoodInfo::StopGrillTimer() {
    // The timer is stopped through UXManager, not through the piece. The handle is emptied even
    // without a manager, so the piece no longer refers to the old timer.
    if (UXManager* ux = UXManager::instance.Get()) ux->StopCoroutine(timerCo);
    timerCo = {};
}

void AllFoodInfo::SpawnSmoke(const rt::Prefab& smoke, const rt::Vector3& position) const {
    if (smoke)
        GetEngine().ActiveScene().Instantiate(smoke, position, rt::Quaternion::Euler(-90, 0, 0));
}

// Makes this piece a slice of the given food. Only the name is copied; the state becomes Slice
// whatever state the source is in.
void AllFoodInfo::SetFoodInfo(const AllFoodInfo& temp) {
    myName = temp.myName;
    state = State::Slice;
    // Paprika sets lastStateNum to 4. A food without a chopping board dish, such as Meat, has -1
    // there and leaves the previous number in place.
    if (int dish = DishNumbersOf(myName).slice; dish >= 0) lastStateNum = dish;
}

}  // namespace FoodInfo
