#include "game/ui/TransitionObject.h"

#include "engine/physics/Collider.h"

void TransitionObject::Enable() {
    if (auto* zone = _zoneCollider.Get()) zone->SetEnabled(_target.has_value());
}

void TransitionObject::Disable() {
    if (auto* zone = _zoneCollider.Get()) zone->SetEnabled(false);
}

bool TransitionObject::IsOpen() const {
    const auto* zone = _zoneCollider.Get();
    return zone && zone->enabled();
}
