#pragma once
#include <string>

#include "app/Options.h"

namespace engine {
class World;
}
class ScriptRunner;

// What both front ends do before the first frame: data directory, stores, services, seed,
// prefabs and the Init scene. Returns false with a message when the game cannot start.
bool BootstrapGame(const Options& options, engine::World& world, std::string& error);

// The script commands whose work lives in engine layers (UI taps and dumps, screenshots).
void RegisterScriptHandlers(ScriptRunner& runner);

// Steps 1/60 s frames as fast as it can until the script, --frames or --seconds ends the run.
int RunHeadless(const Options& options, engine::World& world, ScriptRunner* script);
