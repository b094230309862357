#pragma once

// A combat actor's place in the food chain and its fighting switches, one record per species and
// one for the player. Nothing is set here: every value comes from content.
class AICombatActorSO {
public:
    // Actors are grouped by it; an animal fears what stands above it and hunts what stands below.
    float Threat = 0.0f;
    // Normalised health under which an animal stops attacking.
    float AttackUntilLowHealth = 0.0f;
    bool IsPanicModeEnabled = false;

    template <class A>
    void Serialize(A& a) {
        a("Threat", Threat);
        a("AttackUntilLowHealth", AttackUntilLowHealth);
        a("IsPanicModeEnabled", IsPanicModeEnabled);
    }
};
