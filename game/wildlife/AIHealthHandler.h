#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "game/player/Health.h"
#include "game/shell/Hittable.h"

// An animal's health: the hit zones take damage through it. Until the animals' own behaviour
// exists it only keeps the health and tells the game when the player hurt the animal.
class AIHealthHandler : public Hittable {
public:
    // Raised when a hit whose attacker is the player (the attacker or one of its parents carries
    // the player hub) was taken.
    static inline engine::Event<> OnPlayerDamageAccepted;

    explicit AIHealthHandler(float maxHealth = 100.0f) : _health(std::make_unique<::Health>(maxHealth)) {}

    ::Health& GetHealth() { return *_health; }
    bool IsAlive() const override { return _health->IsAlive(); }
    // A dead animal takes nothing more.
    void Hit(HitData& hitData) override;

private:
    std::unique_ptr<::Health> _health;
};
