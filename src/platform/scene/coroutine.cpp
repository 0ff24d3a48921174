/*
 * Runs timed sequences for behaviours. Start takes the frame out of the Task and resumes it at
 * once; a wait calls BeginWait, which notes what to wait for, and ResumeDue or ResumeFixed later
 * resumes the body. Stopping and running to the end both go through Finish, which destroys the
 * frame. A live record is in states_ and in its owner's coroutines_; a finished one stays in
 * states_ until Compact drops it.
 */
#include "platform/scene/coroutine.h"

#include <algorithm>
#include <exception>

#include "platform/engine.h"
#include "platform/scene/behaviour.h"

namespace rt {

void Task::promise_type::unhandled_exception() noexcept {
    // Game sequences do not throw; an escaping exception is a programming error.
    std::terminate();
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Task::Handle h) const {
    // Start sets the promise's state before the first resume, so it is there at the first wait.
    CoroutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, WaitKind::GameSeconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
    CoroutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, WaitKind::RealSeconds, seconds);
}

void WaitForFrame::await_suspend(Task::Handle h) const {
    CoroutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, WaitKind::Frame, 0);
}

void WaitForFixedUpdate::await_suspend(Task::Handle h) const {
    CoroutineState& s = *h.promise().state;
    s.scheduler->BeginWait(s, WaitKind::FixedStep, 0);
}

bool Coroutine::IsRunning() const {
    auto s = state_.lock();
    // A finished record can linger in states_, so a successful lock alone does not mean running.
    return s && !s->finished;
}

CoroutineScheduler::CoroutineScheduler(std::function<int64_t()> frame,
                                       std::function<double()> gameTime,
                                       std::function<double()> realTime)
    : frame_(std::move(frame)), gameTime_(std::move(gameTime)), realTime_(std::move(realTime)) {}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& s : states_)
        if (!s->finished && s->handle) s->handle.destroy();
}

Coroutine CoroutineScheduler::Start(Behaviour& owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return {};
    if (!owner.Object().ActiveInHierarchy()) {
        // Release took the frame from the Task, so it has to be destroyed here.
        h.destroy();
        owner.GetEngine().Log("StartCoroutine ignored: " + owner.Object().Path() +
                              " is not active");
        return {};
    }
    auto s = std::make_shared<CoroutineState>();
    s->handle = h;
    s->owner = &owner;
    s->scheduler = this;
    s->beginFrame = frame_();
    h.promise().state = s.get();
    states_.push_back(s);
    owner.coroutines_.push_back(s.get());
    ++live_;
    Coroutine handle{s};
    Resume(*s);
    return handle;
}

void CoroutineScheduler::BeginWait(CoroutineState& s, WaitKind kind, double seconds) {
    s.wait = kind;
    // The frame number keeps ResumeDue from ending a wait in the frame it began, even one of zero
    // seconds.
    s.beginFrame = frame_();
    if (kind == WaitKind::GameSeconds) s.resumeAt = gameTime_() + seconds;
    if (kind == WaitKind::RealSeconds) s.resumeAt = realTime_() + seconds;
}

void CoroutineScheduler::Resume(CoroutineState& s) {
    s.wait = WaitKind::None;
    s.running = true;
    s.handle.resume();
    s.running = false;
    // A stop requested while the body ran takes effect here, once it has suspended or returned.
    if (s.handle.done() || s.stopRequested) Finish(s);
}

void CoroutineScheduler::Finish(CoroutineState& s) {
    if (s.finished) return;
    // Marked before the frame is destroyed, so a destructor that stops this same sequence has no
    // further effect.
    s.finished = true;
    std::erase(s.owner->coroutines_, &s);
    --live_;
    ++dead_;
    // Destroying the frame runs the destructors of its locals, which may stop other sequences.
    Task::Handle h = s.handle;
    s.handle = nullptr;
    h.destroy();
    Compact();
}

void CoroutineScheduler::Stop(Behaviour& owner, const Coroutine& handle) {
    auto s = handle.state_.lock();
    if (!s || s->finished || s->owner != &owner) return;
    if (s->running)
        s->stopRequested = true;  // it ends at its next wait
    else
        Finish(*s);
}

void CoroutineScheduler::StopAll(Behaviour& owner) {
    // A copy, since Finish erases from the owner's list during the loop.
    std::vector<CoroutineState*> mine = owner.coroutines_;
    for (CoroutineState* s : mine) {
        if (s->finished) continue;
        if (s->running)
            s->stopRequested = true;
        else
            Finish(*s);
    }
}

void CoroutineScheduler::ResumeDue() {
    // While this is above zero Compact drops nothing, so the indices below stay valid.
    ++iterating_;
    int64_t frame = frame_();
    double game = gameTime_();
    double real = realTime_();
    constexpr double kEpsilon = 1e-6;
    // Only the sequences that existed when the phase began; new ones wait at least a frame.
    size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        CoroutineState& s = *states_[i];
        if (s.finished || s.running || frame <= s.beginFrame) continue;
        // The tolerance absorbs rounding in the clock: a wait due at 6.0 ends at 5.9999995 rather
        // than a frame later.
        bool due = (s.wait == WaitKind::Frame) ||
                   (s.wait == WaitKind::GameSeconds && game >= s.resumeAt - kEpsilon) ||
                   (s.wait == WaitKind::RealSeconds && real >= s.resumeAt - kEpsilon);
        if (due) Resume(s);
    }
    --iterating_;
    Compact();
}

void CoroutineScheduler::ResumeFixed() {
    ++iterating_;
    size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        CoroutineState& s = *states_[i];
        // No frame check is needed: each record is visited once per walk, so a body that waits for
        // the fixed step again runs once per call.
        if (!s.finished && !s.running && s.wait == WaitKind::FixedStep) Resume(s);
    }
    --iterating_;
    Compact();
}

void CoroutineScheduler::Compact() {
    // Drop finished records in batches, never while a phase walks the list.
    if (iterating_ > 0 || dead_ < 64 || dead_ * 4 < states_.size()) return;
    // Reached once at least 64 records are finished and they make up a quarter of the list: 64 of
    // 256 are dropped, while 64 of 300 stay until there are 75.
    std::erase_if(states_, [](const std::shared_ptr<CoroutineState>& s) { return s->finished; });
    dead_ = 0;
}

}  // namespace rt
