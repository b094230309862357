#pragma once
#include "engine/storage/EnumTraits.h"

// The four kinds of skills. A skill is its category and its index within it, the value of the
// category's own enumeration; both are stored by value in the save and by name in content.
enum class SkillCategories {
    Character = 0,
    Craft = 1,
    Attack = 2,
    Interaction = 3,
};
ENGINE_ENUM_NAMES(SkillCategories, Character, Craft, Attack, Interaction)

enum class CharacterSkills {
    Cactus = 0,
    Callous = 1,
    Hyperactive = 2,
    Iceman = 3,
    IronStomach = 4,
    Sleepwalker = 5,
    Strongman = 6,
};
ENGINE_ENUM_NAMES(CharacterSkills, Cactus, Callous, Hyperactive, Iceman, IronStomach, Sleepwalker, Strongman)

enum class CraftSkills {
    Builder = 0,
    Cook = 1,
    Gunsmith = 2,
    Master = 3,
    Tailor = 4,
    Engineer = 5,
};
ENGINE_ENUM_NAMES(CraftSkills, Builder, Cook, Gunsmith, Master, Tailor, Engineer)

enum class AttackSkills {
    Archer = 0,
    Blademaster = 1,
    Butcher = 2,
    Secretive = 3,
    Shooter = 4,
};
ENGINE_ENUM_NAMES(AttackSkills, Archer, Blademaster, Butcher, Secretive, Shooter)

enum class InteractionSkills {
    Collector = 0,
    Fireman = 1,
    Lumberjack = 2,
    Merchant = 3,
    Miner = 4,
    Runner = 5,
};
ENGINE_ENUM_NAMES(InteractionSkills, Collector, Fireman, Lumberjack, Merchant, Miner, Runner)

// How many skills each category has, in the order of SkillCategories.
inline constexpr int kSkillCounts[4] = {7, 6, 5, 6};
constexpr int SkillCount(SkillCategories category) {
    const int i = static_cast<int>(category);
    return i >= 0 && i < 4 ? kSkillCounts[i] : 0;
}
