#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Text;
}  // namespace engine

// The developer panel of a gameplay scene: save, reload, skip the current quest, jump to the
// crossroads, speed the game clock and move the daily reward's date back, to get to a situation
// by hand without playing there. Only developer builds have it; F1 shows and hides it over the
// scene. Nothing else in the game calls these.
class TestUIButtons : public engine::Behaviour {
public:
    static constexpr const char* ToggleKey = "f1";

    // Raised by the skip button; the quest chain completes its current quest as if met.
    static inline engine::Event<> OnSkipQuestButtonClick;

    struct Parts {
        engine::GameObject* panel = nullptr;
        engine::Text* status = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }

    void SaveButton();
    // Reads the active slot's file again and reopens its scene, as a load from the menu does.
    void LoadButton();
    void SkipQuestButton();
    void ClearQuestButton();
    void StartSceneTransition();
    // Loads the loading screen in the background, held at the end, and lets it in after the
    // transition time.
    void LoadSceneDelay();
    void LoadScene();
    // Sets the clock's speed to `value` times normal (not a further multiply of the current one).
    void SpeedUpTime(float value);
    void SpeedDefaultTime();
    void OnDateSkipClick();

    void ShowPanel(bool show);
    bool IsPanelShown() const;
    const std::shared_ptr<engine::AsyncOperation>& SceneLoader() const { return _sceneLoader; }

    void Update() override;

private:
    void RefreshStatus();

    Parts _parts;
    std::shared_ptr<engine::AsyncOperation> _sceneLoader;
};
