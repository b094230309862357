#pragma once
#include <map>
#include <optional>
#include <string>

// The games service's identifiers (content/settings/GamesServiceSettings.json): the survival
// leaderboard's and each achievement key's. The achievements, the leaderboard reporter and the
// pause menu's leaderboard button read the same file, so one id serves all of them.
struct GamesServiceSettings {
    std::string LeaderboardId = "kelvaro_longest_survival";
    // Achievement key -> the service's identifier.
    std::map<std::string, std::string> Achievements;

    // The service's identifier of an achievement key; none for a key the file does not name (or
    // names with an empty id).
    std::optional<std::string> AchievementId(const std::string& key) const {
        auto it = Achievements.find(key);
        if (it == Achievements.end() || it->second.empty()) return std::nullopt;
        return it->second;
    }

    // The content file, read once per process (a missing or broken file is logged and leaves the
    // defaults: the leaderboard id above and no achievement ids).
    static const GamesServiceSettings& Content();

    template <class A>
    void Serialize(A& a) {
        a("LeaderboardId", LeaderboardId);
        a("Achievements", Achievements);
    }
};
