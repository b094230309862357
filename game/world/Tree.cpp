/*
 * Runs a tree's fall as a chain of delayed calls. Break frees the trunk, pushes it over and
 * schedules three strands: listening for the crash, freezing the trunk once it is slow, and
 * sinking it out of sight. Create records the trunk's place under its parent beforehand, and
 * OnLoadRestored cancels whatever is pending and puts the trunk back there. OnLoadDestroyed sets
 * the felled state directly, with no motion, sound or event.
 */
#include "game/world/Tree.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/monetisation/AdsSystem.h"
#include "game/shell/routines/KVQLibrary.h"

void Tree::SetParts(const Parts& parts) {
    _rigidbody = parts.trunk;
    _treeObjectToUncutLayer = parts.objectToUncutLayer;
    _lods.assign(parts.lods.begin(), parts.lods.end());
    _navObstacle = parts.navObstacle;
    _fallTreeSource = parts.fallTreeSource;
    _fellTreeSource = parts.fellTreeSource;
}

engine::Rigidbody* Tree::Trunk() const { return _rigidbody.Get(); }

void Tree::Create() {
    BreakableObject::Create();
    // Recorded before any blow or fall moves the trunk, so SetParts must have supplied it by now;
    // otherwise OnLoadRestored would return it to zeroed defaults.
    if (engine::Rigidbody* trunk = _rigidbody.Get()) {
        engine::Transform* t = trunk->transform();
        _rigidbodyDefaultParent = t->parent();
        _rigidbodyDefaultPosition = t->localPosition();
        _rigidbodyDefaultRotation = t->localEulerAngles();
    }
}

void Tree::Hit(HitData& hitData) {
    BreakableObject::Hit(hitData);
    if (engine::Rigidbody* trunk = _rigidbody.Get()) {
        engine::Transform* t = trunk->transform();
        // The lift adds up: five blows raise the trunk by 0.1. Only OnLoadRestored takes it back.
        t->SetLocalPosition(t->localPosition() + engine::Vector3(0.0f, HitOffset, 0.0f));
    }
    OnHitTree.Invoke();
}

engine::Vector3 Tree::BreakTorque(engine::Vector3 playerPosition, engine::Vector3 trunkPosition) {
    const engine::Vector3 d =
        engine::Vector3(trunkPosition.x - playerPosition.x, 0.0f, trunkPosition.z - playerPosition.z).normalized();
    // This is up x d, which tips the top along d. With the player at the origin and the trunk at
    // (0, 0, 2), d is (0, 0, 1) and the torque (18000, 0, 0), turning the top towards +z. As d is
    // normalised, distance does not change the push.
    return {d.z * BreakForcePower, 0.0f, -d.x * BreakForcePower};
}

void Tree::Break() {
    // A tree already down ignores further breaks, so the push, the event and the timers are not
    // repeated.
    if (!IsAlive()) return;
    if (engine::Rigidbody* trunk = _rigidbody.Get()) {
        trunk->SetIsKinematic(false);
        trunk->SetUseGravity(true);
        // The trunk leaves the tree's hierarchy and moves on its own; OnLoadRestored hangs it back
        // under the recorded parent.
        trunk->transform()->SetParent(nullptr, true);
        engine::Vector3 player;
        // Without a player the trunk is pushed as if felled from where it stands: it only drops.
        if (!PlayerPosition(player)) player = trunk->transform()->position();
        trunk->AddTorque(BreakTorque(player, trunk->transform()->position()), engine::ForceMode::Force);
    }
    SetRaycastColliderEnabled(false);
    SetNavObstacle(false);
    SetLodsActive(false);
    OnBreakTree.Invoke();
    // The setting is read once: with sound off no crash check is scheduled, and switching it on
    // mid-fall does not bring the crash back.
    if (IsSoundOn()) {
        PlayFor(_fallTreeSource.Get());
        Invoke("CheckFellTree", DelayToCheckFell, [this] { CheckFellTree(); });
    }
    Invoke("DisablePhysic", DelayBeforePhysicDisable, [this] { DisablePhysic(); });
    Invoke("HideTree", DelayBeforeHide, [this] { HideTree(); });
    AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakTree, 1.0f);
    BreakableObject::Break();
}

void Tree::PlayFor(engine::AudioSource* source) {
    // A missing source is skipped, so a tree without sounds still falls.
    if (!source) return;
    source->SetEnabled(true);
    StartRoutine(KVQLibrary::ChangeAudioSource(source, FallSoundTime, false));
}

