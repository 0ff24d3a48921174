#pragma once
// Timed sequences written as C++20 coroutines.
//
//   rt::Task Plate::ClearPlate(bool isClear) {
//       co_await rt::WaitForSeconds{1.0f};
//       ...
//   }
//   clearCo = StartCoroutine(ClearPlate(true));
//
// Starting a sequence runs its body at once, up to its first wait. A wait counts from the end
// of the frame in which it began and resumes in the first frame by which that much time has
// passed; any wait resumes in a later frame, never in the same one. Sequences belong to the
// behaviour that started them: they stop when it stops them, when its object stops being
// active in the hierarchy, and when it is destroyed. Stopping destroys the coroutine frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

class Behaviour;
class CoroutineScheduler;
struct CoroutineState;

// Return type of a timed sequence. Move-only; owns its frame until it is started.
class Task {
public:
    struct promise_type {
        CoroutineState* state = nullptr;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { None, GameSeconds, RealSeconds, Frame, FixedStep };

// Waits this many seconds of game time (frozen while the game speed is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the game speed.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until after the next fixed (physics) step and its callbacks.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Scheduler record of one running sequence.
struct CoroutineState {
    Task::Handle handle;
    Behaviour* owner = nullptr;
    CoroutineScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;     // game or real time at which a timed wait is over
    int64_t beginFrame = 0;  // frame in which the current wait began
    bool running = false;    // inside resume(); stopping then is deferred to the next wait
    bool stopRequested = false;
    bool finished = false;
};

// Handle of a started sequence, as kept in fields like `timerCo`. Copyable and non-owning:
// it reads as not running once the sequence ended or was stopped.
class Coroutine {
public:
    Coroutine() = default;
    bool IsRunning() const;
    bool operator==(const Coroutine& o) const {
        return !state_.owner_before(o.state_) && !o.state_.owner_before(state_);
    }

private:
    friend class CoroutineScheduler;
    explicit Coroutine(std::weak_ptr<CoroutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<CoroutineState> state_;
};

// Runs every sequence of an engine. Behaviours use it through StartCoroutine and friends.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(std::function<int64_t()> frame, std::function<double()> gameTime,
                                std::function<double()> realTime);
    ~CoroutineScheduler();

    // Starts `task` on `owner` and runs it up to its first wait.
    Coroutine Start(Behaviour& owner, Task task);
    // Stops one sequence of `owner` (a handle of another owner's sequence is ignored).
    void Stop(Behaviour& owner, const Coroutine& handle);
    // Stops every sequence of `owner`.
    void StopAll(Behaviour& owner);
    // Frame phase: resumes the sequences whose frame or timed wait is over.
    void ResumeDue();
    // Fixed-step phase: resumes the sequences waiting for the fixed step.
    void ResumeFixed();
    // Number of live sequences (for tests and the driver).
    size_t Count() const { return live_; }

    // Called by the wait awaitables.
    void BeginWait(CoroutineState& s, WaitKind kind, double seconds);

private:
    void Resume(CoroutineState& s);
    void Finish(CoroutineState& s);
    void Compact();

    std::function<int64_t()> frame_;
    std::function<double()> gameTime_, realTime_;
    std::vector<std::shared_ptr<CoroutineState>> states_;
    size_t live_ = 0;
    size_t dead_ = 0;
    int iterating_ = 0;
};

}  // namespace rt
