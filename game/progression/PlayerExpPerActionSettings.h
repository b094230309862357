#pragma once
#include <string_view>
#include <vector>

#include "game/progression/PlayerActionTypes.h"

// One row of the experience table: what one action is worth.
struct ActionPerExpClass {
    PlayerActionTypes Action = PlayerActionTypes::Sleep;
    int Experience = 0;

    template <class A>
    void Serialize(A& a) {
        a("Action", Action);
        a("Experience", Experience);
    }
};

// The experience each action gives, content/settings/PlayerExpPerActionSettings.json.
class PlayerExpPerActionSettings {
public:
    static constexpr const char* FileName = "PlayerExpPerActionSettings";

    std::vector<ActionPerExpClass> _experienceTable;

    // The Experience of the first row for the action; 0 when no row names it.
    int GetActionExperience(PlayerActionTypes action) const {
        for (const ActionPerExpClass& row : _experienceTable)
            if (row.Action == action) return row.Experience;
        return 0;
    }

    // The game's table; empty (logged) when the file cannot be read, so every action gives 0.
    static PlayerExpPerActionSettings Load(std::string_view name = FileName);

    template <class A>
    void Serialize(A& a) {
        a("_experienceTable", _experienceTable);
    }
};
