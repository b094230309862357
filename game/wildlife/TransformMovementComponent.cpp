/*
 * Moves an animal through the air along one timed arc per destination. Setting a destination or a
 * path fixes the start, duration and height of the flight, and each Update then works out the
 * position afresh from the elapsed time instead of adding up steps. Reaching the end, or
 * teleporting, puts the animal exactly on the spot and clears the moving flag that
 * ShouldUpdatePath reads.
 */
#include "game/wildlife/TransformMovementComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "game/wildlife/WildlifeRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Mathf;
using engine::Vector3;

void TransformMovementComponent::Awake() {
    _transform = transform();
    _destination = _startPosition = _lastPosition = _transform->position();
    _pathProgress = 1.0f;
    _isMoving = false;
}

void TransformMovementComponent::ResetPath() { TeleportToPosition(transform()->position()); }

bool TransformMovementComponent::ShouldUpdatePath() const {
    return !_isMoving || Vector3::Distance(transform()->position(), _destination) <= _stoppingDistance;
}

bool TransformMovementComponent::TryGetClosePosition(Vector3 target, Vector3& point) const {
    point = target;
    return true;
}

void TransformMovementComponent::SetActive(bool active) {
    _isActive = active;
    SetEnabled(active);
}

void TransformMovementComponent::TeleportToPosition(Vector3 position) {
    transform()->SetPosition(position);
    _destination = _startPosition = _lastPosition = position;
    _pathProgress = 1.0f;
    _travelDuration = _elapsedTime = _arcHeight = 0.0f;
    _isMoving = false;
}

bool TransformMovementComponent::CalculatePath(Vector3, Vector3 target, std::vector<Vector3>& points) const {
    points.assign(1, target);
    return true;
}

// Only the last point matters, as nothing in the air has to be walked round; an empty path leaves
// the current flight running.
void TransformMovementComponent::SetPath(const std::vector<Vector3>& points) {
    if (!points.empty()) StartFlight(points.back());
}

void TransformMovementComponent::StartFlight(Vector3 destination) {
    _destination = destination;
    _startPosition = _lastPosition = transform()->position();
    const float d = Vector3::Distance(_startPosition, destination);
    if (d <= Mathf::Epsilon) {
        _pathProgress = 1.0f;
        _travelDuration = _elapsedTime = _arcHeight = 0.0f;
        _isMoving = false;
        return;
    }
    // With the default factor, 10 m at speed 2 takes 10 * 0.04 / 2 = 0.2 s. The MinSpeed floor
    // keeps a zero speed from dividing by zero.
    _travelDuration = std::max(d * _distanceKoef / std::max(_speed, MinSpeed), MinTravelDuration);
    _arcHeight = Mathf::Clamp(d * _heightKoef, _minArcHeight, _maxArcHeight);
    _pathProgress = 0.0f;
    _elapsedTime = 0.0f;
    _noiseSeed = WildlifeRandom().Range(0.0f, 1000.0f);
    _isMoving = true;
}

void TransformMovementComponent::CompleteFlight() {
    transform()->SetPosition(_destination);
    _elapsedTime = 0.0f;
    _lastPosition = _destination;
    _pathProgress = 1.0f;
    _isMoving = false;
}

void TransformMovementComponent::Update() {
    // Time is added only below this check, so a paused flight resumes from where it stopped.
    if (!_isActive || !_isMoving) return;
    if (_travelDuration <= 0.0f) {
        CompleteFlight();
        return;
    }
    const float dt = engine::Time::deltaTime();
    _elapsedTime += dt;
    const float p = Mathf::Clamp01(_elapsedTime / _travelDuration);
    _pathProgress = p;
    float e = p;
    if (_useSmoothStart) {
        // Smoothstep blended with linear progress: at p = 0.25 smooth is 0.156, and a strength of
        // 0.75 gives e = 0.18.
        const float smooth = 3.0f * p * p - 2.0f * p * p * p;
        e = p + (smooth - p) * Mathf::Clamp01(_smoothMoveStrength);
    }
    const Vector3 line = _destination - _startPosition;
    // The lift is zero at both ends and reaches _arcHeight at e = 0.5.
    Vector3 position = _startPosition + line * Mathf::Clamp01(e) + Vector3::up() * (4.0f * _arcHeight * e * (1.0f - e));
    if (_useTrajectoryNoise) {
        const Vector3 side = Vector3::Cross(Vector3::up(), line);
        // A vertical flight has no sideways direction to normalize, so it goes without wobble.
        if (side.sqrMagnitude() > 1e-12f) {
            // The first sine fades the wobble out at both ends; the seed shifts the second so that
            // flights differ.
            const float wobble = _noiseAmplitude * std::sin(e * Mathf::PI) *
                                 std::sin((_noiseFrequency * e + _noiseSeed) * 2.0f * Mathf::PI);
            position += side.normalized() * wobble;
        }
    }
    const Vector3 step = position - _lastPosition;
    transform()->SetPosition(position);
    // A step under a millimetre gives no reliable heading, so the rotation is left alone.
    if (step.sqrMagnitude() > 1e-6f) TurnTowards(step.normalized(), dt);
    _lastPosition = position;
    if (p >= 1.0f || Vector3::Distance(position, _destination) <= _stoppingDistance) CompleteFlight();
}

void TransformMovementComponent::TurnTowards(Vector3 v, float dt) {
    engine::Transform* t = transform();
    const engine::Quaternion look = engine::Quaternion::LookRotation(v, Vector3::up());
    const Vector3 euler = look.eulerAngles();
    const float pitch0 = Mathf::DeltaAngle(0.0f, euler.x);
    Vector3 local = t->InverseTransformDirection(v);
    local.z = std::max(local.z, 0.001f);
    const float pitch1 = Mathf::Clamp(-std::atan2(local.y, local.z) * Mathf::Rad2Deg, -_maxPitchAngle, _maxPitchAngle);
    // Goes 85% of the way from the flight's own pitch to the limited one: -60 and -20 degrees give
    // -26.
    const float pitch = pitch0 + 0.85f * Mathf::DeltaAngle(pitch0, pitch1);
    const engine::Quaternion target = engine::Quaternion::Euler(pitch, euler.y, 0.0f);
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(), target, dt * _rotationSmoothSpeed));
}
