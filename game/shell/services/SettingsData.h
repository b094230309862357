#pragma once
#include "engine/storage/EnumTraits.h"

// Graphics presets; the numbers are the engine's quality levels.
enum class QualityTypes {
    Low = 0,
    Middle = 1,
    High = 2,
    Ultra = 3,
};
ENGINE_ENUM_NAMES(QualityTypes, Low, Middle, High, Ultra)

// The player's options (sound, music, vibration, controls, quality), one record for the whole
// save file.
class SettingsData {
public:
    bool Sound = true;
    bool Vibrate = true;
    // The movement stick's dynamic mode; off is its floating mode.
    bool Joystick = false;
    QualityTypes Quality = QualityTypes::Middle;
    int SensivityLevel = 5;
    int FPS = 60;
    bool Music = true;
    bool Cursor = true;
    bool AutoPickup = true;

    // All the options of `source`; nothing without one.
    void CopyFrom(const SettingsData* source) {
        if (source) *this = *source;
    }

    template <class A>
    void Serialize(A& a) {
        a("Sound", Sound);
        a("Vibrate", Vibrate);
        a("Joystick", Joystick);
        a("Quality", Quality);
        a("SensivityLevel", SensivityLevel);
        a("FPS", FPS);
        a("Music", Music);
        a("Cursor", Cursor);
        a("AutoPickup", AutoPickup);
    }
};
