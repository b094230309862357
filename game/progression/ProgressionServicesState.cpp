/*
 * Turns a level or skill service, handed in as a plain component, into a JSON snapshot. The
 * concrete type is found by dynamic_cast, and each branch checks that the service has its data
 * record before reading from it. A service without a record still yields an object, so it can be
 * told apart from a component of another type.
 */
#include "game/progression/ProgressionServicesState.h"

#include "game/progression/PlayerLevelData.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/SkillSystem.h"

namespace {

// Order is kept, so position k of the array is entry k of the vector: {2, 0, 1} becomes [2, 0, 1],
// and an empty vector gives an empty array.
engine::Json Levels(const std::vector<int>& levels) {
    engine::Json list = engine::Json::Array();
    for (int level : levels) list.PushBack(level);
    return list;
}

}  // namespace

engine::Json ProgressionServicesState(const engine::Component& component) {
    if (const auto* levels = dynamic_cast<const PlayerLevelSystem*>(&component)) {
        const PlayerLevelData* data = levels->LevelData();
        // Here "bound" is the sole key, so a reader must test it before looking for the others.
        if (!data) return engine::Json::Object({{"bound", false}});
        return engine::Json::Object({{"bound", true},
                                     {"level", data->Level},
                                     {"currentExp", data->CurrentExp},
                                     {"targetExp", data->TargetExp},
                                     {"sessionExp", data->TotalExpPerSession},
                                     {"claiming", levels->IsLevelUpClaimInProgress()},
                                     {"points", levels->AvailablePoints()}});
    }
    if (const auto* skills = dynamic_cast<const SkillSystem*>(&component)) {
        const SkillsData* data = skills->Data();
        // No "bound" key here: a missing record shows as an empty object.
        if (!data) return engine::Json::Object({});
        return engine::Json::Object({{"character", Levels(data->CharacterLevels)},
                                     {"craft", Levels(data->CraftLevels)},
                                     {"attack", Levels(data->AttackLevels)},
                                     {"interaction", Levels(data->InteractionLevels)},
                                     {"crouching", skills->IsCrawling()}});
    }
    return engine::Json();
}
