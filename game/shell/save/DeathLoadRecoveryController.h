#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/save/DeathLoadRecoverySettingsSO.h"
#include "game/shell/IPausable.h"

// The softer start of a load that game over asked for: the saved state may itself be nearly fatal
// (low health, empty needs, an animal next to the spawn), so health and every need are raised to a
// floor and animals cannot hurt the player for a while. Only the first load after the death is
// treated: the save system's request is consumed here. The protection counts unpaused play only,
// ends early once the player hurts an animal, and is never saved.
class DeathLoadRecoveryController : public engine::Behaviour, public IPausable {
public:
    static constexpr const char* MissingPlayerWarning =
        "Death load recovery was requested, but its settings or player are unavailable.";
    static constexpr const char* MissingHealthWarning =
        "Death load recovery was requested, but HealthController is unavailable.";

    // The controller created last; cleared when that one is disabled.
    static DeathLoadRecoveryController* Instance() { return _instance.Get(); }

    bool IsAnimalDamageProtectionActive() const { return _remainingAnimalDamageProtectionTime > 0.0f; }
    float RemainingAnimalDamageProtectionTime() const { return _remainingAnimalDamageProtectionTime; }

    void Pause() override { _isPaused = true; }
    void Resume() override { _isPaused = false; }

    // A setting of the scene object; nullptr leaves the controller without recovery.
    void SetSettings(std::shared_ptr<const DeathLoadRecoverySettingsSO> settings) { _settings = std::move(settings); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void OnPlayerStateLoaded();
    void OnPlayerDamageAccepted();

    static inline engine::Ref<DeathLoadRecoveryController> _instance;

    std::shared_ptr<const DeathLoadRecoverySettingsSO> _settings;
    float _remainingAnimalDamageProtectionTime = 0.0f;
    bool _isPaused = false;
};