void Tree::CheckFellTree() {
    engine::Rigidbody* trunk = _rigidbody.Get();
    // Gravity doubles as the sign that the trunk is still falling. DisablePhysic turns it off,
    // which ends this polling even if the turn never reached the limit.
    if (!trunk || !trunk->useGravity()) return;
    // Only the turn about z is measured, as the crash was tuned.
    if (std::abs(trunk->angularVelocity().z) >= FellForceLimit) {
        PlayFor(_fellTreeSource.Get());
        return;
    }
    // Looks again every 0.15 s; the crash sounds once, because the branch above returns without
    // rescheduling.
    Invoke("CheckFellTree", DelayBetweenFellCheck, [this] { CheckFellTree(); });
}

void Tree::DisablePhysic() {
    engine::Rigidbody* trunk = _rigidbody.Get();
    if (!trunk) return;
    // The squared speed saves a root: 1.2 gives 1.44 and waits another second, 0.9 gives 0.81 and
    // freezes. Freezing earlier would leave the trunk hanging mid-fall.
    if (trunk->velocity().sqrMagnitude() > 1.0f) {
        Invoke("DisablePhysic", 1.0f, [this] { DisablePhysic(); });
        return;
    }
    trunk->SetIsKinematic(true);
    trunk->SetUseGravity(false);
    Invoke("ChangeLayerToUnbreakable", DelayBeforeLayerChange, [this] { ChangeLayerToUnbreakable(); });
}

void Tree::ChangeLayerToUnbreakable() {
    if (engine::GameObject* go = _treeObjectToUncutLayer.Get()) go->SetLayer(engine::Layers::NameToLayer("Interactable"));
}

void Tree::HideTree() {
    engine::Rigidbody* trunk = _rigidbody.Get();
    if (!trunk) return;
    // Without its colliders the trunk blocks nothing while it sinks.
    SetTrunkCollidersEnabled(false);
    // An earlier sink or switch-off is stopped first, so that two routines never move the same
    // trunk.
    StopRoutine(_sinkRoutine);
    StopRoutine(_deactivateRoutine);
    engine::Transform* t = trunk->transform();
    _sinkRoutine = StartRoutine(KVQLibrary::LocalLinearMovement(t, t->localPosition() + HideDistance, HideTime));
    // A tenth longer than the sink, so the movement ends before its object is switched off: 10 s
    // of sinking would give 11.
    _deactivateRoutine = StartRoutine(KVQLibrary::Deactivate(trunk->gameObject(), HideTime * 1.1f));
}

void Tree::OnLoadRestored() {
    BreakableObject::OnLoadRestored();
    // Everything a fall left pending goes first; a late HideTree or DisablePhysic would otherwise
    // act on the standing tree.
    StopAllRoutines();
    CancelInvoke("CheckFellTree");
    CancelInvoke("DisablePhysic");
    CancelInvoke("ChangeLayerToUnbreakable");
    CancelInvoke("HideTree");
    SetNavObstacle(true);
    SetRaycastColliderEnabled(true);
    SetFocusColliderEnabled(true);
    if (engine::GameObject* go = _treeObjectToUncutLayer.Get()) go->SetLayer(engine::Layers::NameToLayer("Default"));
    SetLodsActive(true);
    engine::Rigidbody* trunk = _rigidbody.Get();
    if (!trunk) return;
    trunk->gameObject()->SetActive(true);
    trunk->SetUseGravity(false);
    // Leftover motion is cleared while the body is still dynamic, before it is made kinematic
    // below.
    if (!trunk->isKinematic()) {
        trunk->SetVelocity({});
        trunk->SetAngularVelocity({});
    }
    trunk->SetIsKinematic(true);
    SetTrunkCollidersEnabled(true);
    engine::Transform* t = trunk->transform();
    // The parent comes before the pose, since the recorded position and angles are relative to it.
    t->SetParent(_rigidbodyDefaultParent.Get(), false);
    t->SetLocalPosition(_rigidbodyDefaultPosition);
    t->SetLocalEulerAngles(_rigidbodyDefaultRotation);
}

void Tree::OnLoadDestroyed() {
    if (engine::Rigidbody* trunk = _rigidbody.Get()) {
        trunk->SetIsKinematic(true);
        trunk->SetUseGravity(false);
        trunk->gameObject()->SetActive(false);
    }
    SetRaycastColliderEnabled(false);
    SetFocusColliderEnabled(false);
    SetNavObstacle(false);
    SetLodsActive(false);
}

void Tree::SetLodsActive(bool active) {
    for (const auto& lod : _lods)
        if (engine::GameObject* go = lod.Get()) go->SetActive(active);
}

void Tree::SetNavObstacle(bool on) {
    if (engine::NavMeshObstacle* obstacle = _navObstacle.Get()) obstacle->SetEnabled(on);
}

void Tree::SetTrunkCollidersEnabled(bool on) {
    engine::Rigidbody* trunk = _rigidbody.Get();
    if (!trunk) return;
    for (engine::Collider* c : trunk->gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(on);
}
