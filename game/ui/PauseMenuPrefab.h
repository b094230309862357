#pragma once

#include <string>

namespace engine {
class World;
}  // namespace engine

// The pause menu on a canvas of its own over the HUD, with the scene's shared yes/no dialog on a
// canvas above every screen. Built with the HUD; its leaderboard button shows the games service's
// leaderboard of the longest survival (GamesServiceSettings, the id the reporter sends to).
void BuildPauseMenu(engine::World& world, const std::string& leaderboardId);
