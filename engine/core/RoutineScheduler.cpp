/*
 * Runs coroutines and named timed callbacks for behaviours. A co_await records its wait kind and a
 * frame, time or pass number in the routine's promise; Step compares these with the current phase
 * and clock, and Advance resumes the innermost frame of each routine that is ready. Finished or
 * stopped routines leave their owner's list at once but stay in the scheduler's list until the
 * outermost Step ends, so indices hold during a pass. Timed callbacks follow the same pattern:
 * cancelling marks an entry, and their own Step removes it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Counts fixed steps and end-of-frame passes, so a wait yielded inside one of them resumes at
// the next one and not in the same pass.
int g_fixedSteps = 0;
int g_endOfFramePasses = 0;
RoutineScheduler::Phase g_phase = RoutineScheduler::Phase::Update;
bool g_inPhase = false;

// The returned pointer refers to storage, so the caller's string must outlive its use.
const char* DescribeException(const std::exception_ptr& e, std::string& storage) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        storage = ex.what();
    } catch (...) {
        storage = "unknown exception";
    }
    return storage.c_str();
}
}  // namespace

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

WaitKind RoutineHandle::CurrentWait() const {
    auto s = state_.lock();
    if (!s || s->finished || s->stack.empty()) return WaitKind::None;
    return s->stack.back().promise().wait;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    yieldFrame = Time::frameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::ScaledSeconds;
    yieldFrame = Time::frameCount();
    until = Time::timeAsDouble() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealtimeSeconds;
    yieldFrame = Time::frameCount();
    until = Time::realtimeSinceStartup() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = WaitKind::FixedUpdate;
    // Step raises the counter before it resumes anything. A wait made during step 7 stores 7,
    // fails 7 > 7 for the rest of that pass and resumes in step 8.
    yieldFrame = g_fixedSteps;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    // Inside an end-of-frame pass the next pass is the one that counts.
    yieldFrame = g_inPhase && g_phase == RoutineScheduler::Phase::EndOfFrame ? g_endOfFramePasses + 1
                                                                            : g_endOfFramePasses;
    return {};
}
std::suspend_always Routine::promise_type::AwaitPredicate(std::function<bool()> fn, bool negated) {
    wait = WaitKind::Until;
    yieldFrame = Time::frameCount();
    predicate = std::move(fn);
    predicateNegated = negated;
    return {};
}

// Runs when the parent resumes. The awaiter still owns the child's frame, so the stored exception
// is readable here and surfaces at the parent's co_await, where the parent can catch it.
void Routine::promise_type::ChildAwaiter::await_resume() {
    if (child.handle_ && child.handle_.promise().exception)
        std::rethrow_exception(child.handle_.promise().exception);
}

// The first step runs before this returns, so the handle may already report a finished routine.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->stack.push_back(routine.handle_ ? routine.Release() : Routine::Handle{});
    // Root owns the outermost frame; the stack only borrows handles and must never destroy them.
    s->root = Routine(s->stack.front());
    s->owner = owner;
    states_.push_back(s);
    s->ownerIndex = owner->routines_.size();
    owner->routines_.push_back(s);
    RoutineHandle handle{s};
    // Registration comes first, so code in the first step can already find and stop this routine
    // through its owner.
    Advance(s);
    return handle;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p, Phase phase) const {
    // Absorbs rounding in summed frame times, so a wait due at 1.0 is not held back another frame
    // by a clock reading 0.9999999.
    const double eps = 1e-6;
    switch (p.wait) {
        case WaitKind::None: return phase == Phase::Update;
        case WaitKind::NextFrame: return phase == Phase::Update && Time::frameCount() > p.yieldFrame;
        case WaitKind::ScaledSeconds:
            // The frame test makes even a wait of zero seconds last until the next frame.
            return phase == Phase::Update && Time::frameCount() > p.yieldFrame &&
                   Time::timeAsDouble() + eps >= p.until;
        case WaitKind::RealtimeSeconds:
            return phase == Phase::Update && Time::frameCount() > p.yieldFrame &&
                   Time::realtimeSinceStartup() + eps >= p.until;
        case WaitKind::Until:
            return phase == Phase::Update && Time::frameCount() > p.yieldFrame &&
                   (!p.predicate || p.predicate() != p.predicateNegated);
        case WaitKind::FixedUpdate: return phase == Phase::FixedUpdate && g_fixedSteps > p.yieldFrame;
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame && g_endOfFramePasses >= p.yieldFrame;
        // Only the innermost frame is tested here. A waiting parent is resumed by Advance when its
        // child ends.
        case WaitKind::Child: return false;
    }
    return false;
}

// Loops because one step can cross several frames: a newly awaited child starts at once, and a
// finished child hands control back to its parent. The loop ends when the innermost frame suspends
// on a real wait, the root ends, or a stop was requested.
void RoutineScheduler::Advance(const std::shared_ptr<RoutineState>& s) {
    s->running = true;
    while (!s->stack.empty()) {
        Routine::Handle h = s->stack.back();
        h.resume();
        if (s->stopRequested) break;
        auto& p = h.promise();
        if (h.done()) {
            // Only a failure in the root is logged. A child's exception stays in its promise and
            // is rethrown in the parent by await_resume.
            if (p.exception && s->stack.size() == 1) {
                std::string what;
                Log::Error("[Routine] " + DemangleTypeName(typeid(*s->owner).name()) +
                           " routine failed: " + DescribeException(p.exception, what));
                s->stopRequested = true;
                break;
            }
            s->stack.pop_back();
            if (s->stack.empty()) {
                s->finished = true;
                break;
            }
            // The parent awaited this child: it goes on in the same step.
            s->stack.back().promise().wait = WaitKind::None;
            continue;
        }
        if (p.wait == WaitKind::Child) {
            s->stack.push_back(p.child);
            continue;
        }
        break;
    }
    s->running = false;
    if (s->stopRequested || s->finished || s->stack.empty()) Finish(s);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    // Set before any frame is destroyed, so a destructor that calls Stop on this routine returns
    // early instead of finishing it twice.
    s->finished = true;
    s->stack.clear();
    // Destroying the root frame destroys awaited children through their awaiters.
    Routine dying = std::move(s->root);
    if (s->owner) {
        auto& list = s->owner->routines_;
        size_t i = s->ownerIndex;
        if (i < list.size() && list[i] == s) {
            // Swap with the last element: removing index 1 from A, B, C, D moves D into slot 1 and
            // sets its ownerIndex to 1. The order of the list is not kept.
            list[i] = list.back();
            list[i]->ownerIndex = i;
            list.pop_back();
        }
    }
    s->owner = nullptr;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    // A coroutine may only be destroyed while suspended, so one that stops itself is just flagged,
    // and Advance finishes it after resume returns.
    if (s->running) {
        s->stopRequested = true;
    } else {
        Finish(s);
    }
}

void RoutineScheduler::Step(Phase phase) {
    bool outer = !stepping_;
    stepping_ = true;
    g_phase = phase;
    g_inPhase = true;
    if (phase == Phase::FixedUpdate) ++g_fixedSteps;
    // Resumed code may start routines and grow the vector, so the size is read again each round
    // and s is a copy that survives reallocation.
    for (size_t i = 0; i < states_.size(); ++i) {
        auto s = states_[i];
        if (s->finished || s->running || s->stack.empty()) continue;
        if (!Ready(s->stack.back().promise(), phase)) continue;
        Advance(s);
    }
    if (phase == Phase::EndOfFrame) ++g_endOfFramePasses;
    g_inPhase = false;
    // A Step called from inside another leaves the cleanup to the outer one, whose index would
    // otherwise shift.
    if (outer) {
        stepping_ = false;
        states_.erase(std::remove_if(states_.begin(), states_.end(),
                                     [](const std::shared_ptr<RoutineState>& s) { return s->finished; }),
                      states_.end());
    }
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& s : states_)
        if (!s->finished) ++n;
    return n;
}

void RoutineScheduler::Clear() {
    // Iterates over a copy because stopping a routine runs destructors, which may start others and
    // change states_.
    auto copy = states_;
    for (auto& s : copy) Stop(s);
    states_.clear();
}

void InvokeScheduler::Add(Behaviour* owner, std::string name, float delay, float period,
                          std::function<void()> fn) {
    auto e = std::make_shared<Entry>();
    e->owner = owner;
    e->name = std::move(name);
    e->due = Time::timeAsDouble() + std::max(0.0f, delay);
    e->period = period;
    // Step requires a later frame than this one, so a callback added with zero delay first runs in
    // the next frame.
    e->addedFrame = Time::frameCount();
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
    ++owner->pendingInvokes_;
}

void InvokeScheduler::Cancel(Behaviour* owner) {
    for (auto& e : entries_) {
        if (e->owner == owner && !e->cancelled) {
            e->cancelled = true;
            --owner->pendingInvokes_;
        }
    }
}

void InvokeScheduler::Cancel(Behaviour* owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e->owner == owner && !e->cancelled && e->name == name) {
            e->cancelled = true;
            --owner->pendingInvokes_;
        }
    }
}

bool InvokeScheduler::IsInvoking(const Behaviour* owner, std::string_view name) const {
    for (auto& e : entries_)
        if (e->owner == owner && !e->cancelled && e->name == name) return true;
    return false;
}

bool InvokeScheduler::IsInvoking(const Behaviour* owner) const {
    for (auto& e : entries_)
        if (e->owner == owner && !e->cancelled) return true;
    return false;
}

void InvokeScheduler::Step() {
    const double now = Time::timeAsDouble() + 1e-6;
    const int frame = Time::frameCount();
    // Due entries are collected first, so callbacks may add entries without disturbing the loop.
    // The stable sort runs them by due time, and ties in the order they were added.
    std::vector<std::shared_ptr<Entry>> ready;
    for (auto& e : entries_)
        if (!e->cancelled && e->due <= now && frame > e->addedFrame) ready.push_back(e);
    std::stable_sort(ready.begin(), ready.end(),
                     [](const auto& a, const auto& b) { return a->due < b->due; });
    for (auto& e : ready) {
        if (e->cancelled) continue;  // cancelled by an earlier callback of this pass
        if (e->period < 0) {
            // Marked before the call, so inside its own callback a one-shot no longer counts as
            // pending and can be added again under the same name.
            e->cancelled = true;
            --e->owner->pendingInvokes_;
        } else {
            // Advances from the due time, not from now, so lateness does not build up: due 2.0
            // with period 0.5, run at 2.03, is next due at 2.5. After a long frame, missed calls
            // are made up one per Step.
            e->due += e->period;
        }
        try {
            e->fn();
        } catch (const std::exception& ex) {
            Log::Error("[Invoke] " + e->name + " failed: " + ex.what());
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<Entry>& e) { return e->cancelled; }),
                   entries_.end());
}

}  // namespace engine
