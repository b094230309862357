/*
 * Moves a capsule character by sweeps instead of by forces. Move takes a frame's time, carries the
 * character along with the platform it stands on, pushes it out of overlaps, then cuts the time
 * into pieces and runs the walking or airborne step for the current mode. Each step first shapes
 * velocity_, then lets SlideMove follow it along obstacles and writes the transform. The steps
 * share mode_, velocity_, grounded_ and the platform record, and they switch between Walking and
 * Falling through SetMovementMode so that the Character hears of it.
 */
#include "engine/character/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Gap kept between the capsule and what it touches, so the next sweep does not start inside.
constexpr float kSkin = 0.01f;
// Longest piece a move is cut into: keeps gravity and sliding even over a long frame.
constexpr float kMaxSubStep = 1.0f / 30.0f;

}  // namespace

const char* MovementModeName(MovementMode mode) {
    switch (mode) {
        case MovementMode::None: return "None";
        case MovementMode::Walking: return "Walking";
        case MovementMode::Falling: return "Falling";
        case MovementMode::Flying: return "Flying";
        case MovementMode::Swimming: return "Swimming";
        case MovementMode::Custom: return "Custom";
    }
    // Reached only by a value outside the enum.
    return "None";
}

void CharacterMovement::Awake() {
    character_ = GetComponent<Character>();
    capsule_ = GetComponent<CapsuleCollider>();
    if (!capsule_) {
        capsule_ = gameObject()->AddComponent<CapsuleCollider>();
        capsule_->SetRadius(0.35f);
        capsule_->SetHeight(1.8f);
        // Half the height up, so the object's position is at the feet; the floor search and the
        // step limits count from there.
        capsule_->SetCenter({0, 0.9f, 0});
    }
    body_ = GetComponent<Rigidbody>();
    if (!body_) body_ = gameObject()->AddComponent<Rigidbody>();
    // The steps below write the transform themselves. A dynamic body would be moved by the
    // simulation too, and gravity would come on top of what MoveAirborne adds.
    body_->SetIsKinematic(true);
    body_->SetUseGravity(false);
    body_->SetInterpolation(interpolation_ ? RigidbodyInterpolation::Interpolate : RigidbodyInterpolation::None);
}

void CharacterMovement::OnEnable() { PhysicsWorld::Of(gameObject()->world()).AddFrameMover(this); }

void CharacterMovement::OnDisable() {
    if (auto* w = PhysicsWorld::Find(gameObject()->world())) w->RemoveFrameMover(this);
}

// Setting the current mode again is no change and calls nothing. The callback comes last, so the
// Character sees the new mode with grounded_ and velocity_ already adjusted, and may switch the
// mode again from inside it.
void CharacterMovement::SetMovementMode(MovementMode mode) {
    if (mode == mode_) return;
    const MovementMode previous = mode_;
    mode_ = mode;
    if (mode != MovementMode::Walking) grounded_ = false;
    if (mode == MovementMode::None) velocity_ = Vector3::zero();
    if (!character_) character_ = GetComponent<Character>();
    if (character_) character_->OnMovementModeChanged(previous);
}

void CharacterMovement::SetMovementDirection(Vector3 direction) {
    if (!Finite(direction)) {
        Log::Warning("[CharacterMovement] refused a movement direction that is not finite on " + name());
        return;
    }
    // Kept until the next call and not shortened here; UpdateVelocity limits it to length 1.
    moveDirection_ = direction;
}

void CharacterMovement::SetVelocity(Vector3 v) {
    if (!Finite(v)) {
        Log::Warning("[CharacterMovement] refused a velocity that is not finite on " + name());
        return;
    }
    velocity_ = v;
}

void CharacterMovement::SetPaused(bool paused, bool clearState) {
    paused_ = paused;
    if (clearState) ClearState();
}

void CharacterMovement::ClearState() {
    velocity_ = Vector3::zero();
    moveDirection_ = Vector3::zero();
    jumpRequested_ = false;
}

