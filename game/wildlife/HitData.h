#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

// The damage message that everything which strikes hands to what it strikes (the player's tools
// and weapons, the animals' attacks). Hit listeners receive it unchanged. Polymorphic because an
// animal's attack carries more than a plain hit.
class HitData {
public:
    HitData() = default;
    HitData(engine::GameObject* attacker, engine::Vector3 hitPosition, float damage)
        : Attacker(attacker), HitPosition(hitPosition), Damage(damage) {}
    virtual ~HitData() = default;

    // May be empty (a fall, the cold).
    engine::Ref<engine::GameObject> Attacker;
    engine::Vector3 HitPosition;
    float Damage = 0.0f;
};
