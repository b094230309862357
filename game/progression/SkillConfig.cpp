/*
 * Turns the authored skill rows into a table indexed by category and skill number, and looks rows
 * up in it. Load reads four lists of named rows and hands them to FromLists, which matches each
 * name to an enum member and puts the row in that member's place. Bad rows and gaps are logged as
 * warnings and do not stop the load, so a reader of Find must be ready for a skill without a row.
 */
#include "game/progression/SkillConfig.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

// The file as authored: a list of rows per category.
struct SkillConfigLists {
    std::vector<SkillConfig> Character;
    std::vector<SkillConfig> Craft;
    std::vector<SkillConfig> Attack;
    std::vector<SkillConfig> Interaction;

    template <class A>
    void Serialize(A& a) {
        a("Character", Character);
        a("Craft", Craft);
        a("Attack", Attack);
        a("Interaction", Interaction);
    }
};

// The member name of skill `index` of the category, empty outside it.
std::string_view SkillName(SkillCategories category, int index) {
    switch (category) {
        case SkillCategories::Character: return engine::EnumName(static_cast<CharacterSkills>(index));
        case SkillCategories::Craft: return engine::EnumName(static_cast<CraftSkills>(index));
        case SkillCategories::Attack: return engine::EnumName(static_cast<AttackSkills>(index));
        case SkillCategories::Interaction: return engine::EnumName(static_cast<InteractionSkills>(index));
    }
    // Reached only when the category is none of the four above.
    return {};
}

void Warn(std::string_view file, const std::string& what) {
    engine::Log::Warning("[SkillSystem] " + std::string(file) + ".json: " + what);
}

}  // namespace

SkillSystemConfig SkillSystemConfig::Load(std::string_view name) {
    SkillSystemConfig config;
    engine::LoadSettings(config, name);
    return config;
}

// The pointer leads into ByCategory, so it is valid only while this object lives and its table is
// unchanged. A category or index out of range and a skill without a row all give nullptr.
const SkillConfig* SkillConfigs::Find(SkillCategories category, int index) const {
    const int c = static_cast<int>(category);
    if (c < 0 || c >= 4 || index < 0) return nullptr;
    const auto& list = ByCategory[static_cast<std::size_t>(c)];
    if (static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)]) return nullptr;
    return &*list[static_cast<std::size_t>(index)];
}

SkillConfigs SkillConfigs::FromLists(const std::array<std::vector<SkillConfig>, 4>& lists, int maxLevel,
                                     std::string_view name) {
    SkillConfigs configs;
    for (int c = 0; c < 4; ++c) {
        const auto category = static_cast<SkillCategories>(c);
        const std::string categoryName(engine::EnumName(category));
        auto& places = configs.ByCategory[static_cast<std::size_t>(c)];
        // Every place exists from the start, still empty, so a skill's enum value is its index
        // whatever the order of the rows.
        places.assign(static_cast<std::size_t>(SkillCount(category)), std::nullopt);
        for (const SkillConfig& row : lists[static_cast<std::size_t>(c)]) {
            int index = -1;
            for (int i = 0; i < SkillCount(category); ++i)
                if (SkillName(category, i) == row.Name) index = i;
            if (index < 0) {
                Warn(name, categoryName + " names no skill \"" + row.Name + "\"; the row is left out");
                continue;
            }
            auto& place = places[static_cast<std::size_t>(index)];
            if (place) {
                Warn(name, categoryName + "." + row.Name + " has a second row; the first is kept");
                continue;
            }
            place = row;
            // The list a row stands in decides its category, overriding any value the row carried.
            place->Category = category;
            // Levels count from 0, so a maxLevel of 5 needs 6 coefficients. A shorter row is
            // reported but stays in the table.
            if (row.CoefficientByLevel.size() < static_cast<std::size_t>(maxLevel) + 1)
                Warn(name, categoryName + "." + row.Name + " cannot be read at every level: " +
                               std::to_string(row.CoefficientByLevel.size()) + " coefficients for levels 0.." +
                               std::to_string(maxLevel) + "; the higher levels read its last one" +
                               (row.CoefficientByLevel.empty() ? " (1)" : ""));
        }
        // Runs after all rows of the category are placed; a place still empty here makes Find
        // return nullptr.
        for (int i = 0; i < SkillCount(category); ++i)
            if (!places[static_cast<std::size_t>(i)])
                Warn(name, categoryName + "." + std::string(SkillName(category, i)) +
                               " has no row and cannot be read; it plays as unlearnt (1)");
    }
    return configs;
}

SkillConfigs SkillConfigs::Load(int maxLevel, std::string_view name) {
    SkillConfigLists lists;
    engine::LoadSettings(lists, name);
    // FromLists casts the position in this array to SkillCategories, so the order here must follow
    // the enum's values.
    return FromLists({lists.Character, lists.Craft, lists.Attack, lists.Interaction}, maxLevel, name);
}
