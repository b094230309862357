#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

class Rigidbody;

// Watches the body on its object: once its squared speed has stayed under the threshold for the
// given time, the body goes kinematic (it stops costing the simulation and cannot be knocked
// about) and OnSettled is raised. Motion above the threshold restarts the wait.
class SettleWatch : public Behaviour {
public:
    float sqrSpeedThreshold = 0.01f;
    float settleTime = 1.0f;
    Event<SettleWatch*> OnSettled;

    bool settled() const { return settled_; }
    // Watches again from now (after the body was made dynamic once more).
    void Rearm();

    void FixedUpdate() override;

private:
    float still_ = 0;
    bool settled_ = false;
};

}  // namespace engine
