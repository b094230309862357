/*
 * Runs a rock through its whole, broken and restored states. Create records where the pieces sit,
 * Break swaps the model for those pieces and throws them, and two timers later freeze them
 * (DisablePhysic) and sink them (HideRock). OnLoadRestored undoes all of this from the recorded
 * poses, while OnLoadDestroyed goes straight to the end state without any motion.
 */
#include "game/world/Rock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Tween.h"
#include "game/monetisation/AdsSystem.h"
#include "game/shell/routines/KVQLibrary.h"

// The pieces must come in the order of the container's children: Create stores poses by child
// index and OnLoadRestored reads them by piece index.
void Rock::SetParts(const Parts& parts) {
    _rockModel = parts.rockModel;
    _navObstacle = parts.navObstacle;
    _cellsContainer = parts.cellsContainer;
    _cellsRigidbodies.assign(parts.pieces.begin(), parts.pieces.end());
}

// Records local poses, so it has to run while the pieces still sit in their unbroken places.
// Clearing first keeps a repeated call from appending a second set and shifting the indices.
// Without a container no poses are kept, and a restore leaves the pieces where they lie.
void Rock::Create() {
    BreakableObject::Create();
    _cellsDefaultPositions.clear();
    _cellsDefaultRotations.clear();
    engine::GameObject* container = _cellsContainer.Get();
    if (!container) return;
    engine::Transform* t = container->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        _cellsDefaultPositions.push_back(t->GetChild(i)->localPosition());
        _cellsDefaultRotations.push_back(t->GetChild(i)->localEulerAngles());
    }
}

void Rock::Hit(HitData& hitData) {
    BreakableObject::Hit(hitData);
    // Ends the punch of an earlier blow, so that quick hits do not leave two tweens driving the
    // same scale.
    engine::Tween::Kill(transform());
    engine::Tween::PunchScale(transform(), HitPunch, HitPunchTime, 10, 1.0f);
    OnHitRock.Invoke();
}

engine::Vector3 Rock::PieceVelocity(engine::Vector3 piece, engine::Vector3 lastHit) {
    const engine::Vector3 v = piece - lastHit;
    // The speed grows with the square of the distance: a piece 2 units away leaves at 4 x 0.3 =
    // 1.2, one at 0.5 units at 0.25 x 0.3 = 0.075. A piece exactly at the hit point gets no speed.
    return v.normalized() * v.sqrMagnitude() * BreakForcePower;
}

void Rock::Break() {
    if (!IsAlive()) return;
    if (engine::GameObject* model = _rockModel.Get()) model->SetActive(false);
    if (engine::GameObject* container = _cellsContainer.Get()) container->SetActive(true);
    for (const auto& ref : _cellsRigidbodies) {
        engine::Rigidbody* piece = ref.Get();
        if (!piece) continue;
        // Kinematic goes off first, because a kinematic body is not driven by the velocity set
        // below.
        piece->SetIsKinematic(false);
        piece->SetUseGravity(true);
        const engine::Vector3 velocity = PieceVelocity(piece->transform()->position(), _lastForcePos);
        piece->SetVelocity(velocity);
        piece->SetAngularVelocity(velocity);
    }
    SetNavObstacle(false);
    // OnLoadRestored cancels both timers by these names, so the strings must stay the same in both
    // places.
    Invoke("DisablePhysic", DelayBeforePhysicDisable, [this] { DisablePhysic(); });
    Invoke("HideRock", DelayBeforeHide, [this] { HideRock(); });
    AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakRock, 1.0f);
    BreakableObject::Break();
}

// Takes the pieces out of the simulation, so HideRock can move their transforms without gravity or
// collisions interfering.
void Rock::DisablePhysic() {
    for (const auto& ref : _cellsRigidbodies) {
        engine::Rigidbody* piece = ref.Get();
        if (!piece) continue;
        piece->SetIsKinematic(true);
        piece->SetUseGravity(false);
        if (auto* collider = piece->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    }
}

void Rock::HideRock() {
    for (const auto& ref : _cellsRigidbodies) {
        engine::Rigidbody* piece = ref.Get();
        if (!piece) continue;
        engine::Transform* t = piece->transform();
        // Each piece sinks from where it came to rest, not from its default place.
        StartRoutine(KVQLibrary::LinearMovementWithDelay(t, t->position() + HideDistance, HideTime, 0.0f));
    }
    // The extra tenth of HideTime lets the movement finish before the container disappears.
    if (engine::GameObject* container = _cellsContainer.Get())
        StartRoutine(KVQLibrary::Deactivate(container, HideTime * 1.1f));
}

void Rock::OnLoadRestored() {
    BreakableObject::OnLoadRestored();
    // A restore can only come long after the sinking ended; nothing of the break may still move
    // the pieces once they are back in place.
    StopAllRoutines();
    CancelInvoke("DisablePhysic");
    CancelInvoke("HideRock");
    SetFocusColliderEnabled(true);
    if (engine::GameObject* model = _rockModel.Get()) model->SetActive(true);
    if (engine::GameObject* container = _cellsContainer.Get()) container->SetActive(false);
    SetRaycastColliderEnabled(true);
    SetNavObstacle(true);
    for (size_t i = 0; i < _cellsRigidbodies.size(); ++i) {
        engine::Rigidbody* piece = _cellsRigidbodies[i].Get();
        if (!piece) continue;
        piece->SetUseGravity(false);
        // Speeds are cleared while the body is still dynamic; pieces already frozen by
        // DisablePhysic skip this.
        if (!piece->isKinematic()) {
            piece->SetVelocity({});
            piece->SetAngularVelocity({});
        }
        piece->SetIsKinematic(true);
        // A piece without a recorded pose, as when the container has fewer children than there are
        // pieces, stays where it is.
        if (i < _cellsDefaultPositions.size()) {
            piece->transform()->SetLocalPosition(_cellsDefaultPositions[i]);
            piece->transform()->SetLocalEulerAngles(_cellsDefaultRotations[i]);
        }
        // Undoes the disabling done in DisablePhysic; without it the next break would throw pieces
        // that collide with nothing.
        if (auto* collider = piece->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    }
}

void Rock::OnLoadDestroyed() {
    if (engine::GameObject* model = _rockModel.Get()) model->SetActive(false);
    if (engine::GameObject* container = _cellsContainer.Get()) container->SetActive(false);
    SetFocusColliderEnabled(false);
    SetRaycastColliderEnabled(false);
    SetNavObstacle(false);
}

void Rock::SetNavObstacle(bool on) {
    if (engine::NavMeshObstacle* obstacle = _navObstacle.Get()) obstacle->SetEnabled(on);
}
