/*
 * Hashes a grid layout from the four fields equality compares, so equal layouts hash alike.
 */
#include "game/inventory/InventoryCellSizeData.h"

#include <functional>

std::size_t InventoryCellSizeData::GetHashCode() const {
    std::size_t hash = std::hash<int>{}(AmountToApplySize);
    for (int value : {Size, OffsetX, OffsetY}) hash = hash * 31 + std::hash<int>{}(value);
    return hash;
}
