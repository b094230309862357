/*
 * Holds plain tuning values with defaults, picks the player or animal range by a flag, and lists
 * the fields by name for an archive.
 */
#pragma once

// A species' attack tuning. Distances are metres, times seconds. The player is bigger than any
// prey animal, so the ranges against him are longer.
class AttackSettings {
public:
    // The defaults narrow from start range to damage range to desired distance: 2.2, 1.7, 1.4 for
    // the player and 1.2, 0.9, 0.75 for animals.
    float PlayerStartAttackRange = 2.2f;
    float PlayerDamageRange = 1.7f;
    float PlayerDesiredAttackDistance = 1.4f;
    float AnimalStartAttackRange = 1.2f;
    float AnimalDamageRange = 0.9f;
    float AnimalDesiredAttackDistance = 0.75f;
    float Cooldown = 1.2f;
    // By default the 0.35 delay falls inside the 0.75 duration, which in turn is shorter than the
    // 1.2 cooldown.
    float ImpactDelay = 0.35f;
    float AttackDuration = 0.75f;
    float AttackMoveSpeedMultiplier = 0.45f;
    float Damage = 0.0f;
    // Authored, but no attack wears clothes yet.
    float ClothDamage = 0.0f;

    float GetStartAttackRange(bool isPlayerTarget) const {
        return isPlayerTarget ? PlayerStartAttackRange : AnimalStartAttackRange;
    }
    float GetDamageRange(bool isPlayerTarget) const { return isPlayerTarget ? PlayerDamageRange : AnimalDamageRange; }
    float GetDesiredAttackDistance(bool isPlayerTarget) const {
        return isPlayerTarget ? PlayerDesiredAttackDistance : AnimalDesiredAttackDistance;
    }

    template <class A>
    void Serialize(A& a) {
        // Fields are passed by name and as lvalues, so an archive can either read or fill them; a
        // new field needs its own line here.
        a("PlayerStartAttackRange", PlayerStartAttackRange);
        a("PlayerDamageRange", PlayerDamageRange);
        a("PlayerDesiredAttackDistance", PlayerDesiredAttackDistance);
        a("AnimalStartAttackRange", AnimalStartAttackRange);
        a("AnimalDamageRange", AnimalDamageRange);
        a("AnimalDesiredAttackDistance", AnimalDesiredAttackDistance);
        a("Cooldown", Cooldown);
        a("ImpactDelay", ImpactDelay);
        a("AttackDuration", AttackDuration);
        a("AttackMoveSpeedMultiplier", AttackMoveSpeedMultiplier);
        a("Damage", Damage);
        a("ClothDamage", ClothDamage);
    }
};
