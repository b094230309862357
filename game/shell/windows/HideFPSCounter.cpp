/*
 * Flips a frame-rate counter or version label between hidden and shown at each press while the
 * component is enabled. The flag given to SetTarget must match the target's real state, or the
 * first press changes nothing on screen.
 */
#include "game/shell/windows/HideFPSCounter.h"

#include "engine/core/GameObject.h"
#include "game/shell/windows/GameVersionView.h"

void HideFPSCounter::ChangeVisibilityFPS() {
    if (auto* counter = _hideFps.Get()) counter->SetActive(_fpsHiden);
    _fpsHiden = !_fpsHiden;
}

void HideFPSCounter::OnEnable() { _click.Bind(this, ENGINE_METHOD(HideFPSCounter::ChangeVisibilityFPS)); }

void HideFPSCounter::OnDisable() { _click.Unbind(); }

void HideGameVersion::ChangeVisibilityVersion() {
    if (auto* version = _hideVersion.Get()) version->gameObject()->SetActive(_versionHiden);
    _versionHiden = !_versionHiden;
}

void HideGameVersion::OnEnable() { _click.Bind(this, ENGINE_METHOD(HideGameVersion::ChangeVisibilityVersion)); }

void HideGameVersion::OnDisable() { _click.Unbind(); }
