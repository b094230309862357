/*
 * Converts level rewards to and from their JSON form and loads the two progression tables. Reading
 * goes through AuthoredReward, a plain name and count, and then looks the name up in the item
 * list, so a finished row holds a pointer to the item. A rejected row stays in the table as an
 * empty reward, which keeps the later rows on their levels.
 */
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/inventory/ItemsContent.h"
#include "game/progression/PlayerExpPerActionSettings.h"
#include "game/progression/PlayerLevelRewardSettings.h"

namespace {

struct AuthoredReward {
    // Optional, so a row without a name can be told from one whose name is unknown; each gets its
    // own warning.
    std::optional<std::string> Item;
    int Count = 0;

    template <class A>
    void Serialize(A& a) {
        a("Item", Item);
        a("Count", Count);
    }
};

}  // namespace

engine::Json WriteJsonValue(engine::JsonWriter& w, const PlayerLevelReward& reward) {
    AuthoredReward authored;
    if (reward.Item) authored.Item = reward.Item->name;
    authored.Count = reward.Count;
    return w.Value(authored);
}

void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, PlayerLevelReward& reward) {
    AuthoredReward authored;
    r.ReadInto(json, authored);
    // Cleared before the checks, so each early return leaves {nullptr, 0} and not what the caller
    // passed in.
    reward = {};
    if (!authored.Item) {
        r.Warn(r.Here() + ": no item named; the level gives nothing");
        return;
    }
    const Item* item = ItemsContent::Game().Find(*authored.Item);
    if (!item) {
        r.Warn(r.Here() + ": no item named \"" + *authored.Item + "\"; the level gives nothing");
        return;
    }
    if (authored.Count < 1) {
        r.Warn(r.Here() + ": count " + std::to_string(authored.Count) + " is below 1; the level gives nothing");
        return;
    }
    reward = {item, authored.Count};
}

PlayerExpPerActionSettings PlayerExpPerActionSettings::Load(std::string_view name) {
    PlayerExpPerActionSettings settings;
    engine::LoadSettings(settings, name);
    return settings;
}

PlayerLevelRewardSettings PlayerLevelRewardSettings::Load(std::string_view name) {
    PlayerLevelRewardSettings settings;
    engine::LoadSettings(settings, name);
    if (settings._rewards.empty())
        engine::Log::Warning("[PlayerLevelSystem] " + std::string(name) +
                             ".json holds no reward: the table cannot yield one, and level-ups give no item");
    return settings;
}
