/*
 * Takes hits from the animal's zones or straight from callers, checks them, and lowers a Health
 * object whose change and death events come back to this class. Initialize replaces that object
 * for each life, so event subscriptions must be moved along with it. EnsureDamagePipeline joins
 * health events and zones while the component is enabled, and OnDisable takes both apart. Death is
 * held in _isDead as well as in the health value, and the last outside attacker is kept so that
 * listeners can ask who was responsible.
 */
#include "game/wildlife/AIHealthHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/dog/DogActor.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AIBleedingComponent.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/AnimalConfig.h"

namespace {

// Parents are searched too, so a part carried below the player counts as the player.
bool IsPlayer(const engine::GameObject* object) { return object && object->GetComponentInParent<PlayerManager>(); }

}  // namespace

void AIHealthHandler::SetController(AIController* controller) { _aiController = controller; }
void AIHealthHandler::SetBleeding(AIBleedingComponent* bleeding) { _bleedingComponent = bleeding; }

void AIHealthHandler::Initialize(float current, float maximum, bool isBleeding, int deathHour, float remainingBleedSeconds) {
    // Unbinding must come before the swap: BindHealth works on the current _health, and with the
    // flag still set the new object would not be subscribed to.
    BindHealth(false);
    _health = std::make_unique<::Health>(current, maximum);
    _deathHour = deathHour;
    // A life that loads dead raises no OnDieEvent here and keeps the death hour it was given. The
    // flag is set before the bleeding is started, which depends on it.
    _isDead = !_health->IsAlive();
    _lastExternalAttacker = nullptr;
    if (AIBleedingComponent* bleeding = _bleedingComponent.Get(); bleeding && CanBleed()) {
        // A record with no usable time left (negative, not a number) loads as not bleeding.
        const bool usable = std::isfinite(remainingBleedSeconds) && remainingBleedSeconds >= 0.0f;
        bleeding->Initialize(isBleeding && usable && !_isDead, usable ? remainingBleedSeconds : 0.0f);
    }
    // A disabled component is not wired now; OnEnable does it later.
    if (isActiveAndEnabled()) EnsureDamagePipeline();
}

void AIHealthHandler::InitializeForTutorial() {
    BindHealth(false);
    _health = std::make_unique<::Health>(1.0f);
    _deathHour = 0;
    _isDead = false;
    _lastExternalAttacker = nullptr;
    if (AIBleedingComponent* bleeding = _bleedingComponent.Get()) bleeding->Initialize(false, 0.0f);
    if (isActiveAndEnabled()) EnsureDamagePipeline();
}

void AIHealthHandler::OnEnable() { EnsureDamagePipeline(); }

void AIHealthHandler::OnDisable() {
    BindHealth(false);
    UnsubscribeHittableColliders();
}

void AIHealthHandler::EnsureDamagePipeline() {
    BindHealth(true);
    RefreshHittableColliders();
    SubscribeHittableColliders();
    // Zones switched off by an earlier death come back on for a new life, while a dead animal's
    // zones are left as they are.
    if (IsAlive()) RestoreHittableColliders();
}

void AIHealthHandler::BindHealth(bool on) {
    // The flag makes repeated calls harmless: EnsureDamagePipeline runs from both Initialize and
    // OnEnable, and a double subscription would report each change twice.
    if (on == _areHealthEventsSubscribed) return;
    _areHealthEventsSubscribed = on;
    if (on) {
        _health->OnChange.Subscribe(this, ENGINE_METHOD(AIHealthHandler::OnHealthChange));
        _health->OnDie.Subscribe(this, ENGINE_METHOD(AIHealthHandler::OnHealthDie));
    } else {
        _health->OnChange.Unsubscribe(this, ENGINE_METHOD(AIHealthHandler::OnHealthChange));
        _health->OnDie.Unsubscribe(this, ENGINE_METHOD(AIHealthHandler::OnHealthDie));
    }
}

void AIHealthHandler::RefreshHittableColliders() {
    _hittableColliders.clear();
    const AIController* own = _aiController.Get();
    for (AIHittableCollider* zone : gameObject()->GetComponentsInChildren<AIHittableCollider>(true)) {
        // A zone of another animal carried below this one (a hare in a wolf's jaws) is not ours.
        if (zone->gameObject()->GetComponentInParent<AIController>(true) == own) _hittableColliders.emplace_back(zone);
    }
}

void AIHealthHandler::SubscribeHittableColliders() {
    // The old subscriptions are released through their own list, because _hittableColliders may
    // have been rebuilt since and no longer name the same zones.
    UnsubscribeHittableColliders();
    for (auto& ref : _hittableColliders)
        if (AIHittableCollider* zone = ref.Get()) {
            zone->OnHit.Subscribe(this, ENGINE_METHOD(AIHealthHandler::OnZoneHit));
            _subscribedHittableColliders.push_back(ref);
        }
}

