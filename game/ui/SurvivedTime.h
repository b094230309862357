#pragma once
#include <algorithm>

#include "game/shell/save/SaveSlotData.h"

// The minutes a slot has been survived: its clock starts at 10:00 of day 0, so the clock's own
// reading would give a new game ten hours it never lived. A clock before the start counts as 0.
inline int SurvivedMinutes(int minutesSinceStart) {
    return std::max(0, minutesSinceStart - SaveSlotData::InitialTimeOffsetMinutes);
}
