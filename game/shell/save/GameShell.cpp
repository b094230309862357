/*
 * Turns the save tree in memory into JSON through an installable source function, falling back to
 * a completed default tree when the source is empty or returns null.
 */
#include "game/shell/save/GameShell.h"

#include <utility>

#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveDataSerializer.h"

namespace {
GameShell::SaveTreeSource& Source() {
    // Constructed on first use, so it exists whenever a source is installed.
    static GameShell::SaveTreeSource source;
    return source;
}
}  // namespace

void GameShell::SetSaveTreeSource(SaveTreeSource source) { Source() = std::move(source); }

engine::Json GameShell::DumpSaveTree() {
    if (auto& source = Source()) {
        if (const SaveData* data = source()) return SaveDataToJson(*data);
    }
    SaveData fresh;
    fresh.EnsureInitialized();
    return SaveDataToJson(fresh);
}
