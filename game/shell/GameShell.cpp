/*
 * Turns the save tree into JSON, taking it from an installable callback; with no callback, or one
 * that returns null, a freshly initialised tree is written instead.
 */
#include "game/shell/GameShell.h"

#include <utility>

#include "game/shell/SaveData.h"
#include "game/shell/SaveDataSerializer.h"

namespace {
// A function-local static is built on first use, so a source can be set even during static
// initialisation.
GameShell::SaveTreeSource& Source() {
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
