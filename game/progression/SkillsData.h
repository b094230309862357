#pragma once
#include <string>
#include <vector>

// The slot's learnt skills: per category, entry i is the level of skill i of that category;
// entries past the category's skills stay 0.
class SkillsData {
public:
    static constexpr int LevelsLength = 10;

    std::vector<int> CharacterLevels = std::vector<int>(LevelsLength, 0);
    std::vector<int> CraftLevels = std::vector<int>(LevelsLength, 0);
    std::vector<int> AttackLevels = std::vector<int>(LevelsLength, 0);
    std::vector<int> InteractionLevels = std::vector<int>(LevelsLength, 0);

    // The levels of a category by its value (SkillCategories); nullptr for any other value.
    std::vector<int>* Levels(int category) {
        switch (category) {
            case 0: return &CharacterLevels;
            case 1: return &CraftLevels;
            case 2: return &AttackLevels;
            case 3: return &InteractionLevels;
        }
        return nullptr;
    }
    const std::vector<int>* Levels(int category) const { return const_cast<SkillsData*>(this)->Levels(category); }

    template <class A>
    void Serialize(A& a) {
        a("CharacterLevels", CharacterLevels);
        a("CraftLevels", CraftLevels);
        a("AttackLevels", AttackLevels);
        a("InteractionLevels", InteractionLevels);
        if constexpr (A::IsReading) {
            Refill(a, "CharacterLevels", CharacterLevels);
            Refill(a, "CraftLevels", CraftLevels);
            Refill(a, "AttackLevels", AttackLevels);
            Refill(a, "InteractionLevels", InteractionLevels);
        }
    }

private:
    // An array of another length (an older or edited file) is cut or padded with 0 to ten
    // entries: the skills it names keep their levels.
    template <class A>
    static void Refill(A& a, const char* name, std::vector<int>& levels) {
        if (levels.size() == static_cast<std::size_t>(LevelsLength)) return;
        a.Warn(a.PathTo(name) + ": " + std::to_string(levels.size()) + " entries, refilled to " +
               std::to_string(LevelsLength));
        levels.resize(LevelsLength, 0);
    }
};
