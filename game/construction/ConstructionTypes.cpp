/*
 * Finds the zone type for a piece type by table lookup, with Basement as the answer for values
 * outside the table.
 */
#include "game/construction/ConstructionTypes.h"

#include <array>

namespace {

using Z = ConstructionZoneTypes;

// Types 1 to 44 in order.
constexpr std::array<Z, 44> kZones{
    Z::Wall,         Z::Wall,          Z::Wall,         Z::Roof,         Z::Stairs,       Z::RoofWall,
    Z::RoofWall,     Z::RoofPitch,     Z::Interactive,  Z::Interactive,  Z::Interactive,  Z::Interactive,
    Z::Interactive,  Z::HangedOnWall,  Z::HangedOnWall, Z::HangedOnWall, Z::Interactive,  Z::Interactive,
    Z::Interactive,  Z::Interactive,   Z::Interactive,  Z::Interactive,  Z::Interactive,  Z::Interactive,
    Z::Interactive,  Z::Interactive,   Z::Decor,        Z::HangedOnWall, Z::HangedOnWall, Z::PlacedOnPlane,
    Z::UnderCeiling, Z::HangedOnWall,  Z::Interactive,  Z::Interactive,  Z::HangedOnWall, Z::Interactive,
    Z::Interactive,  Z::Interactive,   Z::PlacedOnPlane, Z::Interactive, Z::HangedOnWall, Z::HangedOnWall,
    Z::HangedOnWall, Z::PlacedOnPlane,
};

}  // namespace

ConstructionZoneTypes GetZoneByObjectType(ConstructionObjectTypes type) {
    const int value = static_cast<int>(type);
    // Basement is 0 and is caught here; without this check its index would be -1, which wraps to a
    // huge unsigned number.
    if (value < 1 || value > 44) return Z::Basement;
    // The table starts at type 1, so Closet (13) reads slot 12, Interactive, and Painting1 (14)
    // reads slot 13, HangedOnWall.
    return kZones[static_cast<std::size_t>(value - 1)];
}
