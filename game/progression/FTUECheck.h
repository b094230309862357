#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/scenes/SceneNames.h"

namespace engine {
class AsyncOperation;
class GameObject;
}  // namespace engine

// Decides, on the start scene, where play begins once the shared services exist: a finished
// tutorial continues the active slot at its saved location; a tutorial still running goes to the
// tutorial scene that is due. A bonfire burns behind the wait.
class FTUECheck : public engine::Behaviour {
public:
    static constexpr float LoadSceneDelay = 0.5f;
    static constexpr float ActivationDelay = 0.2f;

    struct Parts {
        engine::GameObject* ftuePanel = nullptr;
        engine::GameObject* bonfire = nullptr;
    };
    void SetParts(const Parts& parts);

    // The tutorial scene of a tutorial number (the count of finished tutorial scenes). A number
    // past the last scene goes to the last, one below 0 to the first; both are logged, since only
    // a damaged save holds them.
    static SceneNames TutorialScene(int tutorialNumber);

    const engine::AsyncOperation* SceneLoader() const { return _sceneLoader.get(); }

    void Start() override;

private:
    void OnLoadSceneDelay();
    void AllowActivation();

    engine::Ref<engine::GameObject> _ftuePanel;
    engine::Ref<engine::GameObject> _bonfire;
    std::shared_ptr<engine::AsyncOperation> _sceneLoader;
};
