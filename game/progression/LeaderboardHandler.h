#pragma once
#include "game/shell/SingletonBehaviourDontDestroy.h"

// Reports the best survival score to the games service's leaderboard. Lives on the persistent
// "Systems" object that start-up creates.
class LeaderboardHandler : public SingletonBehaviourDontDestroy<LeaderboardHandler> {};
