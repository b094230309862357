#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Ref.h"
#include "engine/physics/FrameMover.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Character;
class CapsuleCollider;
class Collider;

// How the character moves at the moment. The numbers are fixed: saved data and callers use them.
enum class MovementMode { None = 0, Walking = 1, Falling = 2, Flying = 3, Swimming = 4, Custom = 5 };
const char* MovementModeName(MovementMode mode);

// The movement of a kinematic capsule: the object's position is the bottom of the capsule (the
// feet). Each frame, after every Update, it turns the movement direction into velocity and
// sweeps the capsule through the world: it steps over ledges up to stepHeight, slides along
// walls, stands on slopes up to walkableSlope degrees, and falls with gravity. Sweeps are
// continuous, so no frame rate lets it pass through the ground. It keeps a kinematic Rigidbody
// on its object, so dynamic bodies, triggers and rays see the capsule. Standing on a kinematic
// body that the physics steps move (a cage, a lift), it is first carried by the body's travel
// since its last move, so it rides without sinking into the floor or being left behind.
class CharacterMovement : public Behaviour, private FrameMover {
public:
    // Tuning (metres, seconds, degrees).
    float maxWalkSpeed = 4.0f;
    float maxFlySpeed = 6.0f;
    float maxSwimSpeed = 2.5f;
    float maxAcceleration = 20.0f;
    float brakingDeceleration = 20.0f;
    // Share of the acceleration available in the air.
    float airControl = 0.35f;
    float jumpImpulse = 4.5f;  // upward speed given by a jump, m/s
    float gravityScale = 1.0f;
    float stepHeight = 0.35f;
    float walkableSlope = 46.0f;
    // The colliders the capsule is blocked by.
    LayerMask collisionMask = LayerMask::All();

    MovementMode movementMode() const { return mode_; }
    // Calls the character's OnMovementModeChanged with the previous mode when the mode changes.
    void SetMovementMode(MovementMode mode);
    bool IsWalking() const { return mode_ == MovementMode::Walking; }
    bool IsFalling() const { return mode_ == MovementMode::Falling; }
    bool IsGrounded() const { return grounded_; }
    // The kinematic body the character stands on and rides with; nullptr on anything else.
    Rigidbody* platform() const { return platform_.Get(); }
    Vector3 groundNormal() const { return groundNormal_; }

    // World direction and strength (0..1) of the wanted motion; it stays until written again.
    Vector3 movementDirection() const { return moveDirection_; }
    void SetMovementDirection(Vector3 direction);
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v);
    float speed() const { return velocity_.magnitude(); }

    // A jump starts at the next move on the ground while it is asked for; StopJumping withdraws
    // the request. One request gives one jump.
    void Jump() { jumpRequested_ = true; }
    void StopJumping() { jumpRequested_ = false; }
    bool jumpRequested() const { return jumpRequested_; }

    // A paused character does not move. Clearing drops velocity, direction and a pending jump.
    void SetPaused(bool paused, bool clearState = true);
    bool paused() const { return paused_; }
    void ClearState();

    // Moves the character there at once. Without re-grounding the mode is kept and the next
    // move does not snap to the floor (a seat or an elevator sets the pose itself).
    void SetPosition(Vector3 position, bool reground = false);
    // Turns the yaw towards a world direction by at most maxDegrees; true once it faces it.
    bool TurnTowards(Vector3 direction, float maxDegrees);

    // The physics body's interpolation (an elevator switches it off while it carries the player).
    bool interpolation() const { return interpolation_; }
    void SetInterpolation(bool on);
    // Without collision the capsule moves through everything and nothing finds it.
    bool collisionEnabled() const { return collisionEnabled_; }
    void SetCollisionEnabled(bool on);

    CapsuleCollider* capsule() const { return capsule_; }
    // The capsule's shape; the centre sits at half the height above the feet.
    void SetCapsuleSize(float radius, float height);

    // One move of dt seconds: the frame calls it after Update; tests and tools may call it.
    void Move(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveInFrame(float dt) override {
        if (isActiveAndEnabled()) Move(dt);
    }
    void MoveWalking(float dt);
    void MoveAirborne(float dt, bool gravity, float maxSpeed, bool vertical);
    // Moves by delta with sliding; returns the distance covered. Reports the last hit normal.
    Vector3 SlideMove(Vector3 position, Vector3 delta, int iterations, Vector3* lastNormal = nullptr,
                      bool* landed = nullptr);
    bool Sweep(Vector3 from, Vector3 delta, float& fraction, Vector3& normal, Vector3* point = nullptr,
               Collider** collider = nullptr) const;
    Vector3 Depenetrate(Vector3 position) const;
    // Sweeps down at most maxDrop; true when it lands on something the character can stand on:
    // a walkable surface, or an edge no higher than stepTop.
    bool FindFloor(Vector3 position, float maxDrop, float stepTop, float& drop, Vector3& normal,
                   Collider** floor = nullptr) const;
    // Rides the platform's travel since the last move; then remembers what the floor belongs to.
    void CarryOnPlatform();
    void StandOn(Collider* floor);
    bool Walkable(Vector3 normal) const;
    void UpdateVelocity(float dt, float maxSpeed, float accelerationScale, bool vertical);
    void ApplyPosition(Vector3 position);

    Character* character_ = nullptr;
    CapsuleCollider* capsule_ = nullptr;
    Rigidbody* body_ = nullptr;
    MovementMode mode_ = MovementMode::Walking;
    Vector3 moveDirection_{};
    Vector3 velocity_{};
    Vector3 groundNormal_{0, 1, 0};
    bool grounded_ = false;
    bool jumpRequested_ = false;
    bool paused_ = false;
    bool skipGroundCheck_ = false;
    bool interpolation_ = true;
    bool collisionEnabled_ = true;
    Ref<Rigidbody> platform_;
    Vector3 platformTravel_{};
};

}  // namespace engine
