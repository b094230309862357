#pragma once

#include <string>

namespace engine {
class World;
}  // namespace engine

// The leaderboard of the longest survival, as the games service names it.
inline constexpr const char* DefaultLeaderboardId = "kelvaro_longest_survival";

// The pause menu on a canvas of its own over the HUD, with the scene's shared yes/no dialog on a
// canvas above every screen. Built with the HUD (its value "leaderboardId").
void BuildPauseMenu(engine::World& world, const std::string& leaderboardId);
