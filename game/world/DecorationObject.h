#pragma once
#include "engine/core/Transform.h"
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/shell/IPausable.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

// A piece of scenery that comes to life at set game hours (a weather vane swinging round with a
// creak): it turns a part to the position of the hour, plays its effects and sound, runs its
// animator and shows an extra object for `_activateTime` seconds, then falls quiet. Hours passed in
// a skip or while paused never activate it; a story event can stop it for good.
class DecorationObject : public engine::Behaviour, public IPausable {
public:
    void SetActivateHours(std::vector<int> hours) { _activateHours = std::move(hours); }
    void SetActivateTime(float seconds) { _activateTime = seconds; }
    void SetWhatToRotate(engine::Transform* part);
    void SetObjectToEnable(engine::GameObject* object);
    void SetAnimator(engine::Animator* animator);
    void SetFx(std::vector<engine::ParticleSystem*> fx);
    void SetSource(engine::AudioSource* source);

    bool IsActive() const { return _isActive; }
    bool IsWaitingToDeactivate() const { return _isWaitToDeactivate; }
    bool IsActivityStopped() const { return _isActivityStopped; }
    engine::Transform* WhatToRotate() const { return _whatToRotate.Get(); }

    // Degrees about z of the turned part at a game hour: one of six positions, 60 apart.
    static float HourAngle(int hour);

    void Initialize();
    void OnNewHour(int hour);
    void OnStartSkipping();
    void OnFinishSkipping();
    void OnActivate();
    void OnDeactivate();
    void StopDecorationActivity();
    void Pause() override;
    void Resume() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    static int CurrentHour();

    std::vector<int> _activateHours;
    float _activateTime = 5.0f;
    engine::Ref<engine::Transform> _whatToRotate;
    engine::Ref<engine::GameObject> _objectToEnable;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::ParticleSystem>> _fxToEnable;
    engine::Ref<engine::AudioSource> _source;
    engine::RoutineHandle _rotateCoroutine;
    bool _isPauseActive = false;
    bool _isTimeSkipActive = false;
    bool _isActive = false;
    bool _isWaitToDeactivate = false;
    bool _isActivityStopped = false;
    // Set by the start-up turn to the hour; an activation before it starts from the hour before.
    bool _isInitialized = false;
};
