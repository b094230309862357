#pragma once
#include "engine/character/CharacterMovement.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// The base of a walking character: the game derives its player from it. It finds (or adds) a
// CharacterMovement on its object in Awake and offers the operations the game drives it with;
// the movement component does the simulation.
class Character : public Behaviour {
public:
    CharacterMovement* movement() const { return movement_; }

    float maxWalkSpeed() const;
    void SetMaxWalkSpeed(float speed);
    float jumpImpulse() const;
    void SetJumpImpulse(float impulse);
    void Jump();
    void StopJumping();

    // The wanted motion in world space, x/z of length up to 1; the game writes it each frame.
    void SetMovementDirection(Vector3 direction);
    Vector3 movementDirection() const;
    // The character's facing on the ground plane (unit length) and the one to its right.
    Vector3 forwardVector() const;
    Vector3 rightVector() const;
    // Turns the character about the vertical axis by that many degrees (positive turns right).
    void AddYawInput(float degrees);

    // Pause stops the character where it is; clearing the state drops its velocity, movement
    // direction and pending jump, so nothing carries over the pause.
    void Pause(bool clearState = true);
    void Unpause(bool clearState = true);
    bool isPaused() const;

    Vector3 position() const;
    // Puts the character there without looking for the ground first (see CharacterMovement).
    void SetPosition(Vector3 position, bool reground = false);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    float speed() const;
    Vector3 velocity() const;

    MovementMode movementMode() const;
    void SetMovementMode(MovementMode mode);

    // Brings an angle into [min, max] (degrees): first by whole turns, then an angle still out
    // goes to the nearer bound as measured around the circle from the middle of the range.
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;

protected:
    friend class CharacterMovement;
    // Called on every change of mode, after the new mode is set.
    virtual void OnMovementModeChanged(MovementMode /*previous*/) {}

private:
    CharacterMovement* Movement() const;
    CharacterMovement* movement_ = nullptr;
};

}  // namespace engine
