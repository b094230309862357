#include "game/wildlife/AIHealthHandler.h"

#include "game/player/PlayerManager.h"

void AIHealthHandler::Hit(HitData& hitData) {
    if (!IsAlive()) return;
    _health->DecreaseHealth(hitData.Damage);
    engine::GameObject* attacker = hitData.Attacker.Get();
    if (attacker && attacker->GetComponentInParent<PlayerManager>()) OnPlayerDamageAccepted.Invoke();
    Hittable::Hit(hitData);
}
