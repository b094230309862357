#pragma once
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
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
// g++ 12 destroys the temporaries of a co_await expression twice when the routine is destroyed
// while suspended there. Two forms are hit: an awaitable built by aggregate initialisation
// (`co_await Wait{...}`) whose members own something, and an owning temporary inside the
// expression, such as a lambda capturing a string or a shared_ptr by value written inline. The
// waits below refuse both at compile time; an awaitable returned by a function, or built by a
// constructor from named values, is safe.
//
// A callable a wait may take: a named one (an lvalue, copied into the wait) or a temporary that
// owns nothing (a lambda capturing by reference or plain values).
template <class F>
concept FrameSafeCallable =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

// An awaitable that may be a co_await operand: a non-aggregate (it has a constructor), or an
// aggregate that owns nothing.
template <class T>
concept FrameSafeAwaitable = !std::is_aggregate_v<T> || std::is_trivially_destructible_v<T>;

// A wait of one's own (an HTTP reply, a physics query): any type with `bool IsDone()`, polled
// once a frame in the Update phase from the frame after the routine suspended. The routine moves
// it into its own frame; it must be FrameSafeAwaitable, so give it a constructor or return it from
// a function.
template <class T>
concept RoutineWait = requires(T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

namespace detail {
template <class F>
std::function<bool()> TakePredicate(F&& f) {
    static_assert(FrameSafeCallable<F>,
                  "a wait's predicate must not be an owning temporary: g++ 12 destroys it twice when "
                  "the routine is stopped while waiting. Capture by reference, or make the lambda a "
                  "named local and pass that");
    static_assert(std::is_invocable_r_v<bool, std::remove_cvref_t<F>&>, "a wait's predicate returns bool");
    return std::function<bool()>(std::forward<F>(f));
}
}  // namespace detail

namespace detail {
template <bool Negated>
class PredicateWait {
public:
    template <class F>
    PredicateWait(F&& predicate) : predicate_(TakePredicate(std::forward<F>(predicate))) {}
    std::function<bool()> Take() && { return std::move(predicate_); }

private:
    std::function<bool()> predicate_;
};
}  // namespace detail

// Resume in the first frame (after this one) in which the predicate holds (WaitUntil) or stops
// holding (WaitWhile). The predicate is kept by the routine until the wait ends.
using WaitUntil = detail::PredicateWait<false>;
using WaitWhile = detail::PredicateWait<true>;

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
        template <bool Negated>
        std::suspend_always await_transform(detail::PredicateWait<Negated>&& w) {
            return AwaitPredicate(std::move(w).Take(), Negated);
        }
        template <class A>
            requires RoutineWait<std::remove_cvref_t<A>>
        std::suspend_always await_transform(A&& wait) {
            using T = std::remove_cvref_t<A>;
            static_assert(FrameSafeAwaitable<T>,
                          "an awaitable built by aggregate initialisation that owns something is "
                          "destroyed twice by g++ 12 when the routine is stopped while waiting: give "
                          "it a constructor or return it from a function");
            auto held = std::make_shared<T>(std::forward<A>(wait));
            return AwaitPredicate([held] { return static_cast<bool>(held->IsDone()); }, false);
        }
        std::suspend_always AwaitPredicate(std::function<bool()> fn, bool negated);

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
