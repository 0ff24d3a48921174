#pragma once
// The start view's day label: shows the shown day number (`fBDayNum` of the stage manager) on
// its text, when the scene starts and after every day clear.

#include <string>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"

namespace scene {

class DayLabel : public rt::Behaviour {
public:
    // The label written to (scene).
    rt::Text* label = nullptr;

    // "DAY 7" for day number 7.
    static std::string Caption(int fBDayNum);
    // Writes the current day number.
    void Refresh();

protected:
    void Start() override;
};

}  // namespace scene
