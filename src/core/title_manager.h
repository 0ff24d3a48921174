#pragma once
// The title: shows, when it wakes, its child for the stored theme ("ThemeNum"), the title
// picture of the area the player is in. A theme outside 0..3 shows the park's.

#include "platform/scene/behaviour.h"

class TitleManager : public rt::Behaviour {
protected:
    void Awake() override;
};
