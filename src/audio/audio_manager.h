#pragma once
// Every sound effect of the game, played from a fixed set of sources grouped by purpose, and
// the player's sound setting. Callers name a sound by group and index; the manager restarts
// that source (a food sound after a fixed delay) and does nothing while sound is off. Each
// source holds one clip (scene); a restart stops the source if it plays and plays it again.
//
// The sources are the children of the manager's object: child 0 the food sounds, child 1 the
// interface sounds, child 2 the mini-game sounds, child 3 the guest sounds, entry k of a group
// being the source on child k of that group's object.
//
// Food sounds, by number: 0 sizzle (a food touches the grill), 1 chop (a food is sent to a
// board), 2 fryer (a food goes into the fryer), 3 and 4 the left and right sushi board, 5 the
// juice machine, 6 the waffle irons, 7 the cotton-candy machine, 8 a kitchen bell, 9 the move
// (a food starts moving), 10 the touch (a press on a food). Interface sounds: 0 a touch in a
// mini-game, 1 the new-station card, 2 a cleared day, 3 coins flying out, 4 coins arriving, 5 a
// button, 6 a truck bought, 7 a panel popping up. Mini-game sound 0 the knife; guest sound 0 a
// satisfied guest.
//
// Switching sound off silences everything at once: the sources that play and the food sounds
// still waiting for their delay. Sound is stored inverted under "AudioState" (0 on, 1 off),
// written without a flush. A source restarted twice in one frame (two coin bursts starting
// together) sounds once.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class AudioManager : public rt::Behaviour {
public:
    static constexpr int kFoodSounds = 11;
    static constexpr int kUiSounds = 8;
    static constexpr int kMiniGameSounds = 1;
    static constexpr int kPersonSounds = 1;
    // Food sounds with a delay (0..7), the move sound and the touch sound.
    static constexpr int kDelayedFoodSounds = 8;
    static constexpr int kMoveSound = 9;
    static constexpr int kTouchSound = 10;
    // The food sounds by number, for OnPlayFoodSound.
    static constexpr int kSizzle = 0, kChop = 1, kFryer = 2, kSushiLeft = 3, kSushiRight = 4,
                         kJuice = 5, kWaffle = 6, kCandy = 7;
    // The interface sounds by number, for OnUISound; kButtonSound is bound to interface buttons.
    static constexpr int kMiniGameTap = 0, kNewStation = 1, kDayClear = 2, kCoinsOut = 3,
                         kCoinsIn = 4, kButtonSound = 5, kTruckBought = 6, kPopUp = 7;
    // The mini-game sound of the knife, and the guest sound of a served guest.
    static constexpr int kKnife = 0;
    static constexpr int kServed = 0;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<AudioManager> instance;

    // Sound on; read from the store at wake.
    bool isOn = true;
    // The sources of the four groups, taken from the children at wake.
    std::array<rt::AudioSource*, kFoodSounds> foodAudioSet{};
    std::array<rt::AudioSource*, kUiSounds> uiAudioSet{};
    std::array<rt::AudioSource*, kMiniGameSounds> minigameAudioSet{};
    std::array<rt::AudioSource*, kPersonSounds> personAudioSet{};
    // Food source 9, the sound of a food starting to move.
    rt::AudioSource* moveSound = nullptr;
    // Spare clips a station may hand to FoodAudioDelay (scene): its working sound and its
    // bell.
    std::array<std::shared_ptr<const rt::AudioClip>, 2> waffleAudio{};
    std::array<std::shared_ptr<const rt::AudioClip>, 2> juiceAudio{};

    // Food sound `typeNum` (0..7) after its delay (0, 1.3, 1.0, 1.4, 1.4, 2.4, 5.2, 5.2 s of
    // game time); any other number does nothing. Called by the foods and the dispatcher.
    void OnPlayFoodSound(int typeNum);
    // The move sound; called when a food starts moving to a station, plate or slot.
    void OnMoveObjSound();
    // The touch sound; called when the player presses on a food or a drag object.
    void OnObjTouchSound();
    // Interface sound `soundNum` (0..7); any other number does nothing.
    void OnUISound(int soundNum);
    // The button sound; bound to interface buttons.
    void OnUISound();
    // Guest sound `soundNum`; called by a plate when a served guest starts to leave.
    void OnPersonSound(int soundNum);
    // Starts mini-game sound `soundNum`, or stops it when `isStop` (stopping works whatever the
    // setting, so that nothing is left playing).
    void OnMiniGameSound(int soundNum, bool isStop);
    // Whether sound is on.
    bool GetAudioState() const { return isOn; }
    // Toggles sound and stores the setting; switching off silences everything at once. Called
    // by the settings panel's sound switch.
    void SetAudioState();
    // Timed sequence behind OnPlayFoodSound: waits `delayValue` s of game time, gives food
    // source `foodNum` the clip `clip` when there is one, then restarts that source.
    rt::Task FoodAudioDelay(float delayValue, int foodNum,
                            std::shared_ptr<const rt::AudioClip> clip = {});

protected:
    void Awake() override;

private:
    void Restart(rt::AudioSource* source);
    void StopAll();

    // The frame in which each source was last started.
    std::unordered_map<const rt::AudioSource*, std::int64_t> startedIn_;
};
