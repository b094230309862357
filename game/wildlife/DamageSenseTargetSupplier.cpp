/*
 * Listens to the hits of the Hittables under one parent object and keeps the last attacker, a flag
 * and a time. Hits and outside callers both enter through SetAttacker, which restarts a timed
 * routine that ends in ClearAttacker.
 */
#include "game/wildlife/DamageSenseTargetSupplier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/shell/Hittable.h"

void DamageSenseTargetSupplier::OnEnable() {
    _hittable.clear();
    engine::GameObject* parent = _hittableParent.Get();
    if (!parent) return;
    // Kept as weak references, so OnDisable unsubscribes from exactly these parts, skipping those
    // destroyed meanwhile.
    for (Hittable* hittable : parent->GetComponentsInChildren<Hittable>()) {
        _hittable.emplace_back(hittable);
        hittable->OnHit.Subscribe(this, ENGINE_METHOD(DamageSenseTargetSupplier::OnHit));
    }
}

void DamageSenseTargetSupplier::OnDisable() {
    for (auto& ref : _hittable)
        if (Hittable* hittable = ref.Get()) hittable->OnHit.Unsubscribe(this, ENGINE_METHOD(DamageSenseTargetSupplier::OnHit));
}

void DamageSenseTargetSupplier::OnHit(const HitData& hitData) {
    engine::GameObject* attacker = hitData.Attacker.Get();
    engine::GameObject* parent = _hittableParent.Get();
    // Bleeding and other self-inflicted damage comes from the owner's own root.
    if (!attacker || !parent || attacker == parent) return;
    SetAttacker(attacker);
}

void DamageSenseTargetSupplier::SetAttacker(engine::GameObject* attacker) {
    if (!attacker) return;
    // Ends the earlier countdown: with 5 seconds of memory, hits at 0 and 3 forget the attacker at
    // 8, not 5.
    StopAllRoutines();
    _attackerTarget = attacker;
    _isAttacked = true;
    _lastAttackTime = engine::Time::time();
    // Raised after the fields are written, so listeners read the new attacker.
    OnAttackerChanged.Invoke();
    if (_isMemoryActive && isActiveAndEnabled()) _memory = StartRoutine(ResetTarget());
}

void DamageSenseTargetSupplier::ClearAttacker() {
    StopAllRoutines();
    _attackerTarget = nullptr;
    _isAttacked = false;
    _lastAttackTime = 0.0f;
    OnAttackerChanged.Invoke();
}

void DamageSenseTargetSupplier::SetMemoryActive(bool state) {
    _isMemoryActive = state;
    if (!state) StopAllRoutines();
}

engine::Routine DamageSenseTargetSupplier::ResetTarget() {
    co_await engine::WaitForSeconds{_timeToResetTarget};
    // A virtual call, so a derived class's own clearing runs on timeout too.
    ClearAttacker();
}
