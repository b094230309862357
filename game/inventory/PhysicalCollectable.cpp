#include "game/inventory/PhysicalCollectable.h"

#include "engine/core/GameObject.h"

void PhysicalCollectable::Awake() {
    if (!_rb) _rb = GetComponent<engine::Rigidbody>();
}

engine::SettleWatch* PhysicalCollectable::Watch() {
    engine::Rigidbody* body = _rb.Get();
    if (!body) return nullptr;
    if (!_settleWatch) {
        // The watch sits by the body it watches.
        engine::GameObject* owner = body->gameObject();
        engine::SettleWatch* watch = owner->GetComponent<engine::SettleWatch>();
        if (!watch) {
            watch = owner->AddComponent<engine::SettleWatch>();
            watch->SetEnabled(false);
        }
        watch->sqrSpeedThreshold = SettleSqrSpeed;
        watch->settleTime = SettleTime;
        watch->OnSettled.Subscribe(this, ENGINE_METHOD(PhysicalCollectable::OnSettled));
        _settleWatch = watch;
    }
    return _settleWatch.Get();
}

void PhysicalCollectable::Collect() {
    const bool wasCollected = IsCollected();
    Collectable::Collect();
    if (!wasCollected && IsCollected()) DisablePhysicState();
}

void PhysicalCollectable::AttachToCarrier(engine::Transform* carryAnchor) {
    if (!carryAnchor) return;
    DisablePhysicState();
    Collectable::AttachToCarrier(carryAnchor);
}

void PhysicalCollectable::PlaceInWorld(engine::Vector3 position, engine::Vector3 eulerRotation) {
    Collectable::PlaceInWorld(position, eulerRotation);
    EnablePhysicState();
}

void PhysicalCollectable::EnablePhysicState() {
    engine::Rigidbody* body = _rb.Get();
    if (!body) return;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    SetColliderEnabled(true);
    if (engine::SettleWatch* watch = Watch()) watch->SetEnabled(false);
    CancelInvoke(CheckPhysicStateName);
    // Fresh from a drop it may lie still for a moment before it tips over: it is watched only
    // after the delay, and must then stay still for a while (a body at the top of a bounce is
    // still for an instant too).
    Invoke(CheckPhysicStateName, SettleDelay, [this] {
        if (engine::SettleWatch* watch = Watch()) {
            watch->Rearm();
            watch->SetEnabled(true);
        }
    });
}

void PhysicalCollectable::DisablePhysicState() {
    CancelInvoke(CheckPhysicStateName);
    if (engine::SettleWatch* watch = _settleWatch.Get()) watch->SetEnabled(false);
    engine::Rigidbody* body = _rb.Get();
    if (!body) return;
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}

bool PhysicalCollectable::IsSettling() const {
    const engine::SettleWatch* watch = _settleWatch.Get();
    return IsInvoking(CheckPhysicStateName) || (watch && watch->enabled() && !watch->settled());
}

void PhysicalCollectable::OnSettled(engine::SettleWatch* watch) {
    if (engine::Rigidbody* body = _rb.Get()) body->SetUseGravity(false);
    watch->SetEnabled(false);
}
