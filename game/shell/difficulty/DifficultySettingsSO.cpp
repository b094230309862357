/*
 * Finds a difficulty's row by linear search, falling back to a neutral one, and loads the table
 * from content.
 */
#include "game/shell/difficulty/DifficultySettingsSO.h"

#include "engine/storage/Settings.h"

DifficultyLevelSettings DifficultySettingsSO::GetSettings(Difficulties difficulty) const {
    for (const auto& level : Levels) {
        // Returned as a copy, so callers cannot alter the table; a later duplicate row is never
        // reached.
        if (level && level->Difficulty == difficulty) return *level;
    }
    return CreateDefaultSettings(difficulty);
}

DifficultyLevelSettings DifficultySettingsSO::CreateDefaultSettings(Difficulties difficulty) {
    DifficultyLevelSettings row;
    row.Difficulty = difficulty;
    return row;
}

std::shared_ptr<DifficultySettingsSO> DifficultySettingsSO::Load(std::string_view name) {
    auto settings = std::make_shared<DifficultySettingsSO>();
    engine::LoadSettings(*settings, name);
    return settings;
}
