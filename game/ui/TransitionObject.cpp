/*
 * Runs a scene exit from the player's entry into its trigger to the move itself. Entry finds a
 * dialog, marks the question as open and subscribes to the dialog's two answers; approval saves
 * and hands the target to the scene transitor, while refusal closes the question and makes the
 * exit ready to ask again. The flag _isAsking and the dialog subscriptions belong together, so
 * code that changes one must keep the other in step.
 */
#include "game/ui/TransitionObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/player/PlayerManager.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/shell/windows/ConfirmationWindow.h"

void TransitionObject::Enable() {
    // Without a target this call switches the collider off, even if it was on before.
    if (auto* zone = _zoneCollider.Get()) zone->SetEnabled(_target.has_value());
}

void TransitionObject::Disable() {
    if (auto* zone = _zoneCollider.Get()) zone->SetEnabled(false);
}

bool TransitionObject::IsOpen() const {
    const auto* zone = _zoneCollider.Get();
    return zone && zone->enabled();
}

void TransitionObject::SetConfirmation(engine::GameObject* canvasObject, ConfirmationWindow* window) {
    // The subscriptions must come off the old dialog before the reference is replaced, since
    // BindConfirmation reaches only the dialog held at that moment. An open question then goes on
    // listening through the new one.
    if (_isAsking) BindConfirmation(false);
    _confirmationCanvasObject = canvasObject;
    _confirmationWindow = window;
    if (_isAsking) BindConfirmation(true);
}

void TransitionObject::FindSharedConfirmation() {
    // A dialog given through SetConfirmation takes precedence; the scene is searched only while
    // none is held.
    if (_confirmationWindow) return;
    engine::GameObject* canvas = gameObject()->world().FindByPath(ConfirmationCanvasName);
    if (canvas) _confirmationWindow = canvas->GetComponentInChildren<ConfirmationWindow>(true);
}

void TransitionObject::Start() { FindSharedConfirmation(); }

void TransitionObject::OnSetPlaymode(Playmodes mode) {
    // Story mode leaves the zone as it is, and any other mode opens it.
    if (mode != Playmodes::Story) Enable();
}

void TransitionObject::OnTriggerEnter(engine::Collider& other) {
    // A second entry while the question is open would ask twice and then save and move twice.
    if (_isAsking || !IsOpen() || !_target) return;
    // The search goes up through the parents, so a collider on a child of the player's object
    // counts as the player, while other bodies are ignored.
    if (!other.gameObject() || !other.gameObject()->GetComponentInParent<PlayerManager>()) return;
    // Asked again on entry because the search in Start may have found no dialog.
    FindSharedConfirmation();
    ConfirmationWindow* dialog = _confirmationWindow.Get();
    if (!dialog) {
        engine::Log::Warning("[TransitionObject] " + gameObject()->name + " has no confirmation to ask through");
        return;
    }
    // Set only once a dialog is certain: after the early return above, the next entry can try
    // again.
    _isAsking = true;
    OnOpenConfirmationWindow.Invoke();
    if (engine::GameObject* canvas = _confirmationCanvasObject.Get()) canvas->SetActive(true);
    dialog->Init(ConfirmationTypes::SceneTransition, *_target, false);
    BindConfirmation(true);
}

// Relies on the target checked at entry still being set, as it is read here without another test.
void TransitionObject::OnApproveTransit() {
    const std::string name(engine::EnumName(*_target));
    if (!engine::SceneManager::SceneExists(name)) {
        // Nothing is saved for a move that cannot happen: the player stays as he was.
        engine::Log::Warning("[TransitionObject] " + gameObject()->name + " leads to " + name +
                             ", which has no scene; the player stays");
        // Takes the refusal path, so the canvas closes, the subscriptions go and a later entry can
        // ask again.
        OnCancelTransit();
        return;
    }
    // The handlers stay: the scene is being left.
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(true);
    if (SceneTransitor* transitor = SceneTransitor::Instance()) transitor->Transite(*_target);
}

void TransitionObject::OnCancelTransit() {
    OnCloseConfirmationWindow.Invoke();
    if (engine::GameObject* canvas = _confirmationCanvasObject.Get()) canvas->SetActive(false);
    BindConfirmation(false);
    _isAsking = false;
}

void TransitionObject::BindConfirmation(bool on) {
    ConfirmationWindow* dialog = _confirmationWindow.Get();
    if (!dialog) return;
    // Removing first makes a repeated bind harmless: without it, one approval could run the
    // handler twice, with two saves and two moves.
    dialog->OnApprove.Unsubscribe(this, &TransitionObject::OnApproveTransit);
    dialog->OnCancel.Unsubscribe(this, &TransitionObject::OnCancelTransit);
    if (!on) return;
    dialog->OnApprove.Subscribe(this, &TransitionObject::OnApproveTransit);
    dialog->OnCancel.Subscribe(this, &TransitionObject::OnCancelTransit);
}

void TransitionObject::OnEnable() {
    PlaymodeWindow::OnSetMode.Subscribe(this, ENGINE_METHOD(TransitionObject::OnSetPlaymode));
    TutorialUI::OnSetPlaymode.Subscribe(this, ENGINE_METHOD(TransitionObject::OnSetPlaymode));
}

void TransitionObject::OnDisable() {
    PlaymodeWindow::OnSetMode.Unsubscribe(this, ENGINE_METHOD(TransitionObject::OnSetPlaymode));
    TutorialUI::OnSetPlaymode.Unsubscribe(this, ENGINE_METHOD(TransitionObject::OnSetPlaymode));
    // A disabled exit must not answer the shared dialog, which other exits may be asking through.
    // Clearing the flag lets the exit ask again once enabled.
    BindConfirmation(false);
    _isAsking = false;
}
