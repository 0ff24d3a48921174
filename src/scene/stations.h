#pragma once
// The station builders behind BuildStations, one per station, and the looks they share.
// Children are created in the order the station logic indexes them; looks come after.

#include <string>

#include "scene/scene_build.h"

namespace scene::stations {

void BuildJuiceMachines(BuildContext& build, rt::GameObject& parent);
void BuildWaffleIrons(BuildContext& build, rt::GameObject& parent);
void BuildCandyMachine(BuildContext& build, rt::GameObject& parent);
void BuildSushiStation(BuildContext& build, rt::GameObject& parent);

// A hidden particle effect (steam, bubbles, sparkles) that plays while it is shown.
rt::GameObject& AddEffect(Shapes& shapes, rt::GameObject& parent, std::string name,
                          rt::Vector3 position, rt::Color color, bool rising);

}  // namespace scene::stations
