#include "scene/day_label.h"

#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "platform/ui/ui_widgets.h"

namespace scene {

std::string DayLabel::Caption(int fBDayNum) {
    return "DAY " + std::to_string(fBDayNum);
}

void DayLabel::Refresh() {
    StageManager* stage = StageManager::instance.Require(*this, "showing the day number");
    if (label && stage) label->text = Caption(stage->fBDayNum);
}

void DayLabel::Start() {
    // The day clear advances the day number before it fires the event.
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear refresh"))
        events->ClearDay.AddListener(*this, [this] { Refresh(); });
    Refresh();
}

}  // namespace scene
