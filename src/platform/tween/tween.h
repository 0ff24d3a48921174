#pragma once
// Tweens: values animated from their current value to an end value over a duration.
//
//   rt::tween::Move(obj, {0, 5, 0}, 0.5f)
//       .SetEase(rt::Ease::OutQuad).SetDelay(1.0f).SetLoops(4, rt::LoopType::PingPong)
//       .OnComplete([&] { ... });
//
// Timing (the engine advances tweens after the frame updates and before timed sequences):
// - A tween first advances in the tween phase of the frame after the one it was created in.
// - After its delay it starts: it reads its start value then, runs OnStart once, and from then
//   on sets its value on every advance (OnUpdate after each). Duration is per loop, in game
//   seconds, or in real seconds for real-time tweens. A duration of 0 jumps to the end on the
//   first advance.
// - After the last loop it sets its final value and runs OnComplete; an endless tween never
//   completes. A tween whose owner (the object, component or owner passed in) is destroyed
//   ends silently, without callbacks. Hiding the owner does not stop it.
// - Callbacks may create, kill and complete tweens, their own included; tweens created during
//   an advance first advance in the next frame.
//
// Handles (Tween, Sequence) are small, copyable and non-owning: dropping one does not stop its
// tween, and using one after the tween ended does nothing. The typed factories live in
// tween_targets.h.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/easing.h"
#include "platform/math/math.h"
#include "platform/scene/object.h"

namespace rt {

class Time;
class TweenEngine;

// How the loops of a tween follow one another.
enum class LoopType {
    Restart,      // each loop replays from the start value
    PingPong,     // odd loops run forward, even loops back to the start value
    Incremental,  // each loop adds the same change again from where the last one ended
};

// Who a tween belongs to: the engine that runs it and, unless it is the engine itself, the
// life token whose expiry ends the tween. Built implicitly from the target the caller has.
class TweenOwner {
public:
    // An owner-less tween (e.g. of a shared material): it ends only by completing or a kill.
    TweenOwner(Engine& engine) : engine_(&engine) {}
    // A tween that ends silently when `object` is destroyed.
    TweenOwner(const GameObject& object);
    // A tween that ends silently when `component` (or its object) is destroyed.
    TweenOwner(const Component& component);

    // The engine whose tween registry runs the tween.
    Engine& GetEngine() const { return *engine_; }
    // The token that ends the tween when it expires (empty for an owner-less tween).
    const LifeToken& Token() const { return token_; }
    // False for an owner-less tween, whose token is never checked.
    bool Bound() const { return bound_; }

private:
    Engine* engine_;
    LifeToken token_;
    bool bound_ = false;
};

// Handle of a tween (or of a sequence, see Sequence). Default-constructed it refers to none.
class Tween {
public:
    // A handle of no tween, e.g. for a field that holds "none" until a tween is started.
    Tween() = default;

    // True until the tween completes, is killed, or its owner is destroyed.
    bool IsActive() const;

    // Settings, meant to be chained right after the tween is created; each returns *this.
    // The curve of each loop (OutQuad by default; ignored by sequences).
    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; the start value is read after the wait.
    Tween& SetDelay(float seconds);
    // Number of loops (-1 endless, 0 counts as 1) and how they follow one another.
    // Sequences loop by restarting only.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // With true the end value is read as a change: end = start + value, taken at the start.
    Tween& SetRelative(bool relative = true);
    // With true the tween advances with real time, also while the game speed is 0.
    Tween& SetRealTime(bool realTime = true);
    // Clamps every component of the value set to min..max (fill amounts use 0..1).
    Tween& SetClamp(float min, float max);
    // Runs once, when the tween starts (after its delay).
    Tween& OnStart(std::function<void()> callback);
    // Runs after every advance that set the value.
    Tween& OnUpdate(std::function<void()> callback);
    // Runs once, after the last loop (never for an endless tween), or on Kill(true).
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween. Without `complete` it stays where it is and no callback runs; with it
    // the value jumps to the end (of the last loop; of the current loop for an endless tween)
    // and OnComplete runs. A tween not yet started starts first (reads its start, OnStart).
    void Kill(bool complete = false);

    // True when both handles refer to the same tween (or both to none).
    bool operator==(const Tween& o) const {
        return engine_ == o.engine_ && index_ == o.index_ && generation_ == o.generation_;
    }

protected:
    friend class TweenEngine;
    Tween(TweenEngine* engine, LifeToken engineAlive, uint32_t index, uint32_t generation)
        : engine_(engine),
          engineAlive_(std::move(engineAlive)),
          index_(index),
          generation_(generation) {}
    // The engine of a live tween, or null (no tween, or the engine is gone).
    TweenEngine* Registry() const;

