#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/SkillTypes.h"

// The skill system's own settings, content/settings/SkillSystemConfig.json.
class SkillSystemConfig {
public:
    static constexpr const char* FileName = "SkillSystemConfig";

    int MaxSkillLevel = 5;
    // Skill points one purchase of extra points gives.
    int IAPPointsCount = 5;

    // The game's settings; the defaults when the file cannot be read (logged).
    static SkillSystemConfig Load(std::string_view name = FileName);

    template <class A>
    void Serialize(A& a) {
        a("MaxSkillLevel", MaxSkillLevel);
        a("IAPPointsCount", IAPPointsCount);
        a.CheckRange("MaxSkillLevel", MaxSkillLevel, 0, 1000, 5);
        a.CheckRange("IAPPointsCount", IAPPointsCount, 0, 1000000, 5);
    }
};

// One skill: its texts' keys (the name, the description, and the verb and object of the skills
// window's gain sentence) and its coefficient at each level, entry 0 that of an unlearnt skill.
class SkillConfig {
public:
    // The skill's member name in its category's enumeration ("Strongman").
    std::string Name;
    std::string Name_Code;
    std::string Desc_Code;
    std::string Verb_Code;
    std::string Obj_Code;
    std::vector<float> CoefficientByLevel;
    // Set from the list the row stands in.
    SkillCategories Category = SkillCategories::Character;

    template <class A>
    void Serialize(A& a) {
        a("Name", Name);
        a("Name_Code", Name_Code);
        a("Desc_Code", Desc_Code);
        a("Verb_Code", Verb_Code);
        a("Obj_Code", Obj_Code);
        a("CoefficientByLevel", CoefficientByLevel);
    }
};

// The 24 skills, content/settings/SkillConfigs.json: one list per category, rows in the order of
// the category's enumeration, each naming its skill.
class SkillConfigs {
public:
    static constexpr const char* FileName = "SkillConfigs";

    // Per category, one place per skill in enumeration order; empty where no row names the skill.
    std::array<std::vector<std::optional<SkillConfig>>, 4> ByCategory;

    const SkillConfig* Find(SkillCategories category, int index) const;

    // Reads the file and places each row at its skill. A skill no row names, a row naming no skill
    // of its category and a row with fewer than maxLevel + 1 coefficients are one log line each,
    // naming the file and the skill; such a skill's coefficient is then 1, or its table's last entry.
    static SkillConfigs Load(int maxLevel, std::string_view name = FileName);
    // The same from a parsed file (its lists "Character", "Craft", "Attack", "Interaction").
    static SkillConfigs FromLists(const std::array<std::vector<SkillConfig>, 4>& lists, int maxLevel,
                                  std::string_view name);
};
