#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine {

class Behaviour;

// What a suspended routine waits for before its next step.
enum class WaitKind { None, NextFrame, ScaledSeconds, RealtimeSeconds, FixedUpdate, EndOfFrame, Until, Child };

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
// Resume in the first frame (after this one) in which the predicate holds (or stops holding).
// Capture by reference in the predicate: the routine's frame outlives the wait. g++ 12 destroys
// the temporaries of a co_await expression twice when the routine is destroyed while suspended
// there, so a lambda that owns a string or a shared_ptr by value crashes then; a predicate built
// as a named local and awaited with std::move is safe too.
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

struct NotSupportedError : std::logic_error {
    using std::logic_error::logic_error;
};

// A C++20 coroutine run by a Behaviour's StartRoutine. Its frame is owned by this object and, once
// started, by the scheduler; destroying it (stop, owner disabled or destroyed) runs the
// destructors of its locals. A routine may co_await another Routine: the child's first step runs
// at once and the parent continues in the step in which the child ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;           // for the timed waits
        int yieldFrame = 0;         // frame in which the routine suspended
        std::function<bool()> predicate;
        bool predicateNegated = false;
        Handle child;               // awaited child routine
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);

        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // The last wait the routine asked for (None before its first step).
    WaitKind CurrentWait() const { return handle_ ? handle_.promise().wait : WaitKind::None; }
    // Routines cannot be rewound.
    [[noreturn]] void Reset() { throw NotSupportedError("Routine does not support Reset"); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::promise_type::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = child.handle_;
    }
    void await_resume();
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{std::move(child)};
}

class RoutineState;

// Names one started routine; empty once it ended. Stop it with Behaviour::StopRoutine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // The last wait the innermost running frame asked for; None once the routine ended.
    WaitKind CurrentWait() const;
    void Clear() { state_.reset(); }

private:
    friend class Behaviour;
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
