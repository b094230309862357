/*
 * Holds the camera pitch, measures footsteps and turns landings into damage. Look input only
 * changes the stored pitch, which LateUpdate writes to the camera's parent once per frame before
 * it checks for a step. Falls are followed through movement mode changes: entering Falling records
 * height and time, and leaving it passes the result to the player's HealthController.
 */
#include "game/player/FirstPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerManager.h"

float FirstPersonCharacter::FallDamage(float height, float duration, float minTime, engine::Vector2 heightRange,
                                       engine::Vector2 damageRange) {
    if (duration < minTime) return 0.0f;
    // Written as a negated comparison so that a NaN height also gives no damage.
    if (!(height >= heightRange.x)) return 0.0f;
    height = std::min(height, heightRange.y);
    // A range of no width hurts its full amount at once rather than dividing by zero.
    const float span = heightRange.y - heightRange.x;
    // For heights 4 to 12 and damage 10 to 50, a 6 m drop gives t = 2 / 8 = 0.25 and so 20 damage;
    // 15 m is cut to 12 and gives 50.
    const float t = span > 0.0f ? engine::Mathf::Clamp01((height - heightRange.x) / span) : 1.0f;
    return damageRange.x + t * (damageRange.y - damageRange.x);
}

bool FirstPersonCharacter::IsFootStep(engine::Vector3 last, engine::Vector3 position, float threshold) {
    const float dx = position.x - last.x;
    const float dz = position.z - last.z;
    // With a threshold of 6, moving 2 m in x and 1 m in z gives 5 and no step; 2 m and 1.5 m give
    // 6.25 and a step.
    return dx * dx + dz * dz >= threshold;
}

void FirstPersonCharacter::SetFallDamageSettings(float minTime, engine::Vector2 heightRange,
                                                 engine::Vector2 damageRange) {
    _minTimeToFallDamage = minTime;
    _fallingHeightRange = heightRange;
    _fallingDamageRange = damageRange;
}

void FirstPersonCharacter::Start() { _lastStepPosition = position(); }

void FirstPersonCharacter::SetFootstepsEnabled(bool enabled) {
    _areFootstepsEnabled = enabled;
    _lastStepPosition = position();
}

void FirstPersonCharacter::AddControlYawInput(float value) {
    if (value == 0.0f) return;
    AddYawInput(value);
}

void FirstPersonCharacter::AddControlPitchInput(float value, float minPitch, float maxPitch) {
    // A NaN stored here would stay in the pitch through every later addition, so non-finite input
    // is dropped.
    if (value == 0.0f || !std::isfinite(value)) return;
    _cameraPitch = ClampAngle(_cameraPitch + value, minPitch, maxPitch);
}

void FirstPersonCharacter::SetPitch(float value) {
    // Takes effect at once and is not clamped; the limits are applied only by
    // AddControlPitchInput.
    _cameraPitch = value;
    UpdateCameraParentRotation();
}

void FirstPersonCharacter::ClearControlPitchInput() {
    _cameraPitch = 0.0f;
    UpdateCameraParentRotation();
}

void FirstPersonCharacter::UpdateCameraParentRotation() {
    if (engine::Transform* parent = _cameraParent.Get())
        parent->SetLocalRotation(engine::Quaternion::Euler(_cameraPitch, 0.0f, 0.0f));
}

void FirstPersonCharacter::LateUpdate() {
    UpdateCameraParentRotation();
    const engine::Vector3 here = position();
    if (!_areFootstepsEnabled) {
        // Nothing travelled while footsteps were off counts towards the next step.
        _lastStepPosition = here;
        return;
    }
    if (IsFootStep(_lastStepPosition, here, _footStepDistance)) {
        _lastStepPosition = here;
        OnFootStep.Invoke(here);
    }
}

void FirstPersonCharacter::OnMovementModeChanged(engine::MovementMode previous) {
    engine::Character::OnMovementModeChanged(previous);
    if (movementMode() == engine::MovementMode::Falling) {
        // The start height is taken only on the first entry, so a repeated Falling report does not
        // shorten the drop.
        if (!_isFalling) _fallintStartY = position().y;
        _isFalling = true;
        _fallStartTime = engine::Time::time();
    } else if (_isFalling) {
        // Cleared before the damage is worked out, so anything reacting to the damage already sees
        // the fall as over.
        _isFalling = false;
        TryToMakeFallingDamage();
    }
}

void FirstPersonCharacter::TryToMakeFallingDamage() {
    const float duration = engine::Time::time() - _fallStartTime;
    // Negative when the landing is higher than the start. With the default zero ranges the damage
    // comes out as 0, so falls cost nothing until SetFallDamageSettings is called.
    const float height = _fallintStartY - position().y;
    const float damage =
        FallDamage(height, duration, _minTimeToFallDamage, _fallingHeightRange, _fallingDamageRange);
    if (damage <= 0.0f) return;
    PlayerManager* player = PlayerManager::Instance();
    HealthController* health = player ? player->Health() : nullptr;
    if (health) health->FallDamage(damage);
}

void FirstPersonCharacter::OnEnterElevator() { movement()->SetInterpolation(false); }
void FirstPersonCharacter::OnExitElevator() { movement()->SetInterpolation(true); }
engine::Transform* FirstPersonCharacter::CameraParent() const { return _cameraParent.Get(); }
void FirstPersonCharacter::SetCameraParent(engine::Transform* parent) { _cameraParent = parent; }
