#pragma once
#include "game/wildlife/AICombatActorSO.h"
#include "game/wildlife/CombatActor.h"

enum class DamageType;

// The player in animal combat: filed under the player's own threat, out of every animal's reckoning
// from his death until he is revived.
class PlayerCombatActor : public CombatActor {
public:
    const AICombatActorSO* GetCombatActorSettings() const override { return &_settings; }
    void SetSettings(const AICombatActorSO& settings) { _settings = settings; }
    // content/settings/PlayerCombatActor.json, read once.
    static const AICombatActorSO& DefaultSettings();

    // Back from the game-over screen: takes part and joins the registry again.
    void OnRevive();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerDie(DamageType) { Die(); }

    AICombatActorSO _settings = DefaultSettings();
};
