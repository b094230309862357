#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

class TransformMovementComponent;
namespace engine {
class NavMeshAgent;
class Transform;
}

// Tilts a walking animal's model to the slope under it while it moves, and levels it again when
// it stops. The ground is sampled by a ray only now and then, and only for moving animals near
// the player: far away nobody sees the tilt.
class AIGroundNormalHandler : public engine::Behaviour {
public:
    void SetParts(engine::Transform* model, engine::Transform* raycastPoint, engine::NavMeshAgent* agent,
                  TransformMovementComponent* movement);
    void SetLayer(engine::LayerMask layer) { _layer = layer; }
    // Taken from the player hub when the animal starts; tests place their own.
    void SetPlayer(engine::Transform* player);

    float CurrentTiltX() const { return _currentTiltX; }
    float CurrentTiltZ() const { return _currentTiltZ; }
    int RaycastCount() const { return _raycastCount; }

    void Start() override;
    void Update() override;

private:
    float CurrentSpeed() const;
    void SampleGround(float speed);

    engine::Ref<engine::Transform> _model;
    engine::Ref<engine::Transform> _raycastPoint;
    engine::LayerMask _layer = engine::LayerMask::DefaultRaycastLayers();
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<TransformMovementComponent> _movementComponent;
    float _minMoveSpeedToTilt = 0.05f;
    float _maxSpeedForFullTilt = 3.5f;
    float _raycastDistance = 2.0f;
    float _updateDelay = 0.1f;
    float _distanceToUpdate = 50.0f;
    float _tiltSmoothSpeed = 8.0f;
    float _returnToZeroSpeed = 10.0f;
    float _maxTiltX = 12.0f;
    float _maxTiltZ = 12.0f;

    engine::Ref<engine::Transform> _playerTransform;
    float _updateTimer = 0.0f;
    float _currentTiltX = 0.0f, _currentTiltZ = 0.0f;
    float _targetTiltX = 0.0f, _targetTiltZ = 0.0f;
    int _raycastCount = 0;
};