void CharacterMovement::SetPosition(Vector3 position, bool reground) {
    if (!Finite(position)) {
        Log::Warning("[CharacterMovement] refused a position that is not finite on " + name());
        return;
    }
    transform()->SetPosition(position);
    // Holds for one walking step, which then moves without searching for a floor, so a character
    // placed a little above the ground is neither snapped down nor set falling in that step. The
    // velocity is kept.
    skipGroundCheck_ = !reground;
}

bool CharacterMovement::TurnTowards(Vector3 direction, float maxDegrees) {
    Vector3 flat = Flat(direction);
    // Without a horizontal direction there is nothing to turn to, so it counts as done and a
    // caller waiting for true does not hang. Otherwise a 90 degree turn at 30 per call answers
    // false, false, true.
    if (!Finite(flat) || flat.sqrMagnitude() < 1e-10f) return true;
    Quaternion target = Quaternion::LookRotation(flat.normalized());
    Quaternion now = transform()->rotation();
    Quaternion next = Quaternion::RotateTowards(now, target, std::max(0.0f, maxDegrees));
    transform()->SetRotation(next);
    return Quaternion::Angle(next, target) < 0.01f;
}

void CharacterMovement::SetInterpolation(bool on) {
    interpolation_ = on;
    // Before Awake there is no body; the stored flag is applied there.
    if (body_) body_->SetInterpolation(on ? RigidbodyInterpolation::Interpolate : RigidbodyInterpolation::None);
}

void CharacterMovement::SetCollisionEnabled(bool on) {
    collisionEnabled_ = on;
    if (capsule_) capsule_->SetEnabled(on);
    // Also makes CarryOnPlatform let go of the platform once collision is back, instead of adding
    // all its travel since then in one jump.
    if (!on) grounded_ = false;
}

void CharacterMovement::SetCapsuleSize(float radius, float height) {
    if (!capsule_) return;
    radius = std::max(0.01f, radius);
    // A capsule is at least as tall as its two end spheres: radius 0.5 with height 0.6 becomes
    // height 1, a plain sphere.
    height = std::max(2 * radius, height);
    capsule_->SetRadius(radius);
    capsule_->SetHeight(height);
    capsule_->SetCenter({0, height * 0.5f, 0});
}

bool CharacterMovement::Walkable(Vector3 normal) const {
    // The y of a unit normal is the cosine of the slope, so a limit of 45 degrees asks for about
    // 0.707. The small tolerance lets a slope exactly at the limit pass despite rounding.
    return normal.y >= std::cos(walkableSlope * Mathf::Deg2Rad) - 1e-4f;
}

// The capsule's sphere centres at a feet position.
static void Ends(const CapsuleCollider* c, Vector3 feet, Vector3& p1, Vector3& p2, float& r) {
    r = c ? c->radius() : 0.35f;
    float h = c ? std::max(c->height(), 2 * r) : 1.8f;
    Vector3 center = feet + (c ? c->center() : Vector3{0, h * 0.5f, 0});
    // With radius 0.35, height 1.8 and the centre at 0.9, the sphere centres lie 0.35 and 1.45
    // above the feet.
    p1 = center - Vector3{0, h * 0.5f - r, 0};
    p2 = center + Vector3{0, h * 0.5f - r, 0};
}

// False means a free path, but also no length to sweep or no physics world; the outputs are then
// left untouched. `fraction` is the share of delta covered before the hit.
bool CharacterMovement::Sweep(Vector3 from, Vector3 delta, float& fraction, Vector3& normal, Vector3* point,
                              Collider** collider) const {
    const float len = delta.magnitude();
    if (len < 1e-7f) return false;
    auto* world = PhysicsWorld::Find(gameObject()->world());
    if (!world) return false;
    Vector3 p1, p2;
    float r;
    Ends(capsule_, from, p1, p2, r);
    RaycastHit hit;
    if (!world->CapsuleCast(p1, p2, r, delta / len, hit, len, collisionMask, QueryTriggerInteraction::Ignore,
                            capsule_))
        return false;
    fraction = std::clamp(hit.distance / len, 0.0f, 1.0f);
    normal = hit.normal;
    if (point) *point = hit.point;
    if (collider) *collider = hit.collider;
    return true;
}

