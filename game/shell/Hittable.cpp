/*
 * Passes a hit to the listeners by reference, so what they change in it is visible to the caller.
 */
#include "game/shell/Hittable.h"

std::string Hittable::GetName() {
    if (!_settings) return {};
    return _settings->GetLocalName();
}

void Hittable::Hit(HitData& hitData) {
    if (OnHit.HasListeners()) OnHit.Invoke(hitData);
}
