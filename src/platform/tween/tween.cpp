/*
 * Moves values over time through a getter, a setter and an easing curve, alone or placed on a
 * sequence's timeline. Handles reach a record by index and generation, so a handle to an ended
 * tween finds nothing. Advance adds the frame's delta to top-level records made in earlier frames
 * and passes them to GoTo or StepSequence; a sequence drives its own tweens through MoveSlots.
 * Callbacks may kill or create tweens, so ending only marks and queues a record, and Flush
 * recycles it once depth_ is back to 0. Steps that run callbacks return false when the tween is
 * over, and the caller must stop.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/time.h"

namespace rt {
namespace {

// Frame deltas are floats summed into doubles; a loop or delay that ends within this much of
// a frame boundary ends in that frame rather than one frame late.
constexpr double kEpsilon = 1e-6;
// Marks a record without a parent; 0 would not do, since it is a valid record index.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// The comparison is false for NaN, so NaN becomes 0 as well and never enters a timeline.
double NonNegative(double seconds) {
    return seconds > 0 ? seconds : 0;
}

// Runs a stored callback that may replace itself, or kill the tween that holds it, while it
// runs: the callable is moved out first so it is never destroyed or reassigned mid-call.
void CallSlot(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> call = std::move(slot);
    slot = nullptr;
    call();
    // The callable goes back unless the callback installed a new one, so onUpdate can run every
    // frame and a tween's onComplete again in each replay of its sequence.
    if (!slot) slot = std::move(call);
}

// Compares ownership, not the object pointed to, so two tokens of one object still match after
// that object is gone.
bool SameToken(const LifeToken& a, const LifeToken& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TweenOwner::TweenOwner(const GameObject& object)
    : engine_(&object.GetEngine()), token_(object.Token()), bound_(true) {}

TweenOwner::TweenOwner(const Component& component)
    : engine_(&component.GetEngine()), token_(component.Token()), bound_(true) {}

// One place on a sequence's timeline: a tween or a callback.
struct TweenEngine::Slot {
    bool isTween = false;
    uint32_t index = 0;  // the tween's record
    uint32_t generation = 0;
    double at = 0;    // seconds from the start of the sequence
    double span = 0;  // the tween's delay plus all its loops
    std::function<void()> callback;
    bool done = false;  // finished in the current loop of the sequence
};

// The state behind a handle. Begin fills start and change when the delay is over, not at creation,
// so they reflect the value at that moment. For a sequence, duration is the length of one loop and
// grows as items are placed.
struct TweenEngine::Record {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool live = false;
    LifeToken owner;
    bool bound = false;

    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    TweenKind kind = TweenKind::Plain;
    int components = 1;
    TweenValue end{};
    TweenValue start{};
    TweenValue change{};
    std::vector<Vector3> path;        // once started, the start followed by the points
    std::vector<float> pathDistance;  // distance along the path at each point
    bool relative = false;
    bool clamped = false;
    float clampMin = 0;
    float clampMax = 0;

    Ease ease = Ease::OutQuad;
    double duration = 0;  // of one loop
    double delay = 0;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    int64_t createdFrame = 0;
    double elapsed = 0;  // seconds since the first advance, delay included
    int64_t currentLoop = 0;
    bool started = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool isSequence = false;
    uint32_t parent = kNone;  // the sequence that drives this tween
    std::vector<Slot> slots;
    double lastAt = 0;  // where the item placed last begins, for Join
};

namespace {

// Finds the point at a share of the path's length, so speed does not depend on how the points are
// spaced. With points (0,0,0), (3,0,0), (3,4,0) the distances are 0, 3, 7; progress 0.5 gives d =
// 3.5, the second segment and f = 0.5 / 4 = 0.125, hence (3,0.5,0).
Vector3 PathPoint(const std::vector<Vector3>& points, const std::vector<float>& distance,
                  float progress) {
    const float total = distance.back();
    if (points.size() < 2 || total <= 0) return points.front();
    // Overshooting curves extrapolate along the first or the last segment.
    const float d = progress * total;
    size_t i = 1;
    while (i + 1 < points.size() && distance[i] < d)
        ++i;
    // Two equal neighbouring points make a segment of length 0; f is then 1 to avoid a division by
    // zero.
    const float length = distance[i] - distance[i - 1];
    const float f = length > 0 ? (d - distance[i - 1]) / length : 1;
    return points[i - 1] + (points[i] - points[i - 1]) * f;
}

}  // namespace

TweenEngine::TweenEngine(const Time& time, std::function<void(std::string_view)> log)
    : time_(time), log_(std::move(log)) {}

// Defined here because destroying the records needs the complete Record type, which the header
// only declares.
TweenEngine::~TweenEngine() = default;

void TweenEngine::Warn(std::string_view line) const {
    if (log_) log_(line);
}

// --- creation ---------------------------------------------------------------------------------

uint32_t TweenEngine::Allocate(const TweenOwner& owner) {
    uint32_t index;
    if (!free_.empty()) {
        // A reused record keeps the generation End raised, so handles to its former tween do not
        // match the new one.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        // Records are held by pointer, so a Record& in use further up the call stack stays valid
        // when a callback creates tweens and this vector grows.
        records_.push_back(std::make_unique<Record>());
        records_.back()->index = index;
    }
    Record& r = *records_[index];
    r.live = true;
    r.owner = owner.Token();
    r.bound = owner.Bound();
    // Advance skips a tween in the frame that made it, which leaves the rest of that frame to
    // configure it or place it in a sequence.
    r.createdFrame = time_.FrameCount();
    ++live_;
    active_.push_back({index, r.generation});
    return index;
}

Tween TweenEngine::Handle(uint32_t index) {
    return Tween(this, alive_, index, records_[index]->generation);
}

Tween TweenEngine::Create(const TweenOwner& owner, TweenRecipe recipe) {
    if (!recipe.get || !recipe.set) {
        Warn("Tween not created: it needs both a getter and a setter of its value");
        return {};
    }
    const uint32_t index = Allocate(owner);
    Record& r = *records_[index];
    r.get = std::move(recipe.get);
    r.set = std::move(recipe.set);
    r.end = recipe.end;
    // Component loops index a TweenValue of four floats, so the count has to stay within 1 to 4.
    r.components = std::clamp(recipe.components, 1, 4);
    r.kind = recipe.kind;
    r.path = std::move(recipe.path);
    r.duration = NonNegative(recipe.duration);
    return Handle(index);
}

Sequence TweenEngine::CreateSequence(const TweenOwner& owner) {
    const uint32_t index = Allocate(owner);
    records_[index]->isSequence = true;
    return Sequence(Handle(index));
}

// Returns null for an index out of range, an ended tween or a record that now holds another tween.
TweenEngine::Record* TweenEngine::Find(uint32_t index, uint32_t generation) const {
    if (index >= records_.size()) return nullptr;
    Record* r = records_[index].get();
    return r->live && r->generation == generation ? r : nullptr;
}

// --- one tween --------------------------------------------------------------------------------

bool TweenEngine::OwnerAlive(const Record& r) const {
    return !r.bound || !r.owner.expired();
}

// Gives the value at `fraction` of the given loop, counted from 0. PingPong plays odd loops
// backward by feeding 1 - fraction to the curve. Incremental adds the whole change once per
// finished loop: from 0 to 10, in loop 2 with an eased 0.5, the value is 5 + 20 = 25.
TweenValue TweenEngine::ValueAt(const Record& r, int64_t loop, float fraction) const {
    const bool backward = r.loopType == LoopType::PingPong && loop % 2 == 1;
    const float e = EvaluateEase(r.ease, backward ? 1 - fraction : fraction);
    TweenValue v{};
    if (r.kind == TweenKind::Path) {
        const Vector3 p = PathPoint(r.path, r.pathDistance, e);
        v = {p.x, p.y, p.z, 0};
    } else {
        for (int i = 0; i < r.components; ++i)
            v[i] = r.start[i] + r.change[i] * e;
    }
    if (r.loopType == LoopType::Incremental)
        for (int i = 0; i < r.components; ++i)
            v[i] += r.change[i] * static_cast<float>(loop);
    return v;
}

void TweenEngine::Apply(Record& r, TweenValue v) {
    // Clamping comes last, so it also cuts what an overshooting curve or an incremental loop adds:
    // with limits 0 and 1, a value of 1.1 is set as 1.
    if (r.clamped)
        for (int i = 0; i < r.components; ++i)
            v[i] = std::clamp(v[i], r.clampMin, r.clampMax);
    r.set(v);
}

bool TweenEngine::RunUpdate(Record& r) {
    if (!r.onUpdate) return true;
    const uint32_t generation = r.generation;
    CallSlot(r.onUpdate);
    // End raises the generation, so a difference means the callback killed this tween. The record
    // itself cannot have been recycled yet, because Flush waits for depth_ to reach 0.
    return r.generation == generation;
}

// Reads the start value and derives the change from it, then runs onStart. Returns false if
// onStart killed the tween. It runs once per tween; replays in a sequence skip it because started
// stays true.
bool TweenEngine::Begin(Record& r) {
    r.started = true;
    r.start = r.get();
    for (int i = 0; i < r.components; ++i) {
        if (r.relative)
            r.change[i] = r.end[i];
        else if (r.kind == TweenKind::Euler)
            r.change[i] = Mathf::DeltaAngle(r.start[i], r.end[i]);
        else
            r.change[i] = r.end[i] - r.start[i];
    }
    if (r.kind == TweenKind::Path) {
        const Vector3 from{r.start[0], r.start[1], r.start[2]};
        if (r.relative)
            for (Vector3& p : r.path)
                p += from;
        // The start becomes the first point, so pathDistance begins with 0 and both lists have the
        // same length, as PathPoint requires. An empty path leaves just the start, where the value
        // then stays.
        r.path.insert(r.path.begin(), from);
        r.pathDistance.assign(1, 0.0f);
        for (size_t i = 1; i < r.path.size(); ++i)
            r.pathDistance.push_back(r.pathDistance.back() +
                                     Vector3::Distance(r.path[i - 1], r.path[i]));
        // Replaces the change computed above with the step from the start to the last point, which
        // is what an incremental loop adds.
        const Vector3 change = r.path.back() - from;
        r.change = {change.x, change.y, change.z, 0};
    }
    const uint32_t generation = r.generation;
    CallSlot(r.onStart);
    return r.generation == generation;
}

// Sets the exact end value of the last loop, whatever the frame time was. onComplete runs after
// End, so a top-level tween's handle already reads as inactive in it; it is skipped if onUpdate
// killed the tween.
bool TweenEngine::Finish(Record& r, int64_t lastLoop) {
    r.currentLoop = lastLoop;
    Apply(r, ValueAt(r, lastLoop, 1));
    if (!RunUpdate(r)) return false;
    // A tween in a sequence lives on with it: the sequence may replay it.
    if (r.parent == kNone) End(r);
    CallSlot(r.onComplete);
    return false;
}

// Puts a tween at `time`, counted from its first advance with the delay included. Returns true
// while it is still running and false once it has finished or been killed. A tween whose owner is
// gone ends without touching its value or running callbacks.
bool TweenEngine::GoTo(Record& r, double time) {
    if (!OwnerAlive(r)) {
        End(r);
        return false;
    }
    if (time + kEpsilon < r.delay) return true;
    if (!r.started && !Begin(r)) return false;
    const double local = time - r.delay;
    // A duration of 0 with a loop count finishes here as soon as the delay is over, so the
    // division below is not reached with 0.
    if (r.loops > 0 && local + kEpsilon >= r.duration * r.loops) return Finish(r, r.loops - 1);
    // An endless tween of duration 0 sits at the end of its first loop.
    int64_t loop = 0;
    float fraction = 1;
    if (r.duration > 0) {
        // With a duration of 0.5 and local time 1.2, this gives loop 2 and fraction (1.2 - 1.0) /
        // 0.5 = 0.4. The upper limit keeps the cast within int64_t.
        const double loops = std::floor((local + kEpsilon) / r.duration);
        loop = static_cast<int64_t>(std::clamp(loops, 0.0, 1e15));
        // kEpsilon can push the loop number up slightly early, which makes the difference
        // negative; the clamp turns that into 0.
        fraction = static_cast<float>(
            std::clamp((local - static_cast<double>(loop) * r.duration) / r.duration, 0.0, 1.0));
    }
    r.currentLoop = loop;
    Apply(r, ValueAt(r, loop, fraction));
    return RunUpdate(r);
}

// --- sequences --------------------------------------------------------------------------------

bool TweenEngine::BeginSequence(Record& s) {
    s.started = true;
    // Items run in time order, so a later tween of the same value reads what an earlier one
    // left, even when one frame crosses both.
    std::stable_sort(s.slots.begin(), s.slots.end(),
                     [](const Slot& a, const Slot& b) { return a.at < b.at; });
    const uint32_t generation = s.generation;
    CallSlot(s.onStart);
    return s.generation == generation;
}

// Brings the items that are due to `inLoop` seconds into the current loop. An item marked done is
// left alone until Rewind, so a callback runs once per loop. Returns false if an item's callback
// killed the sequence.
bool TweenEngine::MoveSlots(Record& s, double inLoop) {
    const uint32_t generation = s.generation;
    // Nothing is placed once a sequence has started, so the slots stay where they are.
    for (Slot& slot : s.slots) {
        if (slot.done || inLoop + kEpsilon < slot.at) continue;
        if (!slot.isTween) {
            slot.done = true;
            CallSlot(slot.callback);
        } else if (Record* c = Find(slot.index, slot.generation)) {
            // Limiting the time to the span makes a tween finish exactly at its end even when the
            // frame went far past it.
            slot.done = !GoTo(*c, std::clamp(inLoop - slot.at, 0.0, slot.span));
        } else {
            slot.done = true;  // killed on its own
        }
        if (s.generation != generation) return false;
    }
    return true;
}

void TweenEngine::Rewind(Record& s) {
    // A replay keeps the start values read in the first loop.
    for (Slot& slot : s.slots)
        slot.done = false;
}

bool TweenEngine::FinishSequence(Record& s) {
    // End also ends the tweens placed in the sequence, so it has to wait until the last update has
    // run.
    if (!RunUpdate(s)) return false;
    End(s);
    CallSlot(s.onComplete);
    return false;
}

// Moves a sequence to `time`, playing every loop the frame crossed. With a duration of 1, 3 loops
// and a jump from 0 to 2.3, loops 0 and 1 are played to 1 and loop 2 to 0.3, so no callback on the
// timeline is missed.
bool TweenEngine::StepSequence(Record& s, double time) {
    if (!OwnerAlive(s)) {
        End(s);
        return false;
    }
    if (time + kEpsilon < s.delay) return true;
    if (!s.started && !BeginSequence(s)) return false;
    const double local = time - s.delay;
    while (true) {
        const double inLoop = local - static_cast<double>(s.currentLoop) * s.duration;
        // The limit stops this pass at the loop's end; the time beyond it is played by the next
        // pass, after Rewind.
        if (!MoveSlots(s, std::min(inLoop, s.duration))) return false;
        if (inLoop + kEpsilon < s.duration) break;
        if (s.loops > 0 && s.currentLoop + 1 >= s.loops) return FinishSequence(s);
        // An endless sequence of (almost) no length has nothing to replay within a frame.
        if (s.duration <= kEpsilon) break;
        ++s.currentLoop;
        Rewind(s);
    }
    return RunUpdate(s);
}

// Hands a tween over to sequence `s` at `at` seconds. From then on Advance skips it and MoveSlots
// drives it, so its own elapsed time and real-time setting no longer count.
bool TweenEngine::Place(Record& s, double at, const Tween& tween) {
    Record* c = tween.engine_ == this ? Find(tween.index_, tween.generation_) : nullptr;
    if (!c) {
        Warn(
            "Sequence: the tween to add has ended or belongs to another engine; add it in the "
            "frame it is created");
        return false;
    }
    // Elapsed time is checked as well as started, because a tween still waiting in its delay has
    // advanced without having started.
    if (c->isSequence || c->parent != kNone || c->started || c->elapsed > 0) {
        Warn(
            "Sequence: a tween joins one sequence, before it first advanced; nested sequences "
            "are not supported");
        return false;
    }
    if (c->loops < 0) {
        Warn("Sequence: an endless tween plays one loop in a sequence; give it a loop count");
        // An endless tween has no finite span, and the slot needs one to place what follows.
        c->loops = 1;
    }
    c->parent = s.index;
    // The tween's own entry in active_ is now useless; counting it makes the next Compact remove
    // it.
    ++staleEntries_;
    const double span = c->delay + c->duration * c->loops;
    s.slots.push_back({true, tween.index_, tween.generation_, at, span, {}, false});
    s.lastAt = at;
    // An item that ends before the current end leaves the duration as it is: a 1 second tween at 0
    // in a 2 second sequence keeps it at 2, while at 1.5 it makes it 2.5.
    s.duration = std::max(s.duration, at + span);
    return true;
}

TweenEngine::Record* TweenEngine::OpenSequence(const Sequence& sequence) {
    Record* s = Resolve(sequence);
    if (s && s->started) {
        sequence.engine_->Warn(
            "Sequence: items added after the sequence started are ignored; build it in the "
            "frame it is created");
        return nullptr;
    }
    return s;
}

// --- ending -----------------------------------------------------------------------------------

void TweenEngine::End(Record& r) {
    // Ends a record without running onComplete. A second call does nothing, so Kill may call this
    // after Complete has already ended the tween. The tweens of a sequence end with it.
    if (!r.live) return;
    r.live = false;
    ++r.generation;  // every handle of this tween reads as ended from now on
    --live_;
    if (r.parent == kNone) ++staleEntries_;
    releaseQueue_.push_back(r.index);
    for (const Slot& slot : r.slots)
        if (Record* c = slot.isTween ? Find(slot.index, slot.generation) : nullptr) End(*c);
}

// Jumps to the end, running onStart first if the tween had not begun. A tween goes to the end of
// its last loop, or of its current one when endless. A sequence plays out its current loop only
// and does not replay the others.
void TweenEngine::Complete(Record& r) {
    if (r.isSequence) {
        if (!r.started && !BeginSequence(r)) return;
        if (MoveSlots(r, r.duration)) FinishSequence(r);
        return;
    }
    if (!r.started && !Begin(r)) return;
    Finish(r, r.loops > 0 ? r.loops - 1 : r.currentLoop);
}

void TweenEngine::Kill(Record& r, bool complete) {
    ++depth_;
    // With the owner gone, the getter and setter may refer to a destroyed object, so the tween
    // just ends.
    if (complete && OwnerAlive(r)) Complete(r);
    End(r);
    --depth_;
    Flush();
}

int TweenEngine::KillMatching(bool complete, const std::function<bool(const Record&)>& match) {
    // Decide first, then kill: callbacks of the kills may create tweens that must survive.
    std::vector<Entry> doomed;
    for (const auto& r : records_)
        if (r->live && match(*r)) doomed.push_back({r->index, r->generation});
    int killed = 0;
    ++depth_;
    for (const Entry& e : doomed) {
        // Looked up again because an earlier kill may have ended this one, through a callback or
        // together with its sequence; such a tween is not counted.
        if (Record* r = Find(e.index, e.generation)) {
            if (complete && OwnerAlive(*r)) Complete(*r);
            End(*r);
            ++killed;
        }
    }
    --depth_;
    Flush();
    return killed;
}

int TweenEngine::KillTweensOf(const GameObject& object, bool complete) {
    const LifeToken token = object.Token();
    return KillMatching(complete,
                        [&](const Record& r) { return r.bound && SameToken(r.owner, token); });
}

int TweenEngine::KillTweensOf(const Component& component, bool complete) {
    const LifeToken token = component.Token();
    return KillMatching(complete,
                        [&](const Record& r) { return r.bound && SameToken(r.owner, token); });
}

void TweenEngine::KillAll(bool complete) {
    // Tweens in a sequence are left out because ending the sequence ends them too.
    KillMatching(complete, [](const Record& r) { return r.parent == kNone; });
}

void TweenEngine::Flush() {
    if (depth_ > 0) return;
    // Destroying a record's callables may run destructors that kill more tweens; they queue.
    ++depth_;
    while (!releaseQueue_.empty()) {
        const uint32_t index = releaseQueue_.back();
        releaseQueue_.pop_back();
        Record& r = *records_[index];
        // The record is moved out, reset and listed as free before `old` is destroyed at the end
        // of the pass. A destructor that creates a tween can therefore reuse it already.
        Record old = std::move(r);
        r = Record{};
        r.index = index;
        // Carried over, since a fresh record starts at generation 0 and old handles could match
        // again.
        r.generation = old.generation;
        free_.push_back(index);
    }
    --depth_;
}

// Drops entries of ended tweens and of those now driven by a sequence. Advance walks active_ by
// index, so this must not run during that walk.
void TweenEngine::Compact() {
    if (staleEntries_ == 0) return;
    std::erase_if(active_, [this](const Entry& e) {
        const Record& r = *records_[e.index];
        return r.generation != e.generation || r.parent != kNone;
    });
    staleEntries_ = 0;
}

// --- the tween phase --------------------------------------------------------------------------

void TweenEngine::Advance() {
    if (depth_ > 0) {
        Warn("Tween advance ignored: called from inside a tween callback");
        return;
    }
    Compact();
    const int64_t frame = time_.FrameCount();
    const double gameDelta = time_.DeltaTime();
    const double realDelta = time_.UnscaledDeltaTime();
    ++depth_;
    // Entries appended by callbacks belong to this frame and wait for the next one.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback that creates a tween may reallocate active_.
        const Entry e = active_[i];
        Record& r = *records_[e.index];
        if (r.generation != e.generation || r.parent != kNone || r.createdFrame >= frame) continue;
        r.elapsed += r.realTime ? realDelta : gameDelta;
        if (r.isSequence)
            StepSequence(r, r.elapsed);
        else
            GoTo(r, r.elapsed);
    }
    --depth_;
    Flush();
}

// --- handles ----------------------------------------------------------------------------------

TweenEngine* Tween::Registry() const {
    // The engine pointer is used only while the engine's life token holds, so a handle that
    // outlives its engine reads as ended.
    return engineAlive_.expired() ? nullptr : engine_;
}

TweenEngine::Record* TweenEngine::Resolve(const Tween& t) {
    TweenEngine* engine = t.Registry();
    return engine ? engine->Find(t.index_, t.generation_) : nullptr;
}

// Finds the record a setter may change, or returns null after a warning. `timing` is true for
// delay, loops and clock, which a sequence accepts for itself but a tween already placed does not:
// Place has fixed its span.
TweenEngine::Record* TweenEngine::ResolveSetting(const Tween& t, std::string_view setting,
                                                 bool timing) {
    Record* r = Resolve(t);
    if (!r) return nullptr;
    // Curves and values belong to tweens; the timing of a placed tween belongs to its sequence.
    if (!timing && r->isSequence) {
        t.engine_->Warn(std::string(setting) +
                        " ignored on a sequence: set it on the tweens in the sequence");
        return nullptr;
    }
    if (timing && r->parent != kNone) {
        t.engine_->Warn(std::string(setting) +
                        " ignored: the tween is already in a sequence; set it before adding it");
        return nullptr;
    }
    return r;
}

bool Tween::IsActive() const {
    return TweenEngine::Resolve(*this) != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = TweenEngine::ResolveSetting(*this, "SetEase", false)) r->ease = ease;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* r = TweenEngine::ResolveSetting(*this, "SetRelative", false)) r->relative = relative;
    return *this;
}

Tween& Tween::SetClamp(float min, float max) {
    if (auto* r = TweenEngine::ResolveSetting(*this, "SetClamp", false)) {
        r->clamped = true;
        // The limits are put in order because std::clamp is undefined when the lower one is
        // greater.
        r->clampMin = std::min(min, max);
        r->clampMax = std::max(min, max);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* r = TweenEngine::ResolveSetting(*this, "SetDelay", true))
        r->delay = NonNegative(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    auto* r = TweenEngine::ResolveSetting(*this, "SetLoops", true);
    if (!r) return *this;
    // Any negative count means endless and is stored as -1; 0 becomes 1.
    r->loops = count < 0 ? -1 : std::max(count, 1);
    if (r->isSequence && type != LoopType::Restart)
        engine_->Warn("SetLoops: sequences loop by restarting; the loop type is ignored");
    r->loopType = r->isSequence ? LoopType::Restart : type;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto* r = TweenEngine::ResolveSetting(*this, "SetRealTime", true)) r->realTime = realTime;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // Callbacks, unlike the settings above, are accepted on sequences and on tweens already
    // placed.
    if (auto* r = TweenEngine::Resolve(*this)) r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* r = TweenEngine::Resolve(*this)) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* r = TweenEngine::Resolve(*this)) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* r = TweenEngine::Resolve(*this)) engine_->Kill(*r, complete);
}

Sequence& Sequence::Append(const Tween& tween) {
    // Starts at the sequence's current end. Appending 1 second, joining 2 seconds and appending
    // 0.5 places them at 0, 0 and 2, with a total of 2.5.
    if (auto* s = TweenEngine::OpenSequence(*this)) engine_->Place(*s, s->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = TweenEngine::OpenSequence(*this)) engine_->Place(*s, s->lastAt, tween);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    // The place may lie past the current end: a 1 second tween at 3 in a 2 second sequence leaves
    // a gap and makes it 4 long.
    if (auto* s = TweenEngine::OpenSequence(*this)) engine_->Place(*s, NonNegative(seconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = TweenEngine::OpenSequence(*this)) {
        // A Join after an interval starts together with the interval, not after it.
        s->lastAt = s->duration;
        s->duration += NonNegative(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = TweenEngine::OpenSequence(*this)) {
        // A callback has no length, so the sequence's duration stays the same and the next
        // appended item shares its time; the stable sort keeps the callback first.
        s->slots.push_back({false, 0, 0, s->duration, 0, std::move(callback), false});
        s->lastAt = s->duration;
    }
    return *this;
}

}  // namespace rt
