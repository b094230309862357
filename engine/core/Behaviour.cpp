/*
 * Keeps the enabled flag in step with the lifecycle and passes routines and timed callbacks on to
 * the schedulers of the object's world, with this component as their owner. The schedulers are
 * reached through gameObject(), so without an object these calls do nothing. Turning the component
 * off goes through the world, whose AfterDisable call then ends both kinds of pending work.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    if (!go || IsDestroyed()) return;
    if (value) {
        // Under an inactive object, or before Awake, only the flag changes.
        if (go->activeInHierarchy() && awakened_) go->world().EnableComponent(this);
    } else if (enabledState_) {
        go->world().DisableComponent(this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!isActiveAndEnabled() || IsDestroyed()) {
        Log::Warning("[Behaviour] routine not started: " + name() + " is not active and enabled");
        return {};
    }
    return gameObject()->world().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    // The const reference picks the other overload; passing handle itself would call this function
    // again without end.
    const RoutineHandle& h = handle;
    StopRoutine(h);
    handle.Clear();
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.state_.lock();
    if (!s || s->owner != this || !gameObject()) return;
    gameObject()->world().routines().Stop(s);
}

void Behaviour::StopAllRoutines() {
    if (routines_.empty() || !gameObject()) return;
    // The loop walks a copy, so it stays valid if stopping a routine removes it from routines_.
    auto copy = routines_;
    for (auto& s : copy) gameObject()->world().routines().Stop(s);
}

void Behaviour::Invoke(std::string n, float delay, std::function<void()> fn) {
    if (!gameObject()) return;
    // A period of -1 marks a single call; it cannot clash with a repeating one, since
    // InvokeRepeating refuses periods of zero or less.
    gameObject()->world().invokes().Add(this, std::move(n), delay, -1.0f, std::move(fn));
}

void Behaviour::InvokeRepeating(std::string n, float delay, float period, std::function<void()> fn) {
    if (!gameObject()) return;
    if (period <= 0.0f) {
        Log::Warning("[Behaviour] InvokeRepeating needs a positive period: " + n);
        return;
    }
    gameObject()->world().invokes().Add(this, std::move(n), delay, period, std::move(fn));
}

void Behaviour::CancelInvoke() {
    if (pendingInvokes_ > 0 && gameObject()) gameObject()->world().invokes().Cancel(this);
}

void Behaviour::CancelInvoke(std::string_view n) {
    if (pendingInvokes_ > 0 && gameObject()) gameObject()->world().invokes().Cancel(this, n);
}

bool Behaviour::IsInvoking(std::string_view n) const {
    return pendingInvokes_ > 0 && gameObject() && gameObject()->world().invokes().IsInvoking(this, n);
}

bool Behaviour::IsInvoking() const { return pendingInvokes_ > 0; }

void Behaviour::AfterDisable() {
    StopAllRoutines();
    CancelInvoke();
}

}  // namespace engine
