/*
 * Switches a zone's trigger collider to match its free or busy status, and passes over a zone that
 * has no collider.
 */
#include "game/construction/ConstructionZoneTrigger.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void ConstructionZoneTrigger::SetParts(engine::Collider* collider, ConstructionZoneTypes type,
                                       engine::Transform* installationPoint) {
    _collider = collider;
    _type = type;
    _installationPoint = installationPoint;
}

engine::Transform* ConstructionZoneTrigger::Point() const { return _installationPoint.Get(); }
engine::Collider* ConstructionZoneTrigger::ZoneCollider() const { return _collider.Get(); }

void ConstructionZoneTrigger::Enable() {
    // A busy zone ignores the call without any report, so after OnFree another Enable is needed to
    // bring the volume back.
    if (!IsFree()) return;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void ConstructionZoneTrigger::Disable() {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void ConstructionZoneTrigger::OnBusy() {
    // Works in either status, so marking a busy zone again changes nothing.
    Disable();
    _status = ConstructionZoneStatuses::Busy;
}
