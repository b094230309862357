#pragma once
#include <functional>

#include "engine/core/Json.h"

class SaveData;

// What the front ends ask of the game shell as a whole.
class GameShell {
public:
    // Where the tree in memory is kept; the save system installs itself here when it starts and
    // clears the source when it goes.
    using SaveTreeSource = std::function<const SaveData*()>;
    static void SetSaveTreeSource(SaveTreeSource source);

    // The save tree in memory as the save file would hold it (a script's dump-save). Before the
    // save system holds a tree this is a fresh, completed tree.
    static engine::Json DumpSaveTree();
};
