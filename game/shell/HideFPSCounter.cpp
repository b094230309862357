/*
 * Two button handlers that show or hide a target object, one for the frame counter and one for the
 * version label. Enabling binds the click of the button on the same object, and disabling releases
 * it.
 */
#include "game/shell/HideFPSCounter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/shell/GameVersionView.h"

void HideFPSCounter::ChangeVisibilityFPS() {
    // The flag holds the state the next click applies; it flips even when the target is gone.
    if (auto* counter = _hideFps.Get()) counter->SetActive(_fpsHiden);
    _fpsHiden = !_fpsHiden;
}

void HideFPSCounter::OnEnable() {
    // Already bound: a second subscription would toggle twice per click and so change nothing.
    if (_boundButton) return;
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Subscribe(this, ENGINE_METHOD(HideFPSCounter::ChangeVisibilityFPS));
        _boundButton = button;
    }
}

void HideFPSCounter::OnDisable() {
    if (auto* button = _boundButton.Get()) button->onClick.Unsubscribe(this, &HideFPSCounter::ChangeVisibilityFPS);
    // Clearing the reference lets the next OnEnable bind again.
    _boundButton = nullptr;
}

void HideGameVersion::ChangeVisibilityVersion() {
    if (auto* version = _hideVersion.Get()) version->gameObject()->SetActive(_versionHiden);
    _versionHiden = !_versionHiden;
}

void HideGameVersion::OnEnable() {
    if (_boundButton) return;
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.Subscribe(this, ENGINE_METHOD(HideGameVersion::ChangeVisibilityVersion));
        _boundButton = button;
    }
}

void HideGameVersion::OnDisable() {
    if (auto* button = _boundButton.Get()) button->onClick.Unsubscribe(this, &HideGameVersion::ChangeVisibilityVersion);
    _boundButton = nullptr;
}
