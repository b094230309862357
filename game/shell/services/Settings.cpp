#include "game/shell/services/Settings.h"

#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"

SettingsData& Settings::ActualData(SettingsData& fallback) {
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* tree = saves ? saves->Data() : nullptr;
    if (!tree) return fallback;
    // Completion makes a missing record and touches nothing that exists, so with the record there
    // the result is the same without walking the five slots.
    if (!tree->Settings) tree->EnsureInitialized();
    return *tree->Settings;
}

SettingsData& Settings::Data() { return ActualData(_defaultData); }

SettingsData& Settings::Current() {
    if (Settings* settings = Instance()) return settings->Data();
    static SettingsData defaults;
    return ActualData(defaults);
}
