/*
 * Finds the fires that warm a shelter's box anew on each question, adds them to a list that is
 * only appended to, and answers from that list.
 */
#include "game/world/ShelterBonfiresHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireWarmZone.h"

// The search comes first, so a zone that has just reached the box counts in this very answer.
// References that no longer resolve are passed over; fires with 30 and 45 left give 45.
float ShelterBonfiresHandler::GetMaxWarmTime() {
    FindWarmZones();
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

// Without a box, or while disabled, nothing new is found, but fires remembered earlier still
// count.
void ShelterBonfiresHandler::FindWarmZones() {
    const auto* box = GetComponent<engine::BoxCollider>();
    if (!box || !isActiveAndEnabled()) return;
    const engine::Transform* t = transform();
    const engine::Vector3 scale = t->lossyScale();
    // Half extents in world units: a size of 2 under a scale of -3 gives 3, abs keeping a mirrored
    // scale from turning the extent negative.
    const engine::Vector3 half(box->size().x * 0.5f * std::abs(scale.x), box->size().y * 0.5f * std::abs(scale.y),
                               box->size().z * 0.5f * std::abs(scale.z));
    std::vector<engine::Collider*> touching;
    // Collide makes the query report triggers too; the warm zones are triggers and would otherwise
    // be missed.
    engine::Physics::OverlapBox(t->TransformPoint(box->center()), half, touching, t->rotation(),
                                engine::LayerMask::All(), engine::QueryTriggerInteraction::Collide);
    for (engine::Collider* other : touching)
        if (const BonfireWarmZone* zone = other->gameObject()->GetComponent<BonfireWarmZone>()) Remember(zone->Bonfire());
}
