#include "game/wildlife/AIHealthHandler.h"

#include "game/player/PlayerManager.h"
#include "game/shell/time/TimeSystem.h"

void AIHealthHandler::Initialize(float current, float maximum, bool isBleeding, int deathHour, float remainingBleedSeconds) {
    BindHealth(false);
    _health = std::make_unique<::Health>(current, maximum);
    _deathHour = deathHour;
    _isDead = !_health->IsAlive();
    _isBleeding = isBleeding;
    _remainingBleedSeconds = remainingBleedSeconds;
    if (isActiveAndEnabled()) BindHealth(true);
}

void AIHealthHandler::OnEnable() { BindHealth(true); }
void AIHealthHandler::OnDisable() { BindHealth(false); }

void AIHealthHandler::BindHealth(bool on) {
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

void AIHealthHandler::OnHealthDie() {
    if (_isDead) return;
    _isDead = true;
    TimeSystem* clock = TimeSystem::Instance();
    _deathHour = clock ? clock->HoursSinceStart() : 0;
    _isBleeding = false;
    OnDieEvent.Invoke();
}

void AIHealthHandler::Hit(HitData& hitData) {
    if (!IsAlive()) return;
    _health->DecreaseHealth(hitData.Damage);
    engine::GameObject* attacker = hitData.Attacker.Get();
    if (attacker && attacker->GetComponentInParent<PlayerManager>()) OnPlayerDamageAccepted.Invoke();
    Hittable::Hit(hitData);
}
