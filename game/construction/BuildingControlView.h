#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

// The on-screen control of the building mode: a cancel button and a rotate button that turns the
// ghost while it is held (R held on a desktop). Shown while the mode lasts, hidden once the
// placement is approved, as nothing can be turned or cancelled then.
class BuildingControlView : public engine::Behaviour {
public:
    static inline engine::Event<> OnCancel;
    static inline engine::Event<> OnStartRotate;
    static inline engine::Event<> OnStopRotate;

    static constexpr const char* RotateKey = "r";

    void SetCanvasGroup(engine::CanvasGroup* group);

    void Show();
    void Hide();
    bool IsShown() const { return _isShown; }

    void CancelButtonClick();
    void OnRotateButtonPressed();
    void OnRotateButtonUnpressed();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void OnApproved();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _isShown = false;
    bool _keyRotating = false;
    bool _buttonRotating = false;
};