Vector3 CharacterMovement::Depenetrate(Vector3 position) const {
    auto* world = PhysicsWorld::Find(gameObject()->world());
    if (!world) return position;
    // Leaving one collider can press the capsule into another, so it tries up to four times and
    // then keeps the best it has.
    for (int i = 0; i < 4; ++i) {
        Vector3 p1, p2;
        float r;
        Ends(capsule_, position, p1, p2, r);
        Vector3 push = world->CapsulePushOut(p1, p2, r, collisionMask, capsule_);
        if (push.sqrMagnitude() < 1e-10f) break;
        position += push + push.normalized() * (kSkin * 0.5f);
    }
    return position;
}

// Looks for ground at most maxDrop below the feet. `drop` and `normal` may be written even when
// the answer is false, so use them only after true.
bool CharacterMovement::FindFloor(Vector3 position, float maxDrop, float stepTop, float& drop, Vector3& normal,
                                  Collider** floor) const {
    float f;
    Vector3 point;
    if (!Sweep(position, {0, -(maxDrop + kSkin), 0}, f, normal, &point, floor)) return false;
    // The sweep is longer by the skin and the drop shorter by it, so the capsule ends just above
    // the floor: with maxDrop 0.3 and a hit halfway, 0.155 - 0.01 = 0.145.
    drop = std::max(0.0f, f * (maxDrop + kSkin) - kSkin);
    if (Walkable(normal)) return true;
    // Resting on an edge gives a slanted normal. It holds the character when it is no higher
    // than a step and the surface beyond it is walkable; a steep face is no edge.
    if (!(normal.y > 0.05f) || point.y > stepTop + kSkin) return false;
    Vector3 away = Flat(normal);
    if (away.sqrMagnitude() < 1e-8f) return false;
    auto* world = PhysicsWorld::Find(gameObject()->world());
    RaycastHit hit;
    // The normal leans from the edge towards the capsule, so going 2 cm against it lands over the
    // surface beyond. The ray starts 5 cm above the contact and reaches 5 cm below it.
    const Vector3 probe = point - away.normalized() * 0.02f + Vector3{0, 0.05f, 0};
    return world &&
           world->Raycast(probe, Vector3::down(), hit, 0.1f, collisionMask, QueryTriggerInteraction::Ignore) &&
           hit.collider != capsule_ && Walkable(hit.normal);
}

Vector3 CharacterMovement::SlideMove(Vector3 position, Vector3 delta, int iterations, Vector3* lastNormal,
                                     bool* landed) {
    const bool walking = mode_ == MovementMode::Walking;
    for (int i = 0; i < iterations && delta.sqrMagnitude() > 1e-12f; ++i) {
        float f;
        Vector3 n;
        if (!Sweep(position, delta, f, n)) {
            position += delta;
            break;
        }
        const float len = delta.magnitude();
        const Vector3 dir = delta / len;
        // Stops a skin short of the hit and moves slightly off the surface, so the next sweep
        // along it does not start in contact. The max keeps a hit closer than the skin from moving
        // the character backwards.
        position += dir * std::max(0.0f, f * len - kSkin) + n * (kSkin * 0.25f);
        if (lastNormal) *lastNormal = n;
        // Only while not rising: otherwise ground brushed at the start of a jump would end it. The
        // rest of the move is dropped.
        if (landed && Walkable(n) && velocity_.y <= 0.0f) {
            *landed = true;
            return position;
        }
        // On foot a steep face blocks like a wall: it is not climbed by sliding up it.
        Vector3 plane = n;
        if (walking && !Walkable(n)) {
            Vector3 flat = Flat(n);
            // A ceiling's normal has no horizontal part and is used as it is.
            plane = flat.sqrMagnitude() > 1e-8f ? flat.normalized() : n;
        }
        Vector3 rest = delta * (1.0f - f);
        // Removes the part of the remaining move that points into the surface. A move of (1, 0, 1)
        // stopped halfway by a wall with normal (-1, 0, 0) leaves (0.5, 0, 0.5), which becomes (0,
        // 0, 0.5).
        rest -= plane * Vector3::Dot(rest, plane);
        const float into = Vector3::Dot(velocity_, plane);
        // Speed into the surface goes as well, so a jump that meets a ceiling starts to fall at
        // once instead of hanging there until gravity has used it up.
        if (into < 0) velocity_ -= plane * into;
        delta = rest;
    }
    return position;
}

