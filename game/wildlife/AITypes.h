#pragma once
#include <cstdint>

#include "engine/storage/EnumTraits.h"

// The species. Saved in every animal record and part of its spawn identity, so the numbers never
// change.
enum class AITypes : std::int32_t {
    Rabbit = 0,
    Wolf = 1,
    Deer = 2,
    Bear = 3,
    Glukhar = 4,
    Owl = 5,
};
ENGINE_ENUM_NAMES(AITypes, Rabbit, Wolf, Deer, Bear, Glukhar, Owl)

// What an actor is after in a fight; the animal controller turns it into its behaviour goal.
enum class CombatGoalTypes : std::int32_t {
    None = 0,
    Hide = 1,
    Attack = 2,
    Follow = 3,
    Panic = 4,
};
ENGINE_ENUM_NAMES(CombatGoalTypes, None, Hide, Attack, Follow, Panic)

// How a registered actor's threat must stand to the asker's own threat.
enum class Comparator : std::int32_t {
    Less = 0,
    LessOrEqual = 1,
    Equal = 2,
    MoreOrEqual = 3,
    More = 4,
    NotEqual = 5,
};
ENGINE_ENUM_NAMES(Comparator, Less, LessOrEqual, Equal, MoreOrEqual, More, NotEqual)

// An animal's behaviour goal: Idle, Scout and Patrol are its own; the rest come from combat.
enum class AIBehaviourStates : std::int32_t {
    Idle = 0,
    Scout = 1,
    Patrol = 2,
    Follow = 3,
    Hide = 4,
    Attack = 5,
    Panic = 6,
};
ENGINE_ENUM_NAMES(AIBehaviourStates, Idle, Scout, Patrol, Follow, Hide, Attack, Panic)

// How one species regards another.
enum class AIRelationType : std::int32_t {
    Ignore = 0,
    Fear = 1,
    Attack = 2,
};
ENGINE_ENUM_NAMES(AIRelationType, Ignore, Fear, Attack)

// How an animal is moving; its movement announces it and its animation plays it.
enum class AIMovementStates : std::int32_t {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Attack = 3,
};
ENGINE_ENUM_NAMES(AIMovementStates, Idle, Walk, Run, Attack)

// The sound cues of an animal, played by its sound controller.
enum class AISoundEventType : std::int32_t {
    Undefined = -1,
    Death = 0,
    Idle = 1,
    SpottedVictim = 2,
    ReadyForAttack = 3,
    Attack = 4,
    Whining = 5,
};
ENGINE_ENUM_NAMES(AISoundEventType, Undefined, Death, Idle, SpottedVictim, ReadyForAttack, Attack, Whining)
