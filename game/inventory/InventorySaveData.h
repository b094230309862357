#pragma once
#include <array>

#include "game/shell/GlobalConstants.h"

// The player's inventory in one slot.
class InventorySaveData {
public:
    // Record-player melodies found; melody i can be played only when its flag is set.
    std::array<bool, GlobalConstants::MELODIES_AMOUNT> CollectedMelodies{};

    template <class A>
    void Serialize(A& a) {
        a("CollectedMelodies", CollectedMelodies);
    }
};
