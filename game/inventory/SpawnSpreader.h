#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector3.h"

// Places things recreated from a save so that no two of them start inside one another. A save may
// hold any number of pick-ups or bags at one point (dropped there one by one, or an edited file);
// started overlapping, their bodies would make the physics test every pair against every other
// for seconds or minutes. One that would overlap an earlier one is moved out along a spiral round
// the saved point, at the same height above the ground as the saved point, until it has room.
class SpawnSpreader {
public:
    explicit SpawnSpreader(float spacing) : _spacing(spacing) {}

    // Where the next thing wanted at `wanted` goes; remembered for the ones after it.
    engine::Vector3 Place(engine::Vector3 wanted);
    void Clear();
    float Spacing() const { return _spacing; }

private:
    std::int64_t CellOf(engine::Vector3 p) const;
    bool IsFree(engine::Vector3 p) const;
    void Remember(engine::Vector3 p);

    float _spacing;
    std::unordered_map<std::int64_t, std::vector<engine::Vector3>> _cells;
    // Per crowded point, the spiral's next turn: the thousandth thing at one point does not try
    // the 999 places already taken.
    std::unordered_map<std::int64_t, int> _nextTurn;
};
