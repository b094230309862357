#pragma once
#include <set>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/player/CursorIconTypes.h"
#include "game/shell/IPausable.h"
#include "game/ui/CursorSettingsSO.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

class SaveData;
class VehicleDriverMode;
enum class DogState;
enum class MiniGameTypes;
enum class SceneNames;
enum class WeaponTypes;
struct TutorialStateSetting;

// What has the HUD canvas switched off. The canvas shows only while none is left, so closing one
// screen never brings the HUD back over another that is still open.
enum class HudHideReason { Inventory, Pause, Construction, TimeSkip, Fishing };

// The on-foot HUD's hub: the HUD buttons (inventory, construction, shop, pause, cook, dog call)
// with their rules, the look cursor and its label, the aim cross-hair, the
// overweight mark, the blizzard icon and the daily-reward sign. It keeps no saved state: every
// flag is rebuilt from the events of the screens that take the player's attention.
class GameUI : public engine::Behaviour, public IPausable {
public:
    static constexpr float DogCallRefreshInterval = 0.2f;
    static constexpr float PopScaleTime = 0.2f;
    static constexpr float BlizzardFadeTime = 0.2f;
    static constexpr float OverweightShownLoad = 0.9f;
    static constexpr const char* DefaultDogCallKey = "DogCall_Button";

    static inline engine::Event<> OnInventoryButtonClick;
    static inline engine::Event<> OnConstructionButtonPress;
    static inline engine::Event<> OnShopButtonClicked;
    // The pause button (Escape on a desktop) was pressed: the pause menu opens.
    static inline engine::Event<> OnPauseClick;
    static inline engine::Event<> OnCookClick;
    // A dog call failed with a reason, already localised.
    static inline engine::Event<const std::string&> OnCallThought;

    struct Parts {
        engine::Canvas* canvas = nullptr;
        engine::GameObject* inventoryButton = nullptr;
        engine::GameObject* constructionButton = nullptr;
        engine::GameObject* shopButton = nullptr;
        engine::GameObject* pauseButton = nullptr;
        engine::GameObject* cookButton = nullptr;
        engine::GameObject* dogCallButton = nullptr;
        engine::Image* inventoryOverWeightIcon = nullptr;
        engine::GameObject* shopDailyRewardSign = nullptr;
        engine::Text* dogCallButtonText = nullptr;
        engine::GameObject* cursor = nullptr;
        engine::Image* cursorImage = nullptr;
        engine::Text* cursorText = nullptr;
        engine::GameObject* aimCursor = nullptr;
        engine::CanvasGroup* blizzardIcon = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetOverweightColors(engine::Color closeTo, engine::Color over) {
        _closeToOverWeightColor = closeTo;
        _overWeightColor = over;
    }
    void SetCursorSettings(CursorSettingsSO settings) { _cursorSettings = std::move(settings); }
    const CursorSettingsSO& CursorSettings() const { return _cursorSettings; }

    // Button rules.
    void ShowInventoryButton();
    void ShowConstructionButton();
    void ShowShopButton();
    // The look cursor shows with the cursor option on and no aim; never while driving.
    void ShowCursor();
    void HideCursor();

    void OnStartLookAtSomething(CursorIconTypes type, const std::string& label);
    void OnStopLookAtSomething();
    void OnChangeWeight(float load);
    void OnBlizzardActivityChanged(bool active);
    void RefreshDogCallButtonVisibility();
    bool CanShowDogCallButton() const;

    // The button handlers the scene binds.
    void OnInventoryButtonPressed();
    void OnConstructionButtonPressed();
    void OnShopButtonPressed();
    void OnPauseButtonPressed();
    void OnCookClicked();
    void OnDogCallButtonPressed();

    void AddHideReason(HudHideReason reason);
    void RemoveHideReason(HudHideReason reason);
    bool IsCanvasShown() const;
    bool HasHideReason(HudHideReason reason) const { return _hideReasons.count(reason) > 0; }

    CursorIconTypes CursorType() const { return _cursorType; }
    const std::string& CursorLabel() const;
    bool IsCursorShown() const;
    bool IsButtonShown(engine::GameObject* button) const;
    bool IsCookButtonShown() const { return IsButtonShown(_cookButton.Get()); }
    bool IsSceneConstructionAllowed() const { return _isSceneConstructionRestriction; }
    // How often the dog-call check ran (the per-frame check is throttled to 0.2 s).
    int DogCallChecks() const { return _dogCallChecks; }
    // The whistle the next successful call plays.
    int WhistleClipIndex() const { return _whistleClipIndex; }

