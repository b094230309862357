#pragma once
#include "game/shell/SingletonBehaviourDontDestroy.h"

// Times the story in speedrun mode and issues the run code. Lives on the persistent "Systems"
// object that start-up creates.
class SpeedrunTimerService : public SingletonBehaviourDontDestroy<SpeedrunTimerService> {};
