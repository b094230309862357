#pragma once
#include <functional>

#include "engine/core/Json.h"

namespace engine {

class Component;

// Views into the game that developer tools (the headless script runner) read without knowing
// the game's classes. The game fills them at start-up.
struct DebugHooks {
    // The in-memory save tree, in the save file's encoding.
    static inline std::function<Json()> saveTree;
    // A component's live state for scene dumps (the player's health, needs, stamina); null for
    // components that show none.
    static inline std::function<Json(const Component&)> componentState;
};

}  // namespace engine
