/*
 * Reads the theme straight from the store on waking and activates the child with that index,
 * leaving the other children unchanged.
 */
#include "core/title_manager.h"

#include "core/prefs.h"
#include "platform/engine.h"

namespace {
constexpr int kThemeCount = 4;
}  // namespace

void TitleManager::Awake() {
    int theme = Prefs::Get(GetEngine().GetStore(), Prefs::ThemeNum);
    if (theme < 0 || theme >= kThemeCount) theme = 0;
    if (rt::GameObject* picture = Object().GetChild(theme)) picture->SetActive(true);
}