void CharacterMovement::UpdateVelocity(float dt, float maxSpeed, float accelerationScale, bool vertical) {
    Vector3 wish = Vector3::ClampMagnitude(moveDirection_, 1.0f);
    if (!vertical) wish.y = 0;
    Vector3 current = vertical ? velocity_ : Flat(velocity_);
    const bool idle = wish.sqrMagnitude() < 1e-8f;
    // A scale of 1 or more brakes even without input, as walking, flying and swimming do.
    if (idle && accelerationScale < 1.0f) return;  // no braking in the air
    const float rate = (idle ? brakingDeceleration : maxAcceleration) * accelerationScale;
    // A direction of length 0.5 aims at half of maxSpeed. The change is capped by the rate: 20
    // over 0.03 s alters the velocity by at most 0.6.
    current = Vector3::MoveTowards(current, wish * maxSpeed, rate * dt);
    if (vertical) {
        velocity_ = current;
    } else {
        velocity_.x = current.x;
        velocity_.z = current.z;
    }
}

void CharacterMovement::ApplyPosition(Vector3 position) {
    if (Finite(position)) transform()->SetPosition(position);
}

void CharacterMovement::StandOn(Collider* floor) {
    Rigidbody* body = floor ? floor->attachedRigidbody() : nullptr;
    if (body && !body->isKinematic()) body = nullptr;
    // Still on the same body: the travel already accounted for must stand.
    if (body == platform_.Get()) return;
    platform_ = body;
    // The body's travel is a running total, so the count starts at stepping on: boarding at 12 and
    // reading 12.1 a frame later carries the character by 0.1, not by 12.1.
    platformTravel_ = body ? body->kinematicTravel() : Vector3::zero();
}

void CharacterMovement::CarryOnPlatform() {
    Rigidbody* body = platform_.Get();
    if (!body) return;
    if (!grounded_ || mode_ != MovementMode::Walking || !body->isKinematic() || !body->isActiveAndEnabled()) {
        platform_ = nullptr;
        return;
    }
    const Vector3 travel = body->kinematicTravel();
    const Vector3 carried = travel - platformTravel_;
    platformTravel_ = travel;
    if (carried.sqrMagnitude() > 0.0f) ApplyPosition(transform()->position() + carried);
}

void CharacterMovement::MoveWalking(float dt) {
    UpdateVelocity(dt, maxWalkSpeed, 1.0f, false);
    // Height on foot comes from the floor search, not from the velocity.
    velocity_.y = 0;
    if (jumpRequested_) {
        jumpRequested_ = false;
        velocity_.y = jumpImpulse;
        SetMovementMode(MovementMode::Falling);
        // The jump moves in this same piece, with gravity and air control already applied.
        MoveAirborne(dt, true, maxWalkSpeed, false);
        return;
    }
    const Vector3 start = transform()->position();
    const Vector3 delta = Flat(velocity_) * dt;
    if (skipGroundCheck_) {
        skipGroundCheck_ = false;
        ApplyPosition(SlideMove(start, delta, 4));
        return;
    }

    // Up by the step height (less under a low ceiling), across, then down onto the floor.
    float up = stepHeight, f;
    Vector3 n;
    // With a step height of 0.4 and a ceiling met halfway, the rise is 0.2 - 0.01 = 0.19.
    if (Sweep(start, {0, stepHeight, 0}, f, n)) up = std::max(0.0f, f * stepHeight - kSkin);
    Vector3 across = SlideMove(start + Vector3{0, up, 0}, delta, 4);
    float drop;
    Collider* floor = nullptr;
    // The search takes back the rise and goes one step height further, so stairs going down are
    // followed instead of starting a fall. After a rise of 0.3, a kerb 0.2 high is found about 0.1
    // below.
    if (FindFloor(across, up + stepHeight, start.y + stepHeight, drop, n, &floor)) {
        ApplyPosition(across - Vector3{0, drop, 0});
        grounded_ = true;
        groundNormal_ = n;
        StandOn(floor);
        return;
    }
    // The raised move ended over a steep face or a drop: move at the old height instead.
    Vector3 level = SlideMove(start, delta, 4);
    if (FindFloor(level, stepHeight, start.y + stepHeight, drop, n, &floor)) {
        ApplyPosition(level - Vector3{0, drop, 0});
        grounded_ = true;
        groundNormal_ = n;
        StandOn(floor);
        return;
    }
    // No floor within a step height: the level move stands and the fall begins with the horizontal
    // velocity kept.
    ApplyPosition(level);
    grounded_ = false;
    StandOn(nullptr);
    SetMovementMode(MovementMode::Falling);
}

