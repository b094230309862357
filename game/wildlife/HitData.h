#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/wildlife/Projectile.h"

class Weapon;

// The message every blow, bite, shot, arrow, bleeding tick and falling trunk hands to what it
// strikes (`Hittable::Hit`). The sender builds one per hit and nobody keeps it afterwards, so a
// receiver may change it in place: an animal's hit zone scales `Damage` before passing it on.
// Receivers tell the kinds apart by type test, most derived first.
class HitData {
public:
    HitData() = default;
    HitData(engine::GameObject* attacker, engine::Vector3 hitPosition, float damage)
        : Attacker(attacker), HitPosition(hitPosition), Damage(damage) {}
    virtual ~HitData() = default;

    // May be empty (a fall, the cold); receivers looking for the player or an animal behind it
    // then find nothing.
    engine::Ref<engine::GameObject> Attacker;
    // World position of the blow; zero when the sender has no point (a bleeding tick).
    engine::Vector3 HitPosition;
    float Damage = 0.0f;
};

// A shot from a firearm or a bow. `Weapon` may be empty: the tutorial's scripted kill has none.
class ShotHitData : public HitData {
public:
    ShotHitData() = default;
    ShotHitData(const ::Weapon* weapon, engine::GameObject* attacker, engine::Vector3 hitPosition, float damage)
        : HitData(attacker, hitPosition, damage), Weapon(weapon) {}

    const ::Weapon* Weapon = nullptr;
};

// A shot that arrived as a projectile which stopped on the target (an arrow): receivers that
// accept shots accept it too, and those that care may hide or re-parent the projectile.
class ProjectileShotHitData : public ShotHitData {
public:
    ProjectileShotHitData() = default;
    ProjectileShotHitData(::Projectile* projectile, const ::Weapon* weapon, engine::GameObject* attacker,
                          engine::Vector3 hitPosition, float damage)
        : ShotHitData(weapon, attacker, hitPosition, damage), Projectile(projectile) {}

    engine::Ref<::Projectile> Projectile;
};

// An animal's attack that also tears at the player's clothes: the player's health passes
// `ClothDamage` on to the clothes' wear. Plain bites travel as `HitData` and wear nothing.
class AIHitData : public HitData {
public:
    AIHitData() = default;
    AIHitData(float clothDamage, engine::GameObject* attacker, engine::Vector3 hitPosition, float damage)
        : HitData(attacker, hitPosition, damage), ClothDamage(clothDamage) {}

    float ClothDamage = 0.0f;
};
