/*
 * Switches a toggle's value, shows or hides its graphic to match, and lets a group keep at most
 * one member on. Value changes meet in Toggle::Set, which tells the group before its own
 * listeners; the group then calls back into the other toggles to turn them off. Clicks and submits
 * pass the checks in OnSubmit first, while the setters skip them.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Toggle::graphic() const { return graphic_.Get(); }

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = g;
    if (g) {
        g->RegisterToggle(this);
        // A toggle that joins while on wins: the members already on are switched off, with
        // callbacks.
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    // Written before the group is told, so listeners of the toggles being switched off already see
    // this one on. Those toggles re-enter Set with false and skip the group call, which ends the
    // recursion after one level.
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && isOn_) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    SetVisualDirty();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0.0f, true);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDestroy();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.pointerId == 1) return;
    BaseEventData b;
    OnSubmit(b);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = group_.Get();
    // The one toggle that is on in a group stays on unless the group allows none.
    if (g && isOn_ && !g->allowSwitchOff()) return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    allowSwitchOff_ = true;
    // Walks a copy, because a callback may register or unregister toggles and so change toggles_
    // mid-loop.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
        if (Toggle* t = r.Get()) {
            if (sendCallback) {
                t->SetIsOn(false);
            } else {
                t->SetIsOnWithoutNotify(false);
            }
        }
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r.Get() || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = r.Get();
        if (!t || t == on) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

}  // namespace engine
