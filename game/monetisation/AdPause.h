#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// The ad break: when the pause menu opens and the ads system judges one due, a screen over the menu
// with a header, a line of text and Continue. Continue asks for an interstitial and pays a little
// money when the request is accepted (not when it is displayed); the overlay then closes at once.
class AdPause : public engine::Behaviour {
public:
    static constexpr int InterstitialMoney = 30;
    static constexpr float InterstitialDelay = 0.2f;
    static constexpr float FadeTime = 1.0f;

    // The money to add, routed by the save system to the global wallet as rewarded money.
    static inline engine::Event<int> OnAddInterstitialMoney;

    struct Parts {
        engine::Canvas* canvas = nullptr;
        // What takes the touches while shown: the full-screen dim.
        engine::Image* raycaster = nullptr;
        engine::CanvasGroup* group = nullptr;
        engine::Text* header = nullptr;
        engine::Text* desc = nullptr;
        engine::Text* continueText = nullptr;
        engine::Button* continueButton = nullptr;
    };
    void SetParts(const Parts& parts);

    // On the ads system's OnNeedToShowAdPause; a second one while shown is ignored.
    void TryToShowAdPause();
    void OnContinueClick();
    bool IsActive() const { return _isActive; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void Hide();
    engine::Routine FadeIn();

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _raycaster;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _desc;
    engine::Ref<engine::Text> _continueText;
    engine::Ref<engine::Button> _continueButton;
    engine::RoutineHandle _fade;
    bool _isActive = false;
};
