#include "game/world/ShelterBonfiresHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireWarmZone.h"

float ShelterBonfiresHandler::GetMaxWarmTime() const {
    float most = 0.0f;
    for (const auto& ref : _bonfires)
        if (const Bonfire* fire = ref.Get()) most = std::max(most, fire->Health());
    return most;
}

void ShelterBonfiresHandler::Remember(Bonfire* bonfire) {
    if (!bonfire) return;
    for (const auto& ref : _bonfires)
        if (ref.Get() == bonfire) return;
    _bonfires.emplace_back(bonfire);
}

void ShelterBonfiresHandler::OnTriggerEnter(engine::Collider& other) {
    if (const BonfireWarmZone* zone = other.gameObject()->GetComponent<BonfireWarmZone>()) Remember(zone->Bonfire());
}
