/*
 * Tosses the bag by making its body dynamic, then polls its speed until the body can be made
 * kinematic again. EnablePhysic starts the polling, and TryToDisablePhysic reschedules itself
 * while the bag moves.
 */
#include "game/inventory/TrashContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

void TrashContainer::Awake() {
    // A body already given through SetBody is kept.
    if (!_containerRb) _containerRb = GetComponent<engine::Rigidbody>();
}

void TrashContainer::Throw() {
    engine::Rigidbody* body = _containerRb.Get();
    if (!body) return;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    engine::Vector3 velocity = body->velocity();
    // Added to the current motion: a bag rising at 2 m/s leaves at 5.
    velocity.y += ThrowUpSpeed;
    body->SetVelocity(velocity);
    body->SetAngularVelocity({static_cast<float>(engine::Random::Range(-20, 20)), 0.0f, 0.0f});
}

void TrashContainer::EnablePhysic() {
    Throw();
    // One pending check at a time: a second toss restarts the wait instead of doubling the checks.
    CancelInvoke(SettleCheckName);
    Invoke(SettleCheckName, FirstSettleCheck, [this] { TryToDisablePhysic(); });
}

void TrashContainer::TryToDisablePhysic() {
    engine::Rigidbody* body = _containerRb.Get();
    if (!body) return;
    // Spin is ignored; 0.9 m/s squares to 0.81 and freezes the bag.
    if (body->velocity().sqrMagnitude() < RestSqrSpeed) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        return;
    }
    Invoke(SettleCheckName, SettleCheckPeriod, [this] { TryToDisablePhysic(); });
}

void TrashContainer::OnEnterElevator() { Throw(); }
