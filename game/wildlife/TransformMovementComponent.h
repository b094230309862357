#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/IMovementComponent.h"

namespace engine {
class Transform;
}

// The mover of animals that fly. Every destination becomes one flight: a straight line lifted
// into an arc whose height grows with the distance, with an eased start, a sideways wobble, and
// the nose following the flight with a limited pitch. A flight takes a time proportional to its
// length over the speed, never less than a few frames, so a bird does not blink across a clearing.
class TransformMovementComponent : public engine::Behaviour, public IMovementComponent, public IPausable {
public:
    static constexpr float MinTravelDuration = 0.08f;
    static constexpr float MinSpeed = 0.01f;

    bool IsPositionValid() const override { return true; }
    void ResetPath() override;
    engine::Vector3 Destination() const override { return _destination; }
    void SetDestination(engine::Vector3 destination) override { StartFlight(destination); }
    float Speed() const override { return _speed; }
    void SetSpeed(float speed) override { _speed = speed; }
    bool ShouldUpdatePath() const override;
    bool TryGetClosePosition(engine::Vector3 target, engine::Vector3& point) const override;
    void SetActive(bool active) override;
    void TeleportToPosition(engine::Vector3 position) override;
    bool CalculatePath(engine::Vector3 origin, engine::Vector3 target, std::vector<engine::Vector3>& points) const override;
    void SetPath(const std::vector<engine::Vector3>& points) override;
    float GetStoppingDistance() const override { return _stoppingDistance; }
    void Pause() override { _isActive = false; }
    void Resume() override { _isActive = true; }

    bool IsMoving() const { return _isMoving; }
    bool IsActive() const { return _isActive; }
    float PathProgress() const { return _pathProgress; }
    float TravelDuration() const { return _travelDuration; }
    float ArcHeight() const { return _arcHeight; }

    // Editor values.
    void SetStoppingDistance(float d) { _stoppingDistance = d; }
    void SetUseSmoothStart(bool on) { _useSmoothStart = on; }
    void SetUseTrajectoryNoise(bool on) { _useTrajectoryNoise = on; }

    void Awake() override;
    void Update() override;

private:
    void StartFlight(engine::Vector3 destination);
    void CompleteFlight();
    void TurnTowards(engine::Vector3 direction, float dt);

    float _stoppingDistance = 0.5f;
    float _distanceKoef = 0.04f;
    float _heightKoef = 0.2f;
    float _minArcHeight = 0.15f;
    float _maxArcHeight = 2.5f;
    bool _useSmoothStart = true;
    float _smoothMoveStrength = 0.75f;
    float _rotationSmoothSpeed = 8.0f;
    float _maxPitchAngle = 20.0f;
    bool _useTrajectoryNoise = true;
    float _noiseAmplitude = 0.25f;
    float _noiseFrequency = 1.5f;
    bool _isActive = true;

    engine::Transform* _transform = nullptr;
    engine::Vector3 _destination, _startPosition, _lastPosition;
    float _pathProgress = 1.0f;
    float _travelDuration = 0.0f;
    float _elapsedTime = 0.0f;
    float _arcHeight = 0.0f;
    float _noiseSeed = 0.0f;
    bool _isMoving = false;
    float _speed = 0.0f;
};
