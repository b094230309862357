/*
 * Tracks whether a control is pressed, hovered, selected or disabled and tints its target graphic
 * to match. Pointer and selection events change counters and flags, currentSelectionState reduces
 * them to one state, and ApplyState pushes that state's colour. Selection goes through the
 * EventSystem: Select only asks for it, and selected_ turns true in OnSelect. Update repeats the
 * check to catch changes made by canvas groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInternal.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    if (!v && selected_) EventSystem::For(gameObject()->world()).SetSelectedGameObject(nullptr);
    SetVisualDirty();
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Groups are resolved again only when a group changed or a widget moved to another parent,
    // not every frame (nor when an unrelated object is made).
    if (uidetail::GroupVersion() != groupKey_) {
        groupKey_ = uidetail::GroupVersion();
        groupInteractable_ = CanvasGroup::Resolve(gameObject()).interactable;
    }
    return groupInteractable_;
}

void Selectable::SetTransition(SelectableTransition t) {
    transition_ = t;
    ApplyState(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyState(true);
}

Graphic* Selectable::targetGraphic() const {
    // Once a target has been set, even to null, the Graphic on the same object is no longer used
    // as the fallback.
    if (targetSet_) return targetGraphic_.Get();
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    targetSet_ = true;
    appliedValid_ = false;
    ApplyState(true);
}

// The order of the tests is the priority: a control that is both selected and hovered shows
// Selected, and one that can't be used shows Disabled even while held.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressCount_ > 0) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (insideCount_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState(bool instant) {
    if (!gameObject()) return;
    SelectionState state = currentSelectionState();
    // Without this, the call from Update would restart the fade every frame. An instant call gets
    // through with an unchanged state, which SetColors needs to show new colours.
    if (appliedValid_ && state == appliedState_ && !instant) return;
    appliedState_ = state;
    appliedValid_ = true;
    if (transition_ != SelectableTransition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c;
    switch (state) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    c = c * colors_.colorMultiplier;
    g->CrossFadeColor(c, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::Select() {
    if (!IsInteractable()) return;
    EventSystem::For(gameObject()->world()).SetSelectedGameObject(gameObject());
}

void Selectable::Awake() { UIBehaviour::Awake(); }

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    appliedValid_ = false;
    ApplyState(true);
}

void Selectable::OnDisable() {
    UIBehaviour::OnDisable();
    // A pointer's up or exit may not reach a disabled control, and a leftover count would show it
    // as pressed or hovered when enabled again. The handlers stop at zero, so a late event does no
    // harm.
    pressCount_ = 0;
    insideCount_ = 0;
    if (selected_) EventSystem::For(gameObject()->world()).SetSelectedGameObject(nullptr);
    selected_ = false;
    appliedValid_ = false;
    ApplyState(true);
}

// A canvas group can change what is interactable without telling the Selectable: look every frame
// (a compare of two counters unless something changed).
void Selectable::Update() { ApplyState(false); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.pointerId == 1) return;  // the right mouse button does not press controls
    // Counts pointers, so with two fingers down, lifting one leaves the control pressed. The press
    // counts even while not interactable, and shows if the control becomes usable before release.
    ++pressCount_;
    if (IsInteractable()) Select();
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == 1) return;
    if (pressCount_ > 0) --pressCount_;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    ++insideCount_;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    if (insideCount_ > 0) --insideCount_;
    ApplyState(false);
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    ApplyState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    ApplyState(false);
}

}  // namespace engine
