// The sound manager and its sources: one object per sound under a group per purpose, in the
// order the manager takes them (Managers/AudioManager/Food/Sizzle is food sound 0).

#include "platform/audio/audio.h"
#include "audio/audio_manager.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

struct Sound {
    const char* object;
    const char* clip;
    float volume = 1;
};

// By sound number within each group.
constexpr Sound kFood[AudioManager::kFoodSounds] = {
    {"Sizzle", "sizzle"},   {"Chop", "chop"},         {"Fryer", "fryer"},
    {"SushiLeft", "sushi"}, {"SushiRight", "sushi2"}, {"Juice", "pour"},
    {"Waffle", "waffle"},   {"Candy", "candy"},       {"Bell", "ding"},
    {"Move", "move", 0.7f}, {"Touch", "touch", 0.8f}};
constexpr Sound kInterface[AudioManager::kUiSounds] = {
    {"MiniGameTap", "tap"},   {"NewStation", "panel"}, {"DayClear", "clear"},
    {"CoinsOut", "coins"},    {"CoinsIn", "cash"},     {"Button", "click", 0.8f},
    {"TruckBought", "truck"}, {"PopUp", "popup", 0.8f}};
constexpr Sound kMiniGame[AudioManager::kMiniGameSounds] = {{"Knife", "knife"}};
constexpr Sound kGuests[AudioManager::kPersonSounds] = {{"Served", "happy"}};

template <size_t N>
void BuildGroup(BuildContext& build, rt::GameObject& manager, const char* name,
                const Sound (&sounds)[N], bool loop) {
    rt::GameObject& group = build.shapes.Group(&manager, name);
    for (const Sound& sound : sounds) {
        rt::AudioSource& source =
            build.shapes.Group(&group, sound.object).AddComponent<rt::AudioSource>();
        if (build.clips) source.clip = build.clips(sound.clip);
        source.volume = sound.volume;
        source.loop = loop;
    }
}

}  // namespace

void BuildAudioManager(BuildContext& build, rt::GameObject& root) {
    rt::GameObject& object = build.shapes.Group(&root, "AudioManager");
    // Children 0..3 in the manager's order: food, interface, mini-game, guests. The knife of
    // the mini-game sounds until it is stopped.
    BuildGroup(build, object, "Food", kFood, false);
    BuildGroup(build, object, "Interface", kInterface, false);
    BuildGroup(build, object, "MiniGame", kMiniGame, true);
    BuildGroup(build, object, "Guests", kGuests, false);
    AudioManager& audio = object.AddComponent<AudioManager>();
    if (!build.clips) return;
    audio.waffleAudio = {build.clips("waffle"), build.clips("ding")};
    audio.juiceAudio = {build.clips("pour"), build.clips("ding")};
}

}  // namespace scene
