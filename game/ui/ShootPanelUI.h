#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
struct TutorialStateSetting;

// The aim and fire buttons of a ranged weapon. So far the fire button the tutorial's hunt teaches:
// it shows while a tutorial step allows the shot, and its press reports the shot the hunt waits
// for. Aiming, the arrow's flight and the buttons of play after the tutorial come with the
// shooting itself; until then the button stays hidden outside the lessons, so it never promises a
// shot that nothing fires.
class ShootPanelUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartAimPressed;
    static inline engine::Event<> OnFinishAimPressed;

    void SetShotButton(engine::GameObject* button);
    bool IsShotButtonShown() const;
    void OnShotButtonPressed();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void HideShotButton();

    engine::Ref<engine::GameObject> _shotButton;
    bool _canShoot = false;
};
