#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {
class JsonReader;
class JsonWriter;
}  // namespace engine
class Item;

// What the claim of one level gives: an item and how many.
struct PlayerLevelReward {
    const ::Item* Item = nullptr;
    int Count = 0;
};

// The content form names the item by its content name: {"Item": "Coins", "Count": 50}. A name the
// item list lacks, or a count below 1, is logged and the row gives nothing.
engine::Json WriteJsonValue(engine::JsonWriter& w, const PlayerLevelReward& reward);
void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, PlayerLevelReward& reward);

// The level rewards, content/settings/PlayerLevelRewardSettings.json, repeating with the level.
class PlayerLevelRewardSettings {
public:
    static constexpr const char* FileName = "PlayerLevelRewardSettings";

    std::vector<PlayerLevelReward> _rewards;

    // Row level % the rows' count; {nullptr, 0} for an empty table (or a negative level), whose
    // claim then gives no item.
    PlayerLevelReward GetLevelReward(int level) const {
        if (_rewards.empty() || level < 0) return {};
        return _rewards[static_cast<std::size_t>(level) % _rewards.size()];
    }

    // The game's rewards. A file that cannot be read or holds no row is one log line naming it.
    static PlayerLevelRewardSettings Load(std::string_view name = FileName);

    template <class A>
    void Serialize(A& a) {
        a("_rewards", _rewards);
    }
};
