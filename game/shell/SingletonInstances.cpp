/*
 * Keeps two parallel lists of callbacks per singleton type, one that forgets the instance and one
 * that does so only if it was destroyed. The first Track call also hooks the scene unload event,
 * which runs the second list.
 */
#include "game/shell/SingletonInstances.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace {
std::vector<void (*)()>& Clears() {
    static std::vector<void (*)()> clears;
    return clears;
}
std::vector<void (*)()>& Releases() {
    static std::vector<void (*)()> releases;
    return releases;
}
}  // namespace

void SingletonInstances::Track(void (*clear)(), void (*releaseIfDestroyed)()) {
    auto& clears = Clears();
    // ClearInstance has its own address for each T, so it identifies the type; a type registering
    // again in a later scene is not added twice.
    if (std::find(clears.begin(), clears.end(), clear) != clears.end()) return;
    clears.push_back(clear);
    Releases().push_back(releaseIfDestroyed);
    static const bool subscribed = [] {
        engine::SceneManager::sceneUnloaded.Add(
            [](const engine::Scene&) {
                auto releases = Releases();
                for (auto release : releases) release();
            },
            "SingletonInstances::ReleaseDestroyed");
        return true;
    }();
    (void)subscribed;
}

void SingletonInstances::ClearAll() {
    // Copied: a released instance may register another on its way out.
    auto clears = Clears();
    // The lists themselves stay filled, so a type that registers again is still covered.
    for (auto clear : clears) clear();
}
