/*
 * Extends the attacker memory with the animal behind the attacker and static events for the rest
 * of the game. Every way the threat can end, whether timeout, the animal's death or disabling,
 * goes through ClearAttacker, which drops the death subscription and announces the end once.
 */
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"

#include "engine/core/GameObject.h"
#include "game/wildlife/AIController.h"

AIController* PlayerDamageSenseTargetSupplier::GetAnimalController(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return nullptr;
    // The nearest match wins: the object itself, then its parents, then its children.
    if (auto* own = object->GetComponent<AIController>()) return own;
    if (auto* parent = object->GetComponentInParent<AIController>(true)) return parent;
    return object->GetComponentInChildren<AIController>(true);
}

AIController* PlayerDamageSenseTargetSupplier::CurrentAnimalAttacker() const { return _currentAnimalAttacker.Get(); }

void PlayerDamageSenseTargetSupplier::OnEnable() {
    DamageSenseTargetSupplier::OnEnable();
    AIController::OnDeathStatic.Subscribe(this, ENGINE_METHOD(PlayerDamageSenseTargetSupplier::OnAnyAnimalDeath));
}

void PlayerDamageSenseTargetSupplier::OnDisable() {
    AIController::OnDeathStatic.Unsubscribe(this, ENGINE_METHOD(PlayerDamageSenseTargetSupplier::OnAnyAnimalDeath));
    ClearAttacker();
    DamageSenseTargetSupplier::OnDisable();
}

void PlayerDamageSenseTargetSupplier::WatchAnimal(AIController* animal) {
    // Drops the old subscription first, so at most one animal is watched; passing null only
    // unsubscribes.
    if (AIController* old = _watchedAnimal.Get())
        old->OnDeath.Unsubscribe(this, ENGINE_METHOD(PlayerDamageSenseTargetSupplier::OnAnimalAttackerDeath));
    _watchedAnimal = animal;
    if (animal) animal->OnDeath.Subscribe(this, ENGINE_METHOD(PlayerDamageSenseTargetSupplier::OnAnimalAttackerDeath));
}

void PlayerDamageSenseTargetSupplier::SetAttacker(engine::GameObject* attacker) {
    if (!attacker) return;
    AIController* animal = GetAnimalController(attacker);
    if (animal && !animal->IsAlive()) {
        // A dead animal's last blow ends the threat only when it is the threat.
        if (IsCurrentAttacker(animal)) ClearAttacker();
        return;
    }
    // Cleared before the base call because that raises OnAttackerChanged, whose listeners would
    // otherwise see the previous animal beside the new attacker.
    WatchAnimal(nullptr);
    _currentAnimalAttacker = nullptr;
    DamageSenseTargetSupplier::SetAttacker(attacker);
    _currentAnimalAttacker = animal;
    if (animal) {
        WatchAnimal(animal);
        OnSetAnimalAttackerController.Invoke(animal);
        // An animal without a config raises no OnSetAttacker, so a null there means the attacker
        // is not an animal.
        if (const AnimalConfig* config = animal->Config()) OnSetAttacker.Invoke(config);
    } else {
        OnSetAnimalAttackerController.Invoke(nullptr);
        OnSetAttacker.Invoke(nullptr);
    }
}

void PlayerDamageSenseTargetSupplier::ClearAttacker() {
    // Read before the base call wipes both values. The flag can be set without an attacker through
    // SetAttacked, so either one counts as something to clear.
    const bool had = IsAttacked() || AttackerTarget() != nullptr;
    WatchAnimal(nullptr);
    _currentAnimalAttacker = nullptr;
    DamageSenseTargetSupplier::ClearAttacker();
    if (had) OnClearAttacker.Invoke();
}

bool PlayerDamageSenseTargetSupplier::IsCurrentAttacker(const AIController* animal) const {
    if (!animal) return false;
    if (animal == _currentAnimalAttacker.Get()) return true;
    // The held object may be only a part of the animal, so its controller is looked up again and
    // compared.
    engine::GameObject* held = AttackerTarget();
    return held && GetAnimalController(held) == animal;
}

void PlayerDamageSenseTargetSupplier::OnAnimalAttackerDeath(AIController*) { ClearAttacker(); }

// If the watched animal's own event has already cleared the threat, nothing matches here and
// OnClearAttacker is not raised twice.
void PlayerDamageSenseTargetSupplier::OnAnyAnimalDeath(AIController* attacker) {
    if (IsCurrentAttacker(attacker)) ClearAttacker();
}
