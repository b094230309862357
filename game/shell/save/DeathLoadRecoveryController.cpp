/*
 * Eases the first load after a death: it lifts health and needs to a floor and opens a span of
 * protection time. Update counts that span down, and an accepted hit reported by AIHealthHandler
 * ends it early. Both events are bound only while the component is enabled.
 */
#include "game/shell/save/DeathLoadRecoveryController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/wildlife/AIHealthHandler.h"

void DeathLoadRecoveryController::Awake() { _instance = this; }

void DeathLoadRecoveryController::Bind(bool on) {
    BindEvent(on, SaveSystem::OnPlayerStateLoaded, this, ENGINE_METHOD(DeathLoadRecoveryController::OnPlayerStateLoaded));
    BindEvent(on, AIHealthHandler::OnPlayerDamageAccepted, this,
              ENGINE_METHOD(DeathLoadRecoveryController::OnPlayerDamageAccepted));
}

void DeathLoadRecoveryController::OnEnable() { Bind(true); }

void DeathLoadRecoveryController::OnDisable() {
    Bind(false);
    // Only the registered instance clears the reference, so disabling an older copy does not
    // unregister a newer one.
    if (_instance.Get() == this) _instance.Reset();
}

void DeathLoadRecoveryController::Update() {
    if (_isPaused || _remainingAnimalDamageProtectionTime <= 0.0f) return;
    // Held at 0, so a frame longer than the time left does not push it below.
    _remainingAnimalDamageProtectionTime = std::max(0.0f, _remainingAnimalDamageProtectionTime - engine::Time::deltaTime());
}

void DeathLoadRecoveryController::OnPlayerStateLoaded() {
    SaveSystem* saves = SaveSystem::Instance();
    // Consumed first: whatever happens below, only the first load after the death is treated.
    if (!saves || !saves->ConsumeLoadAfterDeathRequest()) return;

    PlayerManager* player = PlayerManager::Instance();
    if (!_settings || !player) {
        engine::Log::Warning(MissingPlayerWarning);
        return;
    }
    HealthController* health = player->Health();
    if (!health) {
        engine::Log::Warning(MissingHealthWarning);
        return;
    }
    health->EnsureMinimumHealthNormalized(_settings->HealthRecoveryFloorNormalized);
    health->EnsureMinimumNeedsNormalized(_settings->NeedsRecoveryFloorNormalized);

    _isPaused = false;
    // A negative duration in the settings counts as 0 and opens no protection.
    _remainingAnimalDamageProtectionTime = std::max(0.0f, _settings->AnimalDamageProtectionDuration);
}

void DeathLoadRecoveryController::OnPlayerDamageAccepted() { _remainingAnimalDamageProtectionTime = 0.0f; }
