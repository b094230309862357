/*
 * Sums the fixed steps a dynamic body stays slow, then latches so that the switch to kinematic and
 * the event come once per arming.
 */
#include "engine/physics/SettleWatch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine {

void SettleWatch::Rearm() {
    still_ = 0;
    settled_ = false;
}

void SettleWatch::FixedUpdate() {
    if (settled_) return;
    auto* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic()) return;
    if (body->velocity().sqrMagnitude() >= sqrSpeedThreshold) {
        still_ = 0;
        return;
    }
    still_ += Time::fixedDeltaTime();
    // The small tolerance absorbs float rounding in the summed steps.
    if (still_ + 1e-6f < settleTime) return;
    settled_ = true;
    body->SetIsKinematic(true);
    OnSettled.Invoke(this);
}

}  // namespace engine
