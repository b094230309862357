#include "game/ui/ShootPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/wildlife/ShootHandler.h"

void ShootPanelUI::SetShotButton(engine::GameObject* button) {
    _shotButton = button;
    if (auto* clickable = button ? button->GetComponent<engine::Button>() : nullptr)
        clickable->onClick.Subscribe(this, ENGINE_METHOD(ShootPanelUI::OnShotButtonPressed));
    HideShotButton();
}

bool ShootPanelUI::IsShotButtonShown() const {
    engine::GameObject* button = _shotButton.Get();
    return button && button->activeSelf();
}

void ShootPanelUI::OnShotButtonPressed() {
    if (!_canShoot) return;
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    ShootHandler::OnStartAimAction.Invoke(PlayerActionsTypes::Shot);
}

void ShootPanelUI::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    _canShoot = setting.Shot.CanShoot;
    if (engine::GameObject* button = _shotButton.Get()) button->SetActive(_canShoot);
}

void ShootPanelUI::HideShotButton() {
    _canShoot = false;
    if (engine::GameObject* button = _shotButton.Get()) button->SetActive(false);
}

void ShootPanelUI::OnEnable() { Bind(true); }
void ShootPanelUI::OnDisable() { Bind(false); }

void ShootPanelUI::Bind(bool on) {
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(ShootPanelUI::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(ShootPanelUI::HideShotButton));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(ShootPanelUI::HideShotButton));
}
