#include "game/inventory/Weapon.h"

#include <algorithm>

#include "game/progression/SkillSystem.h"
#include "game/shell/difficulty/DifficultyData.h"

float Weapon::DamageDivisor() {
    const DifficultyData* difficulty = RunningDifficulty();
    // A table with a damage factor of 0 must not make every weapon deal infinite damage.
    return std::max(difficulty ? difficulty->DamageCoef : 1.0f, 0.0001f);
}

float Weapon::SkillFactor() const {
    const SkillSystem* skills = SkillSystem::Instance();
    if (!skills) return 1.0f;
    switch (WeaponType) {
        case WeaponTypes::Knife: return skills->MeleeDamageCoef();
        case WeaponTypes::Bow: return skills->BowDamageCoef();
        case WeaponTypes::Pistol:
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun: return skills->ShootDamageCoef();
        // The compound bow is strong enough already; archery does not raise it.
        case WeaponTypes::CompoundBow: return 1.0f;
    }
    return 1.0f;
}

float Weapon::GetDamage() const { return Damage / DamageDivisor() * SkillFactor(); }

float Weapon::GetClothDamage() const { return ClothDamage / DamageDivisor(); }
