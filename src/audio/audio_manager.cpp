/*
 * Plays sounds from sources looked up once at wake and kept as raw pointers in four arrays, null
 * where the scene has none. Every start ends in Restart, the gate for the sound setting and for
 * double starts within a frame. Delayed food sounds first wait in a coroutine on this behaviour,
 * so the setting is tested both when they are asked for and when they are due.
 */
#include "audio/audio_manager.h"

#include "core/prefs.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"

rt::InstanceSlot<AudioManager> AudioManager::instance{"AudioManager"};

namespace {

// Seconds before each delayed food sound, by number.
constexpr std::array<float, AudioManager::kDelayedFoodSounds> kFoodDelays = {
    0, 1.3f, 1.0f, 1.4f, 1.4f, 2.4f, 5.2f, 5.2f};

// Each value is the index of the group's holder among the manager's children, so it must follow
// the scene's order.
enum Group { kFood = 0, kUi = 1, kMiniGame = 2, kPerson = 3 };

template <size_t N>
void TakeSources(rt::GameObject& manager, int group, std::array<rt::AudioSource*, N>& sources) {
    rt::GameObject* holder = manager.GetChild(group);
    for (size_t k = 0; k < N; ++k) {
        rt::GameObject* child = holder ? holder->GetChild(static_cast<int>(k)) : nullptr;
        sources[k] = child ? child->GetComponent<rt::AudioSource>() : nullptr;
    }
}

// Entry `index` of a group, or null for a number outside it.
template <size_t N>
rt::AudioSource* At(const std::array<rt::AudioSource*, N>& sources, int index) {
    return index >= 0 && index < static_cast<int>(N) ? sources[static_cast<size_t>(index)]
                                                     : nullptr;
}

template <size_t N>
void StopEach(const std::array<rt::AudioSource*, N>& sources) {
    for (rt::AudioSource* source : sources)
        if (source) source->Stop();
}

}  // namespace

void AudioManager::Awake() {
    instance.Take(*this);
    isOn = Prefs::Get(GetEngine().GetStore(), Prefs::AudioState) == 0;
    rt::GameObject& self = Object();
    TakeSources(self, kFood, foodAudioSet);
    TakeSources(self, kUi, uiAudioSet);
    TakeSources(self, kMiniGame, minigameAudioSet);
    TakeSources(self, kPerson, personAudioSet);
    moveSound = foodAudioSet[kMoveSound];
}

void AudioManager::Restart(rt::AudioSource* source) {
    if (!isOn || !source) return;
    const std::int64_t frame = GetEngine().GetTime().FrameCount();
    // The insert succeeds only on a source's first start. After that, a second call in frame 100
    // is dropped while the source still plays, a call in frame 101 restarts it, and a source
    // stopped within frame 100 may start again in it.
    auto [it, first] = startedIn_.try_emplace(source, frame);
    if (!first && it->second == frame && source->IsPlaying()) return;
    it->second = frame;
    source->Restart();
}

void AudioManager::OnPlayFoodSound(int typeNum) {
    // The range test comes before the index into kFoodDelays; 8 to 10 are valid sources but have
    // no delay entry and do nothing here.
    if (!isOn || typeNum < 0 || typeNum >= kDelayedFoodSounds) return;
    const float delay = kFoodDelays[static_cast<size_t>(typeNum)];
    // The sizzle has no delay: it sounds in the frame the food lands.
    if (delay <= 0)
        Restart(foodAudioSet[static_cast<size_t>(typeNum)]);
    else
        StartCoroutine(FoodAudioDelay(delay, typeNum));
}

rt::Task AudioManager::FoodAudioDelay(float delayValue, int foodNum,
                                      std::shared_ptr<const rt::AudioClip> clip) {
    co_await rt::WaitForSeconds{delayValue};
    rt::AudioSource* source = At(foodAudioSet, foodNum);
    if (!source) co_return;
    if (clip) {
        // Stopped first, so that Restart's same-frame test does not hold back the new clip. The
        // source keeps this clip for later plays.
        source->Stop();
        source->clip = std::move(clip);
    }
    Restart(source);
}

void AudioManager::OnMoveObjSound() {
    Restart(moveSound);
}

void AudioManager::OnObjTouchSound() {
    Restart(foodAudioSet[kTouchSound]);
}

void AudioManager::OnUISound(int soundNum) {
    Restart(At(uiAudioSet, soundNum));
}

void AudioManager::OnUISound() {
    OnUISound(kButtonSound);
}

void AudioManager::OnPersonSound(int soundNum) {
    Restart(At(personAudioSet, soundNum));
}

void AudioManager::OnMiniGameSound(int soundNum, bool isStop) {
    rt::AudioSource* source = At(minigameAudioSet, soundNum);
    if (isStop) {
        if (source) source->Stop();
        return;
    }
    Restart(source);
}

void AudioManager::SetAudioState() {
    isOn = !isOn;
    Prefs::Set(GetEngine().GetStore(), Prefs::AudioState, isOn ? 0 : 1);
    if (!isOn) StopAll();
}

// A waiting food sound tests isOn again only after its delay, so without the cancel one asked for
// before switching off would still play if sound came back on in time.
void AudioManager::StopAll() {
    // The food sounds still waiting for their delay run on this behaviour.
    StopAllCoroutines();
    StopEach(foodAudioSet);
    StopEach(uiAudioSet);
    StopEach(minigameAudioSet);
    StopEach(personAudioSet);
}
