/*
 * Puts a game-facing front on the CharacterMovement that sits on the same object. Speeds, jumps,
 * mode, pause state and velocity are held there and reached through Movement(), which makes the
 * component when there is none. Position is read from the transform but set through the movement,
 * while rotation and facing use the transform directly. ClampAngle stands apart and needs only the
 * two angle helpers.
 */
#include "engine/character/Character.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Into (-180, 180].
float NormalizeAxis(float a) {
    // fmod keeps the sign and leaves a value within one turn of zero, so a single correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    a = std::fmod(a, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

// Into [0, 360).
float ClampAxis(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a;
}

}  // namespace

void Character::Awake() { movement_ = gameObject()->GetOrAddComponent<CharacterMovement>(); }

// The header's movement() hands out the cached pointer as it is, so it can be null before Awake;
// this one looks the component up again.
CharacterMovement* Character::Movement() const {
    // A character built without Awake (or whose movement was destroyed) still answers.
    if (!movement_ || movement_->IsDestroyed()) {
        auto* self = const_cast<Character*>(this);
        self->movement_ = gameObject()->GetOrAddComponent<CharacterMovement>();
    }
    return movement_;
}

float Character::maxWalkSpeed() const { return Movement()->maxWalkSpeed; }
// With 0 as the first argument, std::max turns NaN into 0 as well as negative speeds.
void Character::SetMaxWalkSpeed(float speed) { Movement()->maxWalkSpeed = std::max(0.0f, speed); }
float Character::jumpImpulse() const { return Movement()->jumpImpulse; }
void Character::SetJumpImpulse(float impulse) { Movement()->jumpImpulse = std::max(0.0f, impulse); }
void Character::Jump() { Movement()->Jump(); }
void Character::StopJumping() { Movement()->StopJumping(); }

void Character::SetMovementDirection(Vector3 direction) { Movement()->SetMovementDirection(direction); }
Vector3 Character::movementDirection() const { return Movement()->movementDirection(); }

Vector3 Character::forwardVector() const {
    Vector3 f = Flat(transform()->forward());
    // Looking straight up or down leaves no direction on the ground, so world forward stands in.
    return f.sqrMagnitude() > 1e-8f ? f.normalized() : Vector3::forward();
}

Vector3 Character::rightVector() const {
    Vector3 f = forwardVector();
    // A quarter turn to the right: (0, 0, 1) gives (1, 0, 0), still of unit length.
    return {f.z, 0, -f.x};
}

void Character::AddYawInput(float degrees) {
    if (degrees == 0.0f || !std::isfinite(degrees)) return;
    transform()->Rotate(Vector3::up(), degrees, Space::World);
}

void Character::Pause(bool clearState) { Movement()->SetPaused(true, clearState); }
// Clearing here also drops a direction that was set during the pause.
void Character::Unpause(bool clearState) { Movement()->SetPaused(false, clearState); }
bool Character::isPaused() const { return Movement()->paused(); }

Vector3 Character::position() const { return transform()->position(); }
void Character::SetPosition(Vector3 position, bool reground) { Movement()->SetPosition(position, reground); }
Quaternion Character::rotation() const { return transform()->rotation(); }
void Character::SetRotation(Quaternion rotation) { transform()->SetRotation(rotation.normalized()); }
float Character::speed() const { return Movement()->speed(); }
Vector3 Character::velocity() const { return Movement()->velocity(); }

MovementMode Character::movementMode() const { return Movement()->movementMode(); }
void Character::SetMovementMode(MovementMode mode) { Movement()->SetMovementMode(mode); }

float Character::ClampAngle(float angle, float min, float max) {
    // Half the span running upwards from min to max, so a range may cross 180: for 170 to -170 the
    // half is 10 and the centre 180. An angle of 0 is then 180 from the centre and goes to -170,
    // while -175 stays.
    const float maxDelta = ClampAxis(max - min) * 0.5f;
    const float center = ClampAxis(min + maxDelta);
    const float fromCenter = NormalizeAxis(angle - center);
    if (fromCenter > maxDelta) return NormalizeAxis(center + maxDelta);
    if (fromCenter < -maxDelta) return NormalizeAxis(center - maxDelta);
    return NormalizeAxis(center + fromCenter);
}

}  // namespace engine
