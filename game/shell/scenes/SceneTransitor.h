#pragma once
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

namespace engine {
class AsyncOperation;
}

// Every move between locations goes through here: the move is recorded in the active slot, the
// game is saved, and the current scene gives way to the loading screen (the Transition scene),
// which brings in the target. A save therefore always comes before leaving a location, and the
// target scene starts with the move in the file, so the player can be put at the matching spawn
// point.
//
// A move asked for while a loaded game is still being applied (the save system refuses writes
// then) waits until the load has been applied, then records, saves and goes; a load that fails
// cancels it.
class SceneTransitor : public SingletonBehaviourDontDestroy<SceneTransitor> {
public:
    static constexpr const char* TransitionSceneName = "Transition";

    // Raised first, with the target.
    static inline engine::Event<SceneNames> OnTransitionStarted;
    // Raised last, with the target; listeners start their own curtain fade of the same length
    // as the hold before the switch.
    static inline engine::Event<SceneNames> OnStartTransite;

    void Transite(SceneNames target);

    // The background load of the loading screen of the move under way (nullptr before any).
    const std::shared_ptr<engine::AsyncOperation>& SceneLoader() const { return _sceneLoader; }
    // True from the move's request (also while it waits for a load) until the loading screen is in.
    bool IsTransiting() const;

    void Update() override;

private:
    void Begin(SceneNames target);
    void ReleaseTransitionScene();

    std::shared_ptr<engine::AsyncOperation> _sceneLoader;
    // A move waiting for the loaded game to be applied.
    std::optional<SceneNames> _waitingTarget;
};
