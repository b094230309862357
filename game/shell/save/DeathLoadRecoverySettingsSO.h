#pragma once

// content/settings/DeathLoadRecoverySettingsSO.json: how soft the start of a load that game over
// asked for is. The member initialisers are the values of a new asset.
struct DeathLoadRecoverySettingsSO {
    // Health is raised to at least this fraction of its maximum.
    float HealthRecoveryFloorNormalized = 0.25f;
    // Each need is raised to at least this fraction.
    float NeedsRecoveryFloorNormalized = 0.2f;
    // Seconds of unpaused play during which animals cannot hurt the player.
    float AnimalDamageProtectionDuration = 15.0f;

    template <class A>
    void Serialize(A& a) {
        a("HealthRecoveryFloorNormalized", HealthRecoveryFloorNormalized);
        a("NeedsRecoveryFloorNormalized", NeedsRecoveryFloorNormalized);
        a("AnimalDamageProtectionDuration", AnimalDamageProtectionDuration);
    }
};
