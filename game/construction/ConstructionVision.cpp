/*
 * Casts rays from its own transform along the view and turns the hits into data that other classes
 * read. Update runs the build aim, the destroy aim or both, as two flags say; the Enable and
 * Disable methods only move those flags and, on leaving destroy mode, drop the outlined piece. The
 * build aim rewrites its result each frame, while the destroy aim remembers the last piece so that
 * its outline callbacks come in pairs.
 */
#include "game/construction/ConstructionVision.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionZoneTrigger.h"
#include "game/inventory/Container.h"
#include "game/world/Bed.h"
#include "game/world/Bonfire.h"

namespace {

// Lowers only y, so a point that is too high moves straight down and leaves the ray: with top 3,
// (2, 5, 4) becomes (2, 3, 4), while (2, 1, 4) stays as it is.
engine::Vector3 HeldDown(engine::Vector3 point, float top) {
    if (point.y > top) point.y = top;
    return point;
}

}  // namespace

void ConstructionVision::SetSettings(const Settings& settings) {
    _player = settings.player;
    _maxVisionHeight = settings.maxVisionHeight;
    _visionLayer = settings.visionLayer;
    _layerLenght = settings.layerLength;
    _destroyLayer = settings.destroyLayer;
    _interactableLayer = settings.interactableLayer;
}

Bonfire* ConstructionVision::GetBonfire() const { return _destroyableBonfire.Get(); }
Bed* ConstructionVision::Shelter() const { return _destroyableShelter.Get(); }
Container* ConstructionVision::GetContainer() const { return _destroyableContainer.Get(); }
ConstructionObject* ConstructionVision::OutlinedPiece() const { return _lastDestroyObject.Get(); }

void ConstructionVision::EnableDestroyVision() {
    // The two modes exclude each other here. EnableVision does not clear the destroy flag, so
    // calling it afterwards makes both aims run.
    _isActive = false;
    _isDestroyModeActive = true;
}

void ConstructionVision::DisableDestroyVision() {
    // Leaving destroy mode always starts the build aim. DisableDestructionVision stops the destroy
    // aim without doing so and without touching the outline.
    _isActive = true;
    _isDestroyModeActive = false;
    // The piece must hear this before the reference is dropped, or nothing would be left to tell
    // it to remove its outline.
    if (ConstructionObject* piece = _lastDestroyObject.Get()) piece->OnStopLookToDestroy();
    _lastDestroyObject = nullptr;
    _destroyData = {};
}

void ConstructionVision::Update() {
    if (_isActive) UpdateBuildAim();
    if (_isDestroyModeActive) UpdateDestroyAim();
}

void ConstructionVision::UpdateBuildAim() {
    const engine::Transform* eye = transform();
    const engine::Vector3 origin = eye->position();
    const engine::Vector3 forward = eye->forward();
    const engine::Transform* player = _player.Get();
    // The ceiling follows the player's feet or, without a player, the eye: a player at y 2 with a
    // maximum height of 1 gives 3.
    const float top = (player ? player->position().y : origin.y) + _maxVisionHeight;
    const float length = static_cast<float>(_layerLenght);
    // Zones are triggers; other triggers (warm zones, temperature volumes) are looked through.
    static thread_local std::vector<engine::RaycastHit> hits;
    // Triggers have to be included, since zones are triggers. All hits are gathered because the
    // first may be a trigger that has to be looked through.
    engine::Physics::RaycastAll(origin, forward, hits, length, _visionLayer, engine::QueryTriggerInteraction::Collide);
    const engine::RaycastHit* found = nullptr;
    ConstructionZoneTrigger* zone = nullptr;
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!go) continue;
        if (hit.collider->isTrigger()) {
            // Left null by every trigger that is skipped, so a solid hit further down the list is
            // never taken for a zone.
            zone = go->GetComponent<ConstructionZoneTrigger>();
            if (!zone) continue;
        }
        // The first acceptable hit in list order wins, so the order in which the hits are
        // delivered decides the result. The pointer refers into the shared list and holds only
        // until the next cast refills it.
        found = &hit;
        break;
    }
    ConstructionVisionData& data = _constructionData;
    if (!found) {
        data.HasTrigger = false;
        data.Trigger = nullptr;
        // With nothing hit, the piece floats at the end of the ray: from (0, 1, 0) looking along
        // +z with length 8 this is (0, 1, 8), lowered if the ceiling is under 1.
        data.HitPoint = HeldDown(origin + forward * length, top);
        data.HitAngle = {};
        return;
    }
    // A zone without an installation point is treated as plain ground at the spot the ray met.
    const engine::Transform* point = zone ? zone->Point() : nullptr;
    if (zone && point) {
        data.HasTrigger = true;
        data.Trigger = zone;
        // The snap pose is taken as it is, with no ceiling, so that the piece fits its neighbour
        // exactly.
        data.HitPoint = point->position();
        data.HitAngle = point->eulerAngles();
    } else {
        data.HasTrigger = false;
        data.Trigger = nullptr;
        data.HitPoint = HeldDown(found->point, top);
        data.HitAngle = {};
    }
    // Written for zones too, so during a snap it still tells where the ray landed, not where the
    // piece will stand.
    data.HitPosition = HeldDown(found->point, top);
}

void ConstructionVision::UpdateDestroyAim() {
    const engine::Transform* eye = transform();
    const engine::Vector3 origin = eye->position();
    const engine::Vector3 forward = eye->forward();
    const float length = static_cast<float>(_layerLenght);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, forward, hit, length, _destroyLayer, engine::QueryTriggerInteraction::Ignore)) {
        engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
        // The collider may sit on a child object, so the piece is looked for up the parents.
        ConstructionObject* piece = go ? go->GetComponentInParent<ConstructionObject>() : nullptr;
        ConstructionObject* last = _lastDestroyObject.Get();
        if (piece) {
            // Acts only on a change, so the start call comes once per look and not every frame.
            // The old piece is released before the new one is outlined.
            if (piece != last) {
                if (last) last->OnStopLookToDestroy();
                _lastDestroyObject = piece;
                piece->OnStartLookToDestroy();
            }
            _destroyData = {piece, true};
        } else {
            if (last) last->OnStopLookToDestroy();
            _lastDestroyObject = nullptr;
            _destroyData = {};
        }
    }
    // The sky keeps what was last outlined.
    if (!engine::Physics::Raycast(origin, forward, hit, length, _interactableLayer,
                                  engine::QueryTriggerInteraction::Ignore)) {
        // Only the flags are cleared; the three references keep their last objects, so a getter
        // has to be read together with its flag.
        _hasBonfire = _hasShelter = _hasContainer = false;
        return;
    }
    engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    Interactable* interactable = go ? go->GetComponentInParent<Interactable>() : nullptr;
    // A hit on something that is not interactable leaves the flags from the frame before.
    if (!interactable) return;
    // Cleared before the choice, so at most one flag is set afterwards and other kinds of
    // interactable set none.
    _hasBonfire = _hasShelter = _hasContainer = false;
    switch (interactable->Type()) {
        case InteractableTypes::Container:
            _hasContainer = true;
            // The flag follows Type(), while the cast gives null if the object is of another
            // class, so test the pointer as well.
            _destroyableContainer = dynamic_cast<Container*>(interactable);
            break;
        case InteractableTypes::Bed:
            _hasShelter = true;
            _destroyableShelter = dynamic_cast<Bed*>(interactable);
            break;
        case InteractableTypes::Bonfire:
            _hasBonfire = true;
            _destroyableBonfire = dynamic_cast<Bonfire*>(interactable);
            break;
        default: break;
    }
}
