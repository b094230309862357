#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/AITypes.h"

class AIController;
namespace engine {
class Transform;
}

// A wounded animal that panics bleeds: for a while it loses health every game minute and drips
// blood. Wounds dealt by an animal or the dog do not bleed.
class AIBleedingComponent : public engine::Behaviour, public IPausable {
public:
    // Becomes active, stops any bleeding, and bleeds again with the remaining time when asked.
    void Initialize(bool shouldBleed, float remainingBleedSeconds);
    bool IsBleeding() const { return _shouldBleed; }
    float RemainingBleedSeconds() const { return _shouldBleed ? _remainingBleedSeconds : 0.0f; }
    float DamagePerMinute() const { return _damagePerMinute; }
    void Pause() override { _isActive = false; }
    void Resume() override { _isActive = true; }

    // Template settings. Hours to kill of 0, below 0 or not a number is logged and the animal does
    // not bleed (its damage per minute would divide by zero).
    void SetHoursToKill(float hours);
    void SetDrops(engine::Transform* spawnPoint, std::string dropPrefab, float seconds);
    void SetController(AIController* controller);
    void SetDuration(float seconds) { _bleedingDurationSeconds = seconds; }

    void StartBleeding(float remainingBleedSeconds);
    void StopBleeding();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void OnGoalChanged(AIBehaviourStates goal);
    void OnNewMinute(int minute);
    void OnAnimalDeath(AIController*) { StopBleeding(); }
    void TryToSpawnBleedFx();
    bool CanBleedAtAll() const { return _hoursToKill > 0.0f; }

    engine::Ref<AIController> _aiController;
    engine::Ref<AIController> _boundController;
    engine::Ref<engine::Transform> _fxSpawnPoint;
    std::string _bleedingBloodFx;
    float _fxSpawnFrequency = 1.0f;
    float _hoursToKill = 0.0f;
    float _bleedingDurationSeconds = 30.0f;
    float _damagePerMinute = 0.0f;
    float _remainingBleedSeconds = 0.0f;
    bool _isActive = false;
    bool _shouldBleed = false;
};
