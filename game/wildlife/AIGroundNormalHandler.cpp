/*
 * Each frame Update picks a target tilt for the model, eases the current tilt towards it and
 * writes the result to the model's local angles. SampleGround, run on a timer from Update, turns
 * the ground normal into target angles; between two rays the last target stays in force, so the
 * model keeps turning smoothly. SetParts has to supply the model and the ray point before anything
 * happens, and Start fills in the player if none was set.
 */
#include "game/wildlife/AIGroundNormalHandler.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerManager.h"
#include "game/wildlife/TransformMovementComponent.h"

using engine::Mathf;

void AIGroundNormalHandler::SetParts(engine::Transform* model, engine::Transform* raycastPoint, engine::NavMeshAgent* agent,
                                     TransformMovementComponent* movement) {
    _model = model;
    _raycastPoint = raycastPoint;
    _navMeshAgent = agent;
    _movementComponent = movement;
}

void AIGroundNormalHandler::SetPlayer(engine::Transform* player) { _playerTransform = player; }

void AIGroundNormalHandler::Start() {
    if (_playerTransform.Get()) return;
    if (PlayerManager* player = PlayerManager::Instance(); player && !player->IsDestroyed())
        _playerTransform = player->transform();
}

float AIGroundNormalHandler::CurrentSpeed() const {
    if (const engine::NavMeshAgent* agent = _navMeshAgent.Get(); agent && agent->enabled())
        return agent->velocity().magnitude();
    if (const TransformMovementComponent* mover = _movementComponent.Get()) return mover->Speed();
    return 0.0f;
}

void AIGroundNormalHandler::Update() {
    engine::Transform* model = _model.Get();
    if (!model || !_raycastPoint.Get()) return;
    const float dt = engine::Time::deltaTime();
    const float speed = CurrentSpeed();
    const engine::Transform* player = _playerTransform.Get();
    // With no player known the animal counts as near, so it still tilts.
    const bool near = !player || engine::Vector3::SqrDistance(player->position(), transform()->position()) <=
                                     _distanceToUpdate * _distanceToUpdate;
    float smoothing = _tiltSmoothSpeed;
    if (near && speed > _minMoveSpeedToTilt) {
        _updateTimer += dt;
        if (_updateTimer >= _updateDelay) {
            _updateTimer = 0.0f;
            SampleGround(speed);
        }
    } else {
        // The target is dropped at once, but the model eases back to level at its own rate.
        _targetTiltX = _targetTiltZ = 0.0f;
        smoothing = _returnToZeroSpeed;
    }
    // The clamp stops a long frame from overshooting: at a rate of 8, 0.016 s closes 12.8% of the
    // gap, and 0.2 s would give 1.6, read as 1.
    const float k = Mathf::Clamp01(dt * smoothing);
    _currentTiltX += (_targetTiltX - _currentTiltX) * k;
    _currentTiltZ += (_targetTiltZ - _currentTiltZ) * k;
    // All three angles are written together, so the model's own yaw is read back and kept.
    const float yaw = Mathf::DeltaAngle(0.0f, model->localEulerAngles().y);
    model->SetLocalEulerAngles({_currentTiltX, yaw, _currentTiltZ});
}

void AIGroundNormalHandler::SampleGround(float speed) {
    ++_raycastCount;
    // The ray starts inside the animal's own hit zones; those are not the ground.
    std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(_raycastPoint.Get()->position(), engine::Vector3::down(), hits, _raycastDistance, _layer,
                                engine::QueryTriggerInteraction::Ignore);
    const engine::RaycastHit* ground = nullptr;
    for (const engine::RaycastHit& hit : hits) {
        if (hit.transform && hit.transform->IsChildOf(transform())) continue;
        if (!ground || hit.distance < ground->distance) ground = &hit;
    }
    if (!ground) {
        _targetTiltX = _targetTiltZ = 0.0f;
        return;
    }
    const engine::Vector3 n = transform()->InverseTransformDirection(ground->normal);
    // Slow animals lean less: at 1.75 of 3.5 the factor is 0.5, so a 10 degree slope gives 5
    // degrees. At full speed a 30 degree slope is cut to the limit of 12.
    const float f = _maxSpeedForFullTilt <= 0.0f ? 1.0f : Mathf::Clamp01(speed / _maxSpeedForFullTilt);
    _targetTiltX = Mathf::Clamp(f * std::atan2(n.z, n.y) * Mathf::Rad2Deg, -_maxTiltX, _maxTiltX);
    _targetTiltZ = Mathf::Clamp(f * -std::atan2(n.x, n.y) * Mathf::Rad2Deg, -_maxTiltZ, _maxTiltZ);
}