    void Pause() override;
    void Resume() override;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void SetButton(engine::Ref<engine::GameObject>& button, bool shown);
    void PopScale(engine::GameObject* button);
    void ApplyCanvas();
    void SetDogCallLabel();
    void ResetCursorLook();

    void OnLoadSave(SaveData& data);
    void OnGameMinimized(bool value);
    void OnStartSkipping() { AddHideReason(HudHideReason::TimeSkip); }
    void OnFinishSkipping() { RemoveHideReason(HudHideReason::TimeSkip); }
    void OnOpenInventory();
    void OnCloseInventory();
    void OnOpenInventoryState();
    void OnCloseInventoryState();
    void OnStartAim(WeaponTypes);
    void OnFinishAim(WeaponTypes);
    void ShowCookButton();
    void HideCookButton();
    void OnEnterPause();
    void OnExitPause();
    void OnChangeCursor(bool shown);
    void OnEnterConstructionMode() { AddHideReason(HudHideReason::Construction); }
    void OnExitConstructionMode() { RemoveHideReason(HudHideReason::Construction); }
    void OnEnterBuildingMode();
    void OnExitBuildingMode();
    void OnOpenConstructionShop();
    void OnCloseConstructionShop();
    void OnOpenShop();
    void OnCloseShop();
    void OnClaimDailyReward(int);
    void OnOpenSkillsWindow();
    void OnCloseSkillsWindow();
    void OnStartCutscene();
    void OnStartTutorial();
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial();
    void OnStartMiniGame(MiniGameTypes type);
    void OnFinishMiniGame(MiniGameTypes type);
    void OnVehicleEnterStarted(VehicleDriverMode& mode);
    void OnVehicleExited(VehicleDriverMode& mode);
    // Back after a death at the wheel, once the player is revived.
    void OnReviveAfterVehicle();
    void ShowAfterVehicle();
    void OnOpenConfirmationWindow();
    void OnCloseConfirmationWindow();
    void OnDogStateChanged(DogState) { RefreshDogCallButtonVisibility(); }
    void OnDogTransformChanged(SceneNames, engine::Vector3, engine::Vector3) { RefreshDogCallButtonVisibility(); }

    engine::Ref<engine::Canvas> _gameUICanvas;
    engine::Ref<engine::GameObject> _inventoryButton;
    engine::Ref<engine::GameObject> _constructionButton;
    engine::Ref<engine::GameObject> _shopButton;
    engine::Ref<engine::GameObject> _pauseButton;
    engine::Ref<engine::GameObject> _cookButton;
    engine::Ref<engine::GameObject> _dogCallButton;
    engine::Ref<engine::Image> _inventoryOverWeightIcon;
    engine::Color _closeToOverWeightColor{1.0f, 0.8f, 0.3f, 1};
    engine::Color _overWeightColor{0.95f, 0.25f, 0.2f, 1};
    engine::Ref<engine::GameObject> _shopDailyRewardSign;
    engine::Ref<engine::Text> _dogCallButtonText;
    std::string _dogCallLocalizationKey = DefaultDogCallKey;
    engine::Ref<engine::GameObject> _cursor;
    engine::Ref<engine::Image> _cursorImage;
    engine::Ref<engine::Text> _cursorText;
    CursorSettingsSO _cursorSettings;
    engine::Ref<engine::GameObject> _aimCursor;
    engine::Ref<engine::CanvasGroup> _blizzardIconCanvasGroup;

    std::set<HudHideReason> _hideReasons;
    CursorIconTypes _cursorType = CursorIconTypes::Empty;
    bool _isTutorialState = false;
    bool _isInventoryOpen = false;
    bool _isAimActive = false;
    bool _isPauseActive = false;
    bool _isOpenShop = false;
    bool _isOpenConstructionShop = false;
    bool _isBuildingModeActive = false;
    bool _tutorialInventoryButtonStatus = true;
    bool _isConfirmationWindowOpen = false;
    bool _isSkillsWindowOpen = false;
    bool _isVehicleDrivingModeActive = false;
    bool _isHiddenByDeathAtTheWheel = false;
    bool _isSceneConstructionRestriction = true;
    float _nextDogCallRefreshTime = 0.0f;
    int _dogCallChecks = 0;
    // The next whistle of the call button's list.
    int _whistleClipIndex = 0;
};