void AIHealthHandler::UnsubscribeHittableColliders() {
    for (auto& ref : _subscribedHittableColliders)
        if (AIHittableCollider* zone = ref.Get()) zone->OnHit.Unsubscribe(this, ENGINE_METHOD(AIHealthHandler::OnZoneHit));
    _subscribedHittableColliders.clear();
}

void AIHealthHandler::RestoreHittableColliders() {
    for (auto& ref : _hittableColliders)
        if (AIHittableCollider* zone = ref.Get()) zone->Restore();
}

void AIHealthHandler::BreakHittableColliders() {
    for (auto& ref : _hittableColliders)
        if (AIHittableCollider* zone = ref.Get()) zone->Break();
}

bool AIHealthHandler::IsSelfAttacker(const engine::GameObject* attacker) const {
    const AIController* own = _aiController.Get();
    // Without a controller nobody can be told apart as the animal itself, so each attacker counts
    // as external.
    if (!attacker || !own) return false;
    return attacker == own->gameObject() || attacker->GetComponentInParent<AIController>(true) == own;
}

AnimalDamageResult AIHealthHandler::TryApplyDamage(const HitData* hitData) {
    // The order of the checks decides the answer: a dead animal reports Dead even for a null hit.
    if (_isDead || !_health || !_health->IsAlive()) return AnimalDamageResult::Dead;
    if (!hitData) return AnimalDamageResult::InvalidHitData;
    if (!_health->IsActive()) return AnimalDamageResult::HealthInactive;
    // Written as a negated comparison so that a damage that is not a number is refused along with
    // zero and negative values.
    if (!(hitData->Damage > 0.0f)) return AnimalDamageResult::InvalidDamage;
    engine::GameObject* attacker = hitData->Attacker.Get();
    // Stored before the health drops, since death listeners run inside DecreaseHealth and may ask
    // who did it. A hit without an attacker, or by the animal itself, leaves the earlier name in
    // place.
    if (attacker && !IsSelfAttacker(attacker)) _lastExternalAttacker = attacker;
    // The death sequence runs inside, so a killing hit is announced after the death events.
    _health->DecreaseHealth(hitData->Damage);
    const bool byPlayer = IsPlayer(attacker);
    if (byPlayer) OnPlayerDamageAccepted.Invoke();
    // Plain hits fail the cast and raise just the general event; a shot needs both a weapon and
    // the player behind it.
    if (const auto* shot = dynamic_cast<const ShotHitData*>(hitData); shot && shot->Weapon && byPlayer)
        OnPlayerWeaponDamageAccepted.Invoke(shot->Weapon);
    if (IsAlive()) _hitFx.PlayAt(hitData->HitPosition);
    return AnimalDamageResult::Accepted;
}

void AIHealthHandler::OnHealthDie() {
    if (_isDead) return;
    // Set before the events go out, so a further hit made by a listener is answered with Dead and
    // cannot start a second death.
    _isDead = true;
    TimeSystem* clock = TimeSystem::Instance();
    _deathHour = clock && !clock->IsDestroyed() ? clock->HoursSinceStart() : 0;
    // The zones are gathered again so that those added or moved since the last refresh are
    // switched off too.
    RefreshHittableColliders();
    BreakHittableColliders();
    OnDieEvent.Invoke();
}

bool AIHealthHandler::CanBleed() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    // The species must allow bleeding and the component must be there; without a controller or
    // config the answer is no.
    return config && config->DeathSettings.CanBleed && _bleedingComponent.Get();
}

bool AIHealthHandler::IsBleeding() const {
    const AIBleedingComponent* bleeding = _bleedingComponent.Get();
    return CanBleed() && bleeding && bleeding->IsBleeding();
}

float AIHealthHandler::GetRemainingBleedSeconds() const {
    const AIBleedingComponent* bleeding = _bleedingComponent.Get();
    return IsBleeding() ? bleeding->RemainingBleedSeconds() : 0.0f;
}

// Judged by the last external attacker, so an animal shot by the player that then dies of damage
// with no attacker still counts as the player's kill.
bool AIHealthHandler::WasLastKilledByPlayer() const { return IsPlayer(_lastExternalAttacker.Get()); }

bool AIHealthHandler::WasLastDamagedByAnimal() const {
    const engine::GameObject* attacker = _lastExternalAttacker.Get();
    return attacker && (attacker->GetComponentInParent<AIController>(true) || attacker->GetComponentInParent<DogActor>(true));
}
