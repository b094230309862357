/*
 * While the player is inside the trigger, his carried weight is read and graded again on each stay
 * call; the last grade remains after he leaves.
 */
#include "game/world/WeightArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/PlayerManager.h"

WeightArea::OverWeightType WeightArea::Grade(const Rules& rules, float weight) {
    // The order of the tests decides. With the default rules 10 kg is Normal, 15 Loaded and 20
    // already Overloaded.
    if (weight >= rules.maxWeight && rules.overloaded) return OverWeightType::Overloaded;
    if (weight > rules.minWeight && weight < rules.maxWeight && rules.loaded) return OverWeightType::Loaded;
    if (!rules.overloaded) return OverWeightType::Loaded;
    if (weight <= rules.minWeight && rules.normal) return OverWeightType::Normal;
    // With loaded off, 15 kg ends here as Normal; None is for a light load with loaded on and
    // normal off.
    return rules.loaded ? OverWeightType::None : OverWeightType::Normal;
}

void WeightArea::OnTriggerStay(engine::Collider& other) {
    const PlayerManager* player = other.gameObject()->GetComponentInParent<PlayerManager>();
    const InventoryManager* inventory = player ? player->Inventory() : nullptr;
    const InventoryWeightHandler* weight = inventory ? inventory->Weight() : nullptr;
    if (weight) SetWeightType(weight->CurrentWeight());
}
