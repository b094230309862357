/*
 * Sends haptic pulses through the platform service, subject to the player's option and a minimum
 * gap between pulses. One timer serves all pulse types, so a light pulse can suppress a heavy one
 * that follows at once.
 */
#include "game/shell/VibrateSystem.h"

#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "game/shell/SaveData.h"
#include "game/shell/SaveSystem.h"
#include "game/shell/SettingsData.h"

namespace {
// The player's option as the save tree holds it; the default (on) before a tree exists.
bool IsVibrationOn() {
    SaveSystem* saves = SaveSystem::Instance();
    const SaveData* data = saves ? saves->Data() : nullptr;
    return !data || !data->Settings || data->Settings->Vibrate;
}
}  // namespace

void VibrateSystem::TryToTaptic(TapticTypes type) {
    if (VibrateSystem* system = Instance(); system && !system->IsDestroyed()) system->Pulse(type);
}

void VibrateSystem::Pulse(TapticTypes type) {
    if (!IsVibrationOn()) return;
    float now = engine::Time::time();
    // The gap has to be exceeded: a request exactly at the minimum is dropped too.
    if (!(now - _lastTapticTime > _minTimeBwTaptic)) return;
    auto& haptics = engine::Services::Haptics();
    switch (type) {
        case TapticTypes::Light: haptics.Light(); break;
        case TapticTypes::Medium: haptics.Medium(); break;
        case TapticTypes::Heavy: haptics.Heavy(); break;
        case TapticTypes::Click: haptics.Selection(); break;
    }
    // Dropped requests return before this, so a rapid burst does not keep pushing the next pulse
    // back.
    _lastTapticTime = now;
}
