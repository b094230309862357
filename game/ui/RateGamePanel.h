#pragma once
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The rate prompt: five stars, submit and later. Four or five stars ask the store for a review;
// any submit marks the game rated for good (SaveData.Analytics.RateDone), later only closes it.
class RateGamePanel : public Window {
public:
    static constexpr int StarCount = 5;
    // Fewer stars than this are not sent to the store.
    static constexpr int StarsForReview = 4;

    // Raised after submit or later.
    static inline engine::Event<> OnRateComplete;

    struct Parts {
        engine::Text* header = nullptr;
        engine::Text* description = nullptr;
        engine::Text* laterText = nullptr;
        engine::Text* submitText = nullptr;
        engine::Button* laterButton = nullptr;
        engine::Button* submitButton = nullptr;
        std::array<engine::Image*, StarCount> stars{};
    };
    void SetParts(const Parts& parts);
    void SetStarSprites(std::string on, std::string off);

    // Always opens with five stars lit, whatever was chosen last time.
    void Show() override;
    // Stars 1..count lit, the rest dark.
    void StarClick(int starCount);
    void OnSubmitClick();
    void OnLaterClick();
    void CallToShowInAppReview();

    int CurrentStarCount() const { return _currentStarCount; }
    bool IsStarLit(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);

    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _descText;
    engine::Ref<engine::Text> _laterText;
    engine::Ref<engine::Text> _submitText;
    engine::Ref<engine::Button> _laterButton;
    engine::Ref<engine::Button> _submitButton;
    std::array<engine::Ref<engine::Image>, StarCount> _starButtons;
    std::string _starOn = "icon:★";
    std::string _starOff = "icon:☆";
    int _currentStarCount = StarCount;
};
