#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/DamageType.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class Item;
class SaveData;
class ShootHandler;
struct TutorialStateSetting;

// The HUD part of a ranged weapon: the aim button while a bow or firearm is in hand, and while
// aiming the shoot panel with a left and a right shot button and a cancel button. It neither
// aims nor shoots: its three events are what the shooting and the player's movement act on, and
// it follows the shooting's events to show, hide and rest its buttons. The aim button shows
// whether there is ammunition; pressing it without any says so as a thought.
//
// Each tutorial step decides whether aiming may start, may end and whether a shot is allowed.
// During a tutorial the panel stays in aim mode until a step lets it leave, whatever asks. A step
// that allows the shot before the player can aim (the hare hunt) shows the left shot button on its
// own, and its press reports the shot the lesson waits for.
//
// On a desktop Q or the right mouse button aims and stops aiming, Space fires.
class ShootPanelUI : public engine::Behaviour, public IPausable {
public:
    static inline engine::Event<> OnStartAimPressed;
    static inline engine::Event<> OnFinishAimPressed;
    static inline engine::Event<> OnShootPressed;
    static inline engine::Event<const std::string&> OnCallThought;

    static constexpr const char* AimKey = "q";
    static constexpr const char* ShotKey = "space";

    struct Parts {
        engine::GameObject* shootPanel = nullptr;
        engine::Button* leftShotButton = nullptr;
        engine::Button* rightShotButton = nullptr;
        engine::Button* cancelButton = nullptr;
        engine::Button* aimButton = nullptr;
        engine::Image* aimButtonImage = nullptr;
        std::string aimButtonHaveBullets;
        std::string aimButtonEmptyBullets;
    };
    void SetParts(const Parts& parts);
    // Where the shooting is when it is not on the player (tests).
    void SetShootHandler(ShootHandler* handler);

    // The scene's button operations.
    void OnStartAim();
    void OnShootButtonClick();
    void OnCancelAim();

    bool IsAiming() const { return _isAiming; }
    WeaponTypes CurrentWeaponType() const { return _currentWeaponType; }
    bool TutorialAllowsEnterAim() const { return _tutorialAllowsEnterAim; }
    bool TutorialBlocksExitAim() const { return _tutorialBlocksExitAim; }
    bool TutorialAllowsShot() const { return _tutorialAllowsShot; }
    bool IsAimButtonShown() const;
    bool AreShotButtonsInteractable() const;
    const std::string& AimButtonSprite() const;

    // Event handlers.
    void OnLoadSave(SaveData& data);
    void OnGettingWeapon(const Weapon* weapon);
    void OnGettingTool(ToolTypes type);
    void RefreshAimButton();
    void OnCollectItem(const Item* item, int count);
    void OnDie(DamageType type);
    // A finished task hands the player its reward screen: he stops aiming, as at death.
    void OnTaskComplete(int taskNumber, const std::string& taskType);
    void ShowAimButton();
    void HideAimButton();
    void OnDelayToEnableShotButton(float seconds);
    void OnStartTutorial();
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial();
    void OnStartCutscene();

    void Pause() override {}
    void Resume() override {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void BindEvents(bool on);
    ShootHandler* Handler();
    bool ReadyToShoot();
    void SetShotButtonsInteractable(bool interactable);
    static void SetActive(engine::Button* button, bool active);
    static bool IsActive(const engine::Button* button);

    engine::Ref<engine::GameObject> _shootPanel;
    engine::Ref<engine::Button> _leftShotButton;
    engine::Ref<engine::Button> _rightShotButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _aimButton;
    engine::Ref<engine::Image> _aimButtonImage;
    std::string _aimButtonHaveBullets;
    std::string _aimButtonEmptyBullets;

    engine::Ref<ShootHandler> _shootHandler;
    engine::RoutineHandle _enableButtons;
    WeaponTypes _currentWeaponType = WeaponTypes::Knife;
    bool _isAiming = false;
    bool _tutorialAllowsEnterAim = true;
    // Leaving aim mode is blocked by the running tutorial step.
    bool _tutorialBlocksExitAim = false;
    bool _tutorialAllowsShot = true;
    bool _isTutorial = false;
};
