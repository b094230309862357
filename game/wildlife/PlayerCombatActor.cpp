/*
 * Ties the player's combat actor to the player's death event and to revival, and supplies its
 * settings from a shared default.
 */
#include "game/wildlife/PlayerCombatActor.h"

#include "engine/storage/Settings.h"
#include "game/player/HealthController.h"

const AICombatActorSO& PlayerCombatActor::DefaultSettings() {
    // The lambda runs on the first call only; each actor then copies the result, so SetSettings on
    // one leaves the default untouched.
    static const AICombatActorSO settings = [] {
        AICombatActorSO loaded;
        engine::LoadSettings(loaded, "PlayerCombatActor");
        return loaded;
    }();
    return settings;
}

void PlayerCombatActor::OnEnable() {
    CombatActor::OnEnable();
    HealthController::OnDie.Subscribe(this, ENGINE_METHOD(PlayerCombatActor::OnPlayerDie));
}

void PlayerCombatActor::OnDisable() {
    HealthController::OnDie.Unsubscribe(this, ENGINE_METHOD(PlayerCombatActor::OnPlayerDie));
    CombatActor::OnDisable();
}

void PlayerCombatActor::OnRevive() {
    SetActive(true);
    RegisterSelf();
}
