#pragma once
#include <memory>
#include <vector>

#include "game/construction/ConstructionObjectConfig.h"

// A construction kit sold for real money: the pieces it puts into the slot's bought stock and how
// many of each (the two lists pair up by index).
class ConstructionOfferConfig {
public:
    std::vector<std::shared_ptr<const ConstructionObjectConfig>> Items;
    std::vector<int> Counts;
};
