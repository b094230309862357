#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/construction/ConstructionTypes.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// A snap zone on a piece: a trigger volume the construction aim can rest on, waiting for one kind
// of piece, free or busy. A busy zone never switches its volume on, so a second piece cannot snap
// to the same place until the one there is taken apart.
class ConstructionZoneTrigger : public engine::Behaviour {
public:
    void SetParts(engine::Collider* collider, ConstructionZoneTypes type, engine::Transform* installationPoint);

    bool IsFree() const { return _status == ConstructionZoneStatuses::Free; }
    ConstructionZoneStatuses Status() const { return _status; }
    engine::Transform* Point() const;
    ConstructionZoneTypes WaitedType() const { return _type; }
    engine::Collider* ZoneCollider() const;

    // Switches the volume on, only while the zone is free.
    void Enable();
    void Disable();
    // Off, then busy.
    void OnBusy();
    // Free again; the volume stays as it is until the next Enable.
    void OnFree() { _status = ConstructionZoneStatuses::Free; }

private:
    engine::Ref<engine::Collider> _collider;
    ConstructionZoneStatuses _status = ConstructionZoneStatuses::Free;
    ConstructionZoneTypes _type = ConstructionZoneTypes::Basement;
    engine::Ref<engine::Transform> _installationPoint;
};

// A group of zones that wait for the same kind of piece.
struct ConstructionTriggerCollection {
    ConstructionZoneTypes ObjectType = ConstructionZoneTypes::Basement;
    std::vector<engine::Ref<ConstructionZoneTrigger>> ZoneTriggers;
};
