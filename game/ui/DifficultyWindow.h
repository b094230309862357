#pragma once
#include <array>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/RoutineScheduler.h"
#include "game/shell/difficulty/Difficulties.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// The choice of a new game's difficulty: three levels, a description of the one tapped, and an
// accept that stays off until a level is chosen. The tutorial and the play-mode window create the
// "DifficultyWindow" template and show it; the game waits paused until the player accepts, then
// the choice is saved and the template goes.
class DifficultyWindow : public Window {
public:
    static constexpr const char* Prefab = "DifficultyWindow";
    static constexpr float ChosenScale = 1.1f;
    static constexpr float ScaleTime = 0.3f;
    // The easy button sits under the finger that opened the window; a tap in its first second is
    // taken as that same touch and gets no feedback.
    static constexpr float EasyFeedbackDelay = 1.0f;
    static constexpr float DestroyDelay = 0.5f;

    // Stored and saved, before the game resumes.
    static inline engine::Event<> OnSetDifficulty;

    struct Level {
        engine::Transform* button = nullptr;
        engine::Image* image = nullptr;
        engine::Image* gradient = nullptr;
    };
    struct Parts {
        engine::Text* header = nullptr;
        engine::Text* description = nullptr;
        std::array<engine::Text*, 3> levelTexts{};
        engine::Text* warning = nullptr;
        engine::Text* acceptText = nullptr;
        engine::Button* accept = nullptr;
        std::array<Level, 3> levels{};
    };
    void SetParts(const Parts& parts);

    void Show() override;
    void OnEasyButtonClick() { Choose(Difficulties::Easy); }
    void OnNormalButtonClick() { Choose(Difficulties::Normal); }
    void OnHardButtonClick() { Choose(Difficulties::Hard); }
    void OnAcceptButtonClick();

    Difficulties ChosenDifficulty() const { return _choosenDifficulty; }
    bool CanAccept() const;
    const std::string& Description() const;

private:
    void Choose(Difficulties level);
    void StopScales();

    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _description;
    std::array<engine::Ref<engine::Text>, 3> _levelTexts;
    engine::Ref<engine::Text> _warning;
    engine::Ref<engine::Text> _acceptText;
    engine::Ref<engine::Button> _accept;
    std::array<engine::Ref<engine::Transform>, 3> _buttons;
    std::array<engine::Ref<engine::Image>, 3> _images;
    std::array<engine::Ref<engine::Image>, 3> _gradients;
    std::array<engine::RoutineHandle, 3> _scales;
    Difficulties _choosenDifficulty = Difficulties::Normal;
    float _initTime = 0.0f;
};

// The template: a screen canvas above the HUD with the window in it, shown by the caller.
void RegisterDifficultyWindowPrefab();
