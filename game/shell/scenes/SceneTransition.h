#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/shell/save/LocationsData.h"

namespace engine {
class AsyncOperation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The loading screen of a move between locations, alone in the Transition scene. It shows a card
// of the target location and a hint, loads the target in the background with its activation
// held, and lets it appear when the player taps (at once during the tutorial).
//
// From the player's side: the curtain fades out over 0.5 s, the bar fills, the tap prompt shows at
// 90 % (where a held load waits), a tap fades the curtain in over 0.5 s, and the target appears.
class SceneTransition : public engine::Behaviour {
public:
    // Raised when the loading screen starts.
    static inline engine::Event<> OnStartTransition;

    // The hint families, as text keys.
    static const std::vector<std::string>& HintKeys();
    static const std::vector<std::string>& ConstructionHintKeys();
    static const std::vector<std::string>& ShopHintKeys();

    // Bound to the continue button. Taps before the target load began, and every tap after the
    // first, are ignored.
    void OnContinueButtonClick();
    // Lets the loaded target replace the loading scene.
    void AllowLoad();

    // The widgets of the screen, wired by its prefab.
    struct Parts {
        engine::Button* continueButton = nullptr;
        engine::GameObject* loadProgressBar = nullptr;
        engine::Image* loadProgressFiller = nullptr;
        engine::Image* blackCurtain = nullptr;
        engine::Image* locationBackground = nullptr;
        engine::Text* loadProgressCounter = nullptr;
        engine::Text* hintText = nullptr;
        engine::Text* tapToContinueText = nullptr;
        engine::Text* locationName = nullptr;
        engine::Text* locationDesc = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetGameLocationsList(std::vector<LocationsData> locations) { _gameLocationsList = std::move(locations); }
    const std::vector<LocationsData>& GameLocationsList() const { return _gameLocationsList; }

    // Read-outs for tools and tests.
    const std::string& ToSceneName() const { return _toSceneName; }
    const std::shared_ptr<engine::AsyncOperation>& SceneLoader() const { return _sceneLoader; }
    bool IsLoadClick() const { return _isLoadClick; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLocationCard();
    void ShowHint();
    engine::Routine LoadingRoutine();
    void OnTargetHeld();

    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::GameObject> _loadProgressBar;
    engine::Ref<engine::Image> _loadProgressFiller;
    engine::Ref<engine::Image> _blackCurtain;
    engine::Ref<engine::Image> _locationBackground;
    engine::Ref<engine::Text> _loadProgressCounter;
    engine::Ref<engine::Text> _hintText;
    engine::Ref<engine::Text> _tapToContinueText;
    engine::Ref<engine::Text> _locationName;
    engine::Ref<engine::Text> _locationDesc;
    std::vector<LocationsData> _gameLocationsList;

    std::shared_ptr<engine::AsyncOperation> _sceneLoader;
    std::string _toSceneName;
    std::string _loadingString;
    std::vector<std::string> _hints;
    std::vector<std::string> _constructionHints;
    std::vector<std::string> _shopHints;
    bool _isLoadClick = false;
    bool _isButtonSubscribed = false;
};
