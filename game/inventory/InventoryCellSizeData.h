#pragma once
#include <cstddef>

// One grid layout for a fill level: it applies while the last occupied place is below
// AmountToApplySize (and that many cells are shown), with square cells of Size and that spacing.
class InventoryCellSizeData {
public:
    int AmountToApplySize = 0;
    int Size = 0;
    int OffsetX = 0;
    int OffsetY = 0;

    bool operator==(const InventoryCellSizeData& other) const = default;
    std::size_t GetHashCode() const;

    template <class A>
    void Serialize(A& a) {
        a("AmountToApplySize", AmountToApplySize);
        a("Size", Size);
        a("OffsetX", OffsetX);
        a("OffsetY", OffsetY);
    }
};
