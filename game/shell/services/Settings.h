#pragma once
#include "game/shell/services/SettingsData.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

// The player's options as every part of the game reads them: the save tree's record once the
// save file was read, the built-in defaults before. Changing an option never saves; it reaches
// the file with the next save of the game.
class Settings : public SingletonBehaviourDontDestroy<Settings> {
public:
    // The record in effect. Called per sound and per frame, so it only completes the tree when the
    // record is missing (completion would create it), instead of completing every slot each time.
    SettingsData& Data();

    bool Sound() { return Data().Sound; }
    bool Music() { return Data().Music; }
    bool Vibrate() { return Data().Vibrate; }
    bool Joystick() { return Data().Joystick; }
    bool AutoPickup() { return Data().AutoPickup; }
    bool Cursor() { return Data().Cursor; }
    int SensitivityLevel() { return Data().SensivityLevel; }

    // All nine options (the main menu's settings window as it closes); nothing without a record.
    void UpdateSettings(const SettingsData* newSettings) { Data().CopyFrom(newSettings); }
    void UpdateSound(bool status) { Data().Sound = status; }
    void UpdateCursor(bool status) { Data().Cursor = status; }

    // The options for code that may run without the service (tests, a scene started on its own):
    // the service's record, else the tree's, else the defaults.
    static SettingsData& Current();

private:
    static SettingsData& ActualData(SettingsData& fallback);

    SettingsData _defaultData;
};
