#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "game/player/Health.h"
#include "game/shell/Hittable.h"
#include "game/wildlife/ICombatActor.h"

// An animal's health: the hit zones take damage through it. It keeps the health, stamps the game
// hour of death and tells the game when the player hurt the animal.
class AIHealthHandler : public Hittable, public IHaveHealth {
public:
    // Raised when a hit whose attacker is the player (the attacker or one of its parents carries
    // the player hub) was taken.
    static inline engine::Event<> OnPlayerDamageAccepted;

    // The animal died; raised once per life.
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

    ::Health& GetHealth() { return *_health; }
    float GetNormalizedHealth() const override { return _health->Health01(); }
    float GetAbsoluteHealth() const override { return _health->CurrentValue(); }
    float GetMaxHealth() const override { return _health->GetMaxHealth(); }
    bool IsAlive() const override { return !_isDead && _health->IsAlive(); }
    int DeathHour() const { return _deathHour; }
    bool IsBleeding() const { return _isBleeding; }
    float GetRemainingBleedSeconds() const { return _isBleeding ? _remainingBleedSeconds : 0.0f; }

    // A dead animal takes nothing more.
    void Hit(HitData& hitData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void BindHealth(bool on);
    void OnHealthChange(float value) { OnChangeHealthEvent.Invoke(value); }
    void OnHealthDie();

    std::unique_ptr<::Health> _health;
    int _deathHour = 0;
    bool _isDead = false;
    bool _isBleeding = false;
    float _remainingBleedSeconds = 0.0f;
    bool _areHealthEventsSubscribed = false;
};
