/*
 * Records the holder's churros at start and, when the day clears, puts each back at the holder's
 * origin, hidden.
 */
#include "food/churros_reset.h"

#include "core/event_manager.h"

void ChurrosReset::Start() {
    for (int i = 0; i < kChurros; ++i)
        myChild[static_cast<size_t>(i)] = Object().GetChild(i);
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ResetChurros(); });
}

void ChurrosReset::ResetChurros() {
    for (rt::GameObject* churro : myChild) {
        // Null where the holder had fewer than 24 children.
        if (!churro) continue;
        churro->SetParent(&Object(), false);
        churro->SetLocalPosition(rt::Vector3::Zero());
        churro->SetActive(false);
    }
}
