#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/difficulty/Difficulties.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// The choice between the story and free play. Story is preselected; the accept stores the mode,
// saves, announces it and opens the difficulty choice.
class PlaymodeWindow : public Window {
public:
    static constexpr const char* PrefabName = "PlaymodeWindow";
    static constexpr float PreselectDelay = 0.2f;
    // The automatic preselection comes before this much time has passed, and stays silent.
    static constexpr float SilentPreselectTime = 1.0f;
    static constexpr float ChosenScale = 1.1f;
    static constexpr float ScaleTime = 0.3f;

    // The one event that switches a slot to Free at run time; raised once, on accept.
    static inline engine::Event<Playmodes> OnSetMode;

    struct Parts {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Text* header = nullptr;
        engine::Text* description = nullptr;
        engine::Text* storyModeText = nullptr;
        engine::Text* freeModeText = nullptr;
        engine::Text* warningText = nullptr;
        engine::Text* acceptText = nullptr;
        engine::Button* acceptButton = nullptr;
        engine::Transform* storyModeButton = nullptr;
        engine::Transform* freeModeButton = nullptr;
        engine::Image* storyButtonImage = nullptr;
        engine::Image* freeButtonImage = nullptr;
        engine::Image* storyButtonGradient = nullptr;
        engine::Image* freeButtonGradient = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetDifficultiesWindow(std::string prefab) { _difficultiesWindow = std::move(prefab); }

    // Makes the window from its prefab and shows it; the difficulty window its accept opens is
    // made from `difficultyWindow`.
    static PlaymodeWindow* Open(const std::string& difficultyWindow);
    // The slot's play mode, with the craft and shop hints spent: a player who chose how to play
    // has no use for them.
    static void StorePlaymode(Playmodes mode);

    void Show() override;
    void OnStoryButtonClick();
    void OnFreeButtonClick();
    void OnAcceptButtonClick();

    Playmodes ChosenPlaymode() const { return _choosenPlaymode; }
    bool IsAcceptEnabled() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Choose(Playmodes mode, bool feedback);
    void Bind(bool on);

    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Text> _storyModeText;
    engine::Ref<engine::Text> _freeModeText;
    engine::Ref<engine::Text> _warningText;
    engine::Ref<engine::Text> _acceptText;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::Transform> _storyModeButton;
    engine::Ref<engine::Transform> _freeModeButton;
    engine::Ref<engine::Image> _storyButtonImage;
    engine::Ref<engine::Image> _freeButtonImage;
    engine::Ref<engine::Image> _storyButtonGradient;
    engine::Ref<engine::Image> _freeButtonGradient;
    std::string _difficultiesWindow;
    Playmodes _choosenPlaymode = Playmodes::Story;
    engine::RoutineHandle _storyScale;
    engine::RoutineHandle _freeScale;
    float _initTime = 0.0f;
    bool _isAccepted = false;
};
