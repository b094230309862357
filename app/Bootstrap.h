#pragma once
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace engine {
class World;
}
class ScriptRunner;

// What both front ends do before the first frame: data directory, stores, services, seed,
// prefabs and the Init scene. Returns false with a message when the game cannot start.
bool BootstrapGame(const Options& options, engine::World& world, std::string& error);

// Why a script's output may not be written at `output`: it names a file the game keeps in its
// data folder `dataDir` (the save, its copies and temporary file, prefs, analytics, the log, the
// item icons, the navigation cache), which only the game's own writers may replace. "" when the
// path is free. Paths are compared as the file system resolves them (links, "..", relative to
// the working directory).
std::string DataFolderRefusal(const std::filesystem::path& output, const std::filesystem::path& dataDir);

// The script commands whose work lives in engine layers (UI taps and dumps, screenshots).
void RegisterScriptHandlers(ScriptRunner& runner);

// The exit status of a run whose game could not be saved (its last write of the save failed: a
// full or read-only disk, a data folder that cannot be made); 1 is a failed start or script, 2 a
// bad command line.
constexpr int ExitCodeNotSaved = 3;
// After the quit save: whether the game's last write failed, logged when it did.
bool GameWasNotSaved();

// Steps 1/60 s frames as fast as it can until the script, --frames or --seconds ends the run.
int RunHeadless(const Options& options, engine::World& world, ScriptRunner* script);
