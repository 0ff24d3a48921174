#include "controls/ux_manager.h"

#include <algorithm>
#include <utility>

#include "core/prefs.h"
#include "core/stage_manager.h"
#include "platform/engine.h"

rt::InstanceSlot<UXManager> UXManager::instance{"UXManager"};
int UXManager::guest = 0;

void UXManager::Awake() {
    instance.Take(*this);
}

void UXManager::Start() {
    StageManager* stage =
        StageManager::instance.Require(*this, "reading the day for the start button");
    int dayNum = stage ? stage->dayNum : 0;
    BreakTimeBtn(IsBreakPending(dayNum, Prefs::Get(GetEngine().GetStore(), Prefs::MiniGameCnt)));
}

bool UXManager::IsBreakPending(int dayNum, int miniGameCnt) {
    // (day index after a break was offered, mini-game slot due then); the days 16..31 repeat,
    // so each of the days 18, 22, 26 and 30 meets three slots of the 16-slot cycle.
    static constexpr std::pair<int, int> pending[] = {
        {2, 0},  {6, 1},   {10, 2}, {14, 3},  {18, 4},  {18, 8}, {18, 12}, {22, 5},
        {22, 9}, {22, 13}, {26, 6}, {26, 10}, {26, 14}, {30, 7}, {30, 11}, {30, 15}};
    return std::find(std::begin(pending), std::end(pending), std::pair{dayNum, miniGameCnt}) !=
           std::end(pending);
}

void UXManager::BreakTimeBtn(bool isTrue) {
    if (breakTimeBtn) breakTimeBtn->SetActive(isTrue);
    if (startBtn) startBtn->SetActive(!isTrue);
}

void UXManager::StartPosSet() {
    StageManager* stage = StageManager::instance.Require(*this, "recording the drop points");
    if (!stage) return;
    for (size_t i = 0; i < stage->plates.size(); ++i) {
        rt::GameObject* plate = stage->plates[i];
        if (!plate || !plate->ActiveSelf()) break;
        platesPos[i] = plate->Position();
    }
}

void UXManager::ReLoadScene() {
    rt::Engine& engine = GetEngine();
    engine.GetStore().DeleteAll();
    engine.Scenes().LoadScene(0);
    guest = 0;
}
