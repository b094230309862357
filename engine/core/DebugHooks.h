#pragma once
#include <algorithm>
#include <functional>
#include <vector>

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

    using ComponentStateReader = Json (*)(const Component&);
    // Adds a reader of some components' state beside componentState (each reader once): subsystems
    // that register their prefabs in any order each add their own.
    static void AddComponentState(ComponentStateReader reader) {
        std::vector<ComponentStateReader>& list = readers();
        if (std::find(list.begin(), list.end(), reader) == list.end()) list.push_back(reader);
    }
    // The first answer that is not null: componentState's, then each added reader's.
    static Json ComponentState(const Component& component) {
        if (componentState) {
            Json state = componentState(component);
            if (!state.IsNull()) return state;
        }
        for (ComponentStateReader reader : readers()) {
            Json state = reader(component);
            if (!state.IsNull()) return state;
        }
        return Json();
    }

private:
    static std::vector<ComponentStateReader>& readers() {
        static std::vector<ComponentStateReader> list;
        return list;
    }
};

}  // namespace engine