void CharacterMovement::MoveAirborne(float dt, bool gravity, float maxSpeed, bool vertical) {
    UpdateVelocity(dt, maxSpeed, gravity ? airControl : 1.0f, vertical);
    // Gravity goes into the velocity before the move, so this piece already falls with the new
    // speed.
    if (gravity) velocity_ += Physics::gravity() * (gravityScale * dt);
    const Vector3 start = transform()->position();
    bool landed = false;
    // Without gravity no landing is reported, so flying or swimming against the ground does not
    // switch to Walking.
    Vector3 end = SlideMove(start, velocity_ * dt, 4, nullptr, gravity ? &landed : nullptr);
    ApplyPosition(end);
    if (landed) {
        velocity_.y = 0;
        // The platform is not recorded here; the next walking step does that when it finds the
        // floor.
        grounded_ = true;
        SetMovementMode(MovementMode::Walking);
    }
}

void CharacterMovement::Move(float dt) {
    // Written as a negation so that a NaN time is turned away too.
    if (paused_ || !(dt > 0.0f) || mode_ == MovementMode::None || mode_ == MovementMode::Custom) return;
    if (!collisionEnabled_) {
        if (mode_ == MovementMode::Walking) {
            UpdateVelocity(dt, maxWalkSpeed, 1.0f, false);
            velocity_.y = 0;
        } else if (mode_ == MovementMode::Falling) {
            UpdateVelocity(dt, maxWalkSpeed, airControl, false);
            velocity_ += Physics::gravity() * (gravityScale * dt);
        } else {
            UpdateVelocity(dt, mode_ == MovementMode::Flying ? maxFlySpeed : maxSwimSpeed, 1.0f, true);
        }
        // No sweeps and no floor here: Walking keeps its height, and Falling goes on until the
        // mode is changed.
        ApplyPosition(transform()->position() + velocity_ * dt);
        return;
    }
    CarryOnPlatform();
    // The platform's carry is not swept and may end inside a wall, so the push-out has to follow
    // it and come before the first sweep.
    ApplyPosition(Depenetrate(transform()->position()));
    int pieces = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubStep)));
    // A frame of 0.05 s gives two pieces of 0.025. The cap bounds the sweeps in a very long frame,
    // whose pieces then exceed kMaxSubStep: 1 s gives eight of 0.125.
    pieces = std::min(pieces, 8);
    const float piece = dt / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        // Read anew for each piece, since the one before may have landed, jumped or walked off an
        // edge.
        switch (mode_) {
            case MovementMode::Walking: MoveWalking(piece); break;
            case MovementMode::Falling: MoveAirborne(piece, true, maxWalkSpeed, false); break;
            case MovementMode::Flying: MoveAirborne(piece, false, maxFlySpeed, true); break;
            case MovementMode::Swimming: MoveAirborne(piece, false, maxSwimSpeed, true); break;
            case MovementMode::None:
            case MovementMode::Custom: return;
        }
    }
}

}  // namespace engine
