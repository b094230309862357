#pragma once
#include "engine/storage/EnumTraits.h"
#include "game/shell/SingletonBehaviour.h"

enum class TapticTypes {
    Light = 0,
    Medium = 1,
    Heavy = 2,
    Click = 3,
};
ENGINE_ENUM_NAMES(TapticTypes, Light, Medium, Heavy, Click)

// Short haptic pulses for buttons and game events, one service per scene. Pulses asked for too
// close together are dropped, not queued: a burst of taps must not turn into a long buzz.
class VibrateSystem : public SingletonBehaviour<VibrateSystem> {
public:
    // Through the scene's service; nothing without one.
    static void TryToTaptic(TapticTypes type);

    void SetMinTimeBetweenTaptics(float seconds) { _minTimeBwTaptic = seconds; }
    float minTimeBetweenTaptics() const { return _minTimeBwTaptic; }

    // The movement stick switched automatic running on: a light pulse.
    void OnAutoRun() { Pulse(TapticTypes::Light); }

private:
    void Pulse(TapticTypes type);

    float _minTimeBwTaptic = 0.1f;
    float _lastTapticTime = 0.0f;
};
