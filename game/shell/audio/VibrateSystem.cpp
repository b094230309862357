/*
 * Turns a pulse request into one haptics call, provided the vibration setting is on and enough
 * time has passed since the last pulse played.
 */
#include "game/shell/audio/VibrateSystem.h"

#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "game/shell/services/Settings.h"


void VibrateSystem::TryToTaptic(TapticTypes type) {
    if (VibrateSystem* system = Instance(); system && !system->IsDestroyed()) system->Pulse(type);
}

void VibrateSystem::Pulse(TapticTypes type) {
    if (!Settings::Current().Vibrate) return;
    float now = engine::Time::time();
    // With the default 0.1 s gap, a pulse played at 5.00 drops a request at 5.05; the drop leaves
    // the timestamp alone.
    if (!(now - _lastTapticTime > _minTimeBwTaptic)) return;
    auto& haptics = engine::Services::Haptics();
    switch (type) {
        case TapticTypes::Light: haptics.Light(); break;
        case TapticTypes::Medium: haptics.Medium(); break;
        case TapticTypes::Heavy: haptics.Heavy(); break;
        case TapticTypes::Click: haptics.Selection(); break;
    }
    _lastTapticTime = now;
}
