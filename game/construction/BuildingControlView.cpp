/*
 * Merges a held key and a held on-screen button into one pair of rotate events, and shows or hides
 * the canvas group with the building mode. The mode's enter event calls Show; its exit or the
 * approval calls Hide. Requests go back through static events, so this class needs no pointer to
 * the handler.
 */
#include "game/construction/BuildingControlView.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/construction/BuildingHandler.h"
#include "game/player/InteractionHandler.h"
#include "game/shell/EventBinding.h"

void BuildingControlView::SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }

void BuildingControlView::Awake() { Hide(); }

void BuildingControlView::OnEnable() { Bind(true); }
void BuildingControlView::OnDisable() { Bind(false); }

void BuildingControlView::Bind(bool on) {
    BindEvent(on, BuildingHandler::OnEnterBuildingMode, this, ENGINE_METHOD(BuildingControlView::Show));
    BindEvent(on, BuildingHandler::OnExitBuildingMode, this, ENGINE_METHOD(BuildingControlView::Hide));
    BindEvent(on, InteractionHandler::OnBuilding, this, ENGINE_METHOD(BuildingControlView::OnApproved));
}

void BuildingControlView::Show() {
    _isShown = true;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void BuildingControlView::Hide() {
    // Hiding ends a turn still in progress; with the flags cleared below, no later release would
    // raise the stop event and the listener would go on turning.
    if (_keyRotating || _buttonRotating) OnStopRotate.Invoke();
    _keyRotating = false;
    _buttonRotating = false;
    _isShown = false;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void BuildingControlView::OnApproved() { Hide(); }

void BuildingControlView::CancelButtonClick() {
    if (!_isShown) return;
    OnCancel.Invoke();
    Hide();
}

void BuildingControlView::OnRotateButtonPressed() {
    if (!_isShown) return;
    _buttonRotating = true;
    OnStartRotate.Invoke();
}

void BuildingControlView::OnRotateButtonUnpressed() {
    if (!_buttonRotating) return;
    _buttonRotating = false;
    // The stop is raised only when the last of the two inputs lets go: with the key still held,
    // releasing the button keeps the ghost turning.
    if (!_keyRotating) OnStopRotate.Invoke();
}

void BuildingControlView::Update() {
    if (!_isShown) return;
    const bool held = engine::Input::GetKey(RotateKey);
    // Only a change of the key counts, so holding it raises one start event, not one each frame.
    if (held == _keyRotating) return;
    _keyRotating = held;
    if (_buttonRotating) return;
    if (held)
        OnStartRotate.Invoke();
    else
        OnStopRotate.Invoke();
}
