#pragma once
#include <functional>

#include "engine/core/Json.h"

namespace engine {

// Views into the game that developer tools (the headless script runner) read without knowing
// the game's classes. The game fills them at start-up.
struct DebugHooks {
    // The in-memory save tree, in the save file's encoding.
    static inline std::function<Json()> saveTree;
};

}  // namespace engine
