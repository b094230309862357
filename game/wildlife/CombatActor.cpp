/*
 * Ties an actor's engine life to combat: OnEnable finds its health, Start finds its hit receiver,
 * registers it and makes it active, and Die takes it out again. The _isActive flag gates incoming
 * attackers, and CompareTo gives actors an order that still works once their objects are gone.
 */
#include "game/wildlife/CombatActor.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "game/shell/Hittable.h"
#include "game/wildlife/AICombatVision.h"
#include "game/wildlife/CombatActorRegistry.h"
#include "game/wildlife/DamageSenseTargetSupplier.h"

engine::GameObject* CombatActor::GetGameObject() const { return IsDestroyed() ? nullptr : gameObject(); }

DamageSenseTargetSupplier* CombatActor::DamageSense() const { return _damageSense.Get(); }
void CombatActor::SetDamageSense(DamageSenseTargetSupplier* sense) { _damageSense = sense; }
Hittable* CombatActor::GetHittable() const { return _hittable.Get(); }

void CombatActor::OnEnable() {
    _healthObject = nullptr;
    // The first component that implements the health interface wins; with none, the pointer stays
    // null.
    for (const auto& component : gameObject()->components())
        if (auto* health = dynamic_cast<IHaveHealth*>(component.get())) {
            _healthObject = health;
            break;
        }
}

void CombatActor::OnDisable() { _isActive = false; }

void CombatActor::Start() {
    _hittable = gameObject()->GetComponent<Hittable>();
    RegisterSelf();
    _isActive = true;
}

void CombatActor::RegisterSelf() {
    if (CombatActorRegistry* registry = CombatActorRegistry::Instance(); registry && !registry->IsDestroyed())
        registry->Register(this);
}

void CombatActor::Die() {
    _isActive = false;
    if (CombatActorRegistry* registry = CombatActorRegistry::Instance(); registry && !registry->IsDestroyed())
        registry->Unregister(this);
}

void CombatActor::SetAttacker(AICombatVision* attacker) {
    DamageSenseTargetSupplier* sense = _damageSense.Get();
    if (!_isActive || !sense || !sense->gameObject()->activeInHierarchy() || !attacker) return;
    sense->SetAttacker(attacker->gameObject());
}

int CombatActor::CompareTo(const ICombatActor* other) const {
    if (!other) return 1;
    const engine::GameObject* mine = GetGameObject();
    const engine::GameObject* theirs = other->GetGameObject();
    if (!mine && !theirs) {
        if (other == this) return 0;
        // With no object on either side there is no instance id, so addresses decide; std::less
        // orders unrelated pointers where a bare < need not.
        return std::less<const void*>()(static_cast<const ICombatActor*>(this), other) ? -1 : 1;
    }
    if (!mine) return -1;
    if (!theirs) return 1;
    const int a = mine->GetInstanceID();
    const int b = theirs->GetInstanceID();
    // Compared rather than subtracted, since a difference of two ints can overflow; ids 5 and 9
    // give -1.
    return a < b ? -1 : (a > b ? 1 : 0);
}
