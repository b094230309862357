#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class SaveData;
struct TutorialStateSetting;
class VehicleDriverMode;
enum class MiniGameTypes;
enum class WeaponTypes;

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}

// The control panel: the jump, crawl/stand and close-banner buttons, and whether the panel shows
// at all. The jump button never shows in the locations without jumping (SCENE_02, SCENE_04,
// SCENE_07), nor while aiming or crawling; after a jump it stays locked for the jump's recovery
// time (scaled game time), and the crawl button is hidden meanwhile.
class ControlUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnJumpButtonClick;
    // Carries whether the player crawls at the moment of the click.
    static inline engine::Event<bool> OnCrawlButtonClick;
    static inline engine::Event<> OnNeedToShowCursor;
    static inline engine::Event<> OnNeedToHideCursor;
    static inline engine::Event<> OnCloseBannerButtonClick;

    static constexpr float ButtonPopTime = 0.3f;

    void Show();
    void Hide();
    void TryToShowJumpButton();
    void HideJumpButton();
    void ShowCrawlButton();
    void HideCrawlButton();

    // The button handlers (wired to the buttons' clicks while enabled).
    void OnJumpClick();
    void OnCrawlClick();
    void OnCloseBannerClick();

    bool IsCrawlPressed() const { return _isCrawlPressed; }

    // Wiring of the panel.
    void SetPanel(engine::CanvasGroup* group);
    void SetButtons(engine::GameObject* jump, engine::GameObject* crawl, engine::GameObject* closeBanner);
    // The crawl button's picture and its two sprite names: to crawl, and to stand up again.
    void SetCrawlSprites(engine::Image* icon, std::string crawlSprite, std::string standSprite);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Bind(bool on);
    bool IsJumpForbiddenInScene() const;
    void RefreshCloseBannerButton();
    void SetCrawlSprite(const std::string& sprite);
    void SetButtonInteractable(engine::Button* button, bool interactable);

    void OnJump(float recoveryTime);
    void OnSit(float duration);
    void OnStand(float duration);
    void OnMiniGameStarted(MiniGameTypes);
    void OnMiniGameFinished(MiniGameTypes);
    void OnVehicleEnterStarted(VehicleDriverMode&);
    void OnVehicleExited(VehicleDriverMode& mode);
    // Back after a death at the wheel, once the player is revived.
    void OnReviveAfterVehicle();
    void HideJumpAndCrawl();
    void OnTutorialState(const TutorialStateSetting&);
    void OnFinishTutorial();
    void OnEnterConstructionMode();
    void OnExitConstructionMode();
    void OnStartAim(WeaponTypes);
    void OnFinishAim(WeaponTypes);
    void OnShowBanner();
    void OnHideBanner();
    void OnLoadSave(SaveData&);

    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::GameObject> _closeBannerButton;
    engine::Ref<engine::GameObject> _jumpButton;
    engine::Ref<engine::GameObject> _crawlButton;
    engine::Ref<engine::Image> _crawlIcon;
    std::string _crawlSprite;
    std::string _standSprite;
    engine::Ref<engine::Button> _jumpButtonComp;
    engine::Ref<engine::Button> _crawlButtonComp;
    engine::Ref<engine::Button> _closeBannerButtonComp;
    engine::RoutineHandle _jumpRecovery;
    engine::RoutineHandle _crawlRecovery;
    int _jumpClickToken = 0;
    int _crawlClickToken = 0;
    int _closeBannerClickToken = 0;
    bool _isCrawlPressed = false;
    bool _isAimActive = false;
    bool _isBannerShown = false;
    bool _isConstructionModeActive = false;
    bool _isVehicleDrivingModeActive = false;
    bool _isHiddenByDeathAtTheWheel = false;
};
