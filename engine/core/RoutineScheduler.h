#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineState {
public:
    Routine root;
    std::vector<Routine::Handle> stack;  // root first, innermost awaited child last
    Behaviour* owner = nullptr;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    size_t ownerIndex = 0;  // position in the owner's list, for a constant-time removal
};

// Steps every started routine in the phase its wait belongs to. Owned by the World.
class RoutineScheduler {
public:
    enum class Phase { Update, FixedUpdate, EndOfFrame };

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void Step(Phase phase);
    size_t RunningCount() const;
    void Clear();

private:
    // Resumes the innermost frame and carries on through finished children; false when done.
    void Advance(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);
    bool Ready(const Routine::promise_type& p, Phase phase) const;

    std::vector<std::shared_ptr<RoutineState>> states_;
    bool stepping_ = false;
};

// Named timed callbacks of behaviours, on scaled time.
class InvokeScheduler {
public:
    void Add(Behaviour* owner, std::string name, float delay, float period, std::function<void()> fn);
    void Cancel(Behaviour* owner);
    void Cancel(Behaviour* owner, std::string_view name);
    bool IsInvoking(const Behaviour* owner, std::string_view name) const;
    bool IsInvoking(const Behaviour* owner) const;
    void Step();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Behaviour* owner;
        std::string name;
        double due;
        float period;  // < 0: once
        int addedFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
