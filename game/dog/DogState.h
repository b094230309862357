#pragma once
#include "engine/storage/EnumTraits.h"

// Where the dog stands with the player. Saved by name; the numbers never change either.
enum class DogState {
    Inactive = 0,
    AvailableUntamed = 1,
    Following = 2,
    Waiting = 3,
    Exhausted = 4,
};
ENGINE_ENUM_NAMES(DogState, Inactive, AvailableUntamed, Following, Waiting, Exhausted)

// The one task the dog is busy with.
enum class DogActiveTaskType {
    None = 0,
    Feeding = 1,
    Searching = 2,
    Hunting = 3,
    CombatAssist = 4,
};
ENGINE_ENUM_NAMES(DogActiveTaskType, None, Feeding, Searching, Hunting, CombatAssist)

// Why the dog's health changed.
enum class DogHealthChangeReason {
    Unknown = 0,
    PlayerDamage = 1,
    CombatAssistSelfDamage = 2,
    EmptyStaminaDrain = 3,
};
ENGINE_ENUM_NAMES(DogHealthChangeReason, Unknown, PlayerDamage, CombatAssistSelfDamage, EmptyStaminaDrain)
