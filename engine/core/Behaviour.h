#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class RoutineState;

// A component with an enabled flag, routines and named timed callbacks. Disabling it, destroying
// it or deactivating its object ends its routines (their frames are destroyed) and cancels its
// timed callbacks.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);

    // Runs the routine's first step before returning. A behaviour that is not active and enabled
    // cannot start routines: the routine is dropped with a warning.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    int RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

    // Timed callbacks on scaled time. A name can be pending several times at once.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    Behaviour() = default;
    bool EnabledFlag() const override { return enabled_; }
    void AfterDisable() override;

private:
    friend class RoutineScheduler;
    friend class InvokeScheduler;
    bool enabled_ = true;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    int pendingInvokes_ = 0;
};

}  // namespace engine
