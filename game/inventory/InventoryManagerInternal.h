#pragma once
#include <algorithm>
#include <limits>
#include <string>

#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"

// What the parts of the inventory manager share (InventoryManager*.cpp, Inventory*.cpp parts);
// nothing else includes it.
namespace inventory_detail {

inline constexpr float NoTime = -std::numeric_limits<float>::infinity();

inline bool IsHandItemType(const Item* item) {
    return item && (item->ItemType == ItemFilterType::Weapon || item->ItemType == ItemFilterType::Instrument);
}

// Weapons that need ammunition; the knife does not.
inline bool IsRanged(WeaponTypes type) { return type != WeaponTypes::Knife; }

// Filled slots first, in their order; the rest stay empty places at the end.
template <class F>
void MoveFilledToFront(InventoryManager::Slots& slots, F&& onMovedToEnd) {
    auto firstEmpty = std::stable_partition(slots.begin(), slots.end(), [](const auto& s) { return s && !s->IsEmpty(); });
    for (auto it = firstEmpty; it != slots.end(); ++it) onMovedToEnd(*it);
}

using engine::Localized;

}  // namespace inventory_detail