    TweenEngine* engine_ = nullptr;
    LifeToken engineAlive_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// Handle of a sequence: tweens, intervals and callbacks placed on one timeline. The tweens in
// it are driven by the sequence, not by the engine; each reads its start value when its place
// on the timeline (after its own delay) is reached. Build a sequence in the frame it is
// created; a tween can join one sequence, before it first advanced. What a sequence refuses is
// logged, and a refused tween runs on its own.
class Sequence : public Tween {
public:
    // A handle of no sequence.
    Sequence() = default;

    // Places `tween` at the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // Places `tween` at the same time as the item placed last.
    Sequence& Join(const Tween& tween);
    // Places `tween` at `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    // Extends the sequence by an empty wait.
    Sequence& AppendInterval(float seconds);
    // Runs `callback` when the sequence reaches its current end (on every loop).
    Sequence& AppendCallback(std::function<void()> callback);

private:
    friend class TweenEngine;
    explicit Sequence(const Tween& t) : Tween(t) {}
};

// Packed value of a tween: up to four float components (x y z w, or r g b a).
using TweenValue = std::array<float, 4>;

// How a tween turns its start and end into values.
enum class TweenKind {
    Plain,  // componentwise from start to end
    Euler,  // Euler angles; each axis's change wrapped into -180..180
    Path,   // along straight segments through `path`, from the start, at constant speed
};

// What a factory hands the engine to make a tween: accessors of the packed value and the end.
struct TweenRecipe {
    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    TweenValue end{};
    int components = 1;
    TweenKind kind = TweenKind::Plain;
    std::vector<Vector3> path;  // the points after the start, for TweenKind::Path
    float duration = 0;
};

// The registry of an engine's tweens. The engine owns one (Engine::Tweens()) and advances it in
// every frame's tween phase.
class TweenEngine {
public:
    // `time` gives the frame count and deltas; `log` receives one line per misuse.
    TweenEngine(const Time& time, std::function<void(std::string_view)> log);
    // Destroys every tween without callbacks; handles read as ended from then on.
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Makes a tween of `owner`; called by the factories of tween_targets.h. A recipe without a
    // getter or a setter makes no tween (logged).
    Tween Create(const TweenOwner& owner, TweenRecipe recipe);
    // Makes an empty sequence of `owner`.
    Sequence CreateSequence(const TweenOwner& owner);

    // Kills every tween owned by `object` (not those of its components); returns how many.
    int KillTweensOf(const GameObject& object, bool complete = false);
    // Kills every tween owned by `component`; returns how many.
    int KillTweensOf(const Component& component, bool complete = false);
    // Kills every tween (at shutdown, or to reset everything).
    void KillAll(bool complete = false);
    // Number of live tweens and sequences (a tween in a sequence counts too).
    size_t Count() const { return live_; }

    // Tween phase of a frame: advances every tween created before this frame. Called by the
    // engine after the frame updates.
    void Advance();

private:
    friend class Tween;
    friend class Sequence;
    struct Record;
    struct Slot;
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };

    static Record* Resolve(const Tween& t);
    static Record* ResolveSetting(const Tween& t, std::string_view setting, bool timing);
    static Record* OpenSequence(const Sequence& sequence);
    Tween Handle(uint32_t index);
    Record* Find(uint32_t index, uint32_t generation) const;
    uint32_t Allocate(const TweenOwner& owner);
    bool Place(Record& sequence, double at, const Tween& tween);
    void Kill(Record& r, bool complete);
    int KillMatching(bool complete, const std::function<bool(const Record&)>& match);
    void Complete(Record& r);
    void End(Record& r);
    void Flush();
    void Compact();

    // Stepping: each returns false when the tween or sequence ended during the call.
    bool GoTo(Record& r, double time);
    bool Begin(Record& r);
    bool Finish(Record& r, int64_t lastLoop);
    bool StepSequence(Record& s, double time);
    bool BeginSequence(Record& s);
    bool MoveSlots(Record& s, double inLoop);
    void Rewind(Record& s);
    bool FinishSequence(Record& s);
    bool RunUpdate(Record& r);
    void Apply(Record& r, TweenValue v);
    TweenValue ValueAt(const Record& r, int64_t loop, float fraction) const;
    bool OwnerAlive(const Record& r) const;
    void Warn(std::string_view line) const;

    const Time& time_;
    std::function<void(std::string_view)> log_;
    std::vector<std::unique_ptr<Record>> records_;  // records keep their address while in use
    std::vector<uint32_t> free_;
    std::vector<Entry> active_;           // top-level tweens and sequences, in creation order
    std::vector<uint32_t> releaseQueue_;  // ended records cleared once no callback runs
    size_t live_ = 0;
    size_t staleEntries_ = 0;
    int depth_ = 0;  // > 0 while an advance or a kill may run callbacks
    std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
