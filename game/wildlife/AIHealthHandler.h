#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/storage/EnumTraits.h"
#include "game/player/Health.h"
#include "game/shell/Hittable.h"
#include "game/wildlife/AnimalHitFx.h"
#include "game/wildlife/ICombatActor.h"

class AIBleedingComponent;
class AIController;
class AIHittableCollider;
class IWeapon;

// The outcome of one hit on an animal's health.
enum class AnimalDamageResult {
    Accepted = 0,
    Dead = 1,
    InvalidHitData = 2,
    HealthInactive = 3,
    InvalidDamage = 4,
};
ENGINE_ENUM_NAMES(AnimalDamageResult, Accepted, Dead, InvalidHitData, HealthInactive, InvalidDamage)

// An animal's health: its hit zones, its bleeding, the dog and vehicles hand their hits to it. It
// remembers who last hurt the animal from outside, stamps the game hour of death, switches the
// zones off at death and tells the game when the player's damage was taken.
class AIHealthHandler : public Hittable, public IHaveHealth {
public:
    // The player's damage was taken by some animal.
    static inline engine::Event<> OnPlayerDamageAccepted;
    // The player's shot or arrow damage was taken, with the weapon that fired.
    static inline engine::Event<const IWeapon*> OnPlayerWeaponDamageAccepted;

    // The animal died; raised once per life, inside the killing hit.
    engine::Event<> OnDieEvent;
    // current / maximum, on every change of the health.
    engine::Event<float> OnChangeHealthEvent;

    explicit AIHealthHandler(float maxHealth = 100.0f) : _health(std::make_unique<::Health>(maxHealth)) {}

    // A new life (or a loaded one): a fresh health whose current and maximum are both `health`.
    // The animal is dead exactly when that health is not alive, so a record saved at 0 loads dead.
    void Initialize(float health, bool isBleeding, int deathHour, float remainingBleedSeconds) {
        Initialize(health, health, isBleeding, deathHour, remainingBleedSeconds);
    }
    // The same with a current value below the species' maximum (a wounded animal loaded back).
    void Initialize(float current, float maximum, bool isBleeding, int deathHour, float remainingBleedSeconds);
    // The tutorial's scripted hunt: one point of health, nothing remembered, not bleeding.
    void InitializeForTutorial();

    // Every hit goes through TryApplyDamage; the outcome is not needed here.
    void Hit(HitData& hitData) override { TryApplyDamage(&hitData); }
    AnimalDamageResult TryApplyDamage(const HitData* hitData);

    ::Health& GetHealth() { return *_health; }
    float GetNormalizedHealth() const override { return _health->Health01(); }
    float GetAbsoluteHealth() const override { return _health->CurrentValue(); }
    float GetMaxHealth() const override { return _health->GetMaxHealth(); }
    bool IsAlive() const override { return !_isDead && _health->IsAlive(); }
    int DeathHour() const { return _deathHour; }
    bool CanBleed() const;
    bool IsBleeding() const;
    float GetRemainingBleedSeconds() const;
    // Read by the kill tasks and achievements on the animal's death.
    bool WasLastKilledByPlayer() const;
    // Read by the bleeding: wounds from an animal or the dog do not bleed.
    bool WasLastDamagedByAnimal() const;
    engine::GameObject* LastExternalAttacker() const { return _lastExternalAttacker.Get(); }
    const std::vector<engine::Ref<AIHittableCollider>>& HittableColliders() const { return _hittableColliders; }

    void SetController(AIController* controller);
    void SetBleeding(AIBleedingComponent* bleeding);
    // Played at the blow of every accepted hit the animal survives (a killing hit shows none).
    void SetHitFx(engine::ParticleSystem* fx) { _hitFx.Set(fx); }
    engine::ParticleSystem* HitFx() const { return _hitFx.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void BindHealth(bool on);
    void EnsureDamagePipeline();
    void RefreshHittableColliders();
    void SubscribeHittableColliders();
    void UnsubscribeHittableColliders();
    void RestoreHittableColliders();
    void BreakHittableColliders();
    bool IsSelfAttacker(const engine::GameObject* attacker) const;
    void OnZoneHit(HitData& hitData) { Hit(hitData); }
    void OnHealthChange(float value) { OnChangeHealthEvent.Invoke(value); }
    void OnHealthDie();

    engine::Ref<AIController> _aiController;
    engine::Ref<AIBleedingComponent> _bleedingComponent;
    std::vector<engine::Ref<AIHittableCollider>> _hittableColliders;
    std::vector<engine::Ref<AIHittableCollider>> _subscribedHittableColliders;
    std::unique_ptr<::Health> _health;
    int _deathHour = 0;
    bool _isDead = false;
    bool _areHealthEventsSubscribed = false;
    engine::Ref<engine::GameObject> _lastExternalAttacker;
    AnimalHitFx _hitFx;
};
