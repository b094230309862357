/*
 * Holds one flag per hint, all false in a fresh object, and passes them to whatever archive
 * Serialize is given. It has no logic to set or test them.
 */
#pragma once

// Which context hint has already been shown once in a slot.
class ContextTutorialSaveData {
public:
    bool HungerWarningTutorial = false;
    bool HungerEmptyTutorial = false;
    bool TemperatureWarningTutorial = false;
    bool TemperatureEmptyTutorial = false;
    bool ThirstWarningTutorial = false;
    bool ThirstEmptyTutorial = false;
    bool EnergyWarningTutorial = false;
    bool EnergyEmptyTutorial = false;
    bool HealthWarningTutorial = false;
    bool ToolWarningTutorial = false;
    bool WeaponWarningTutorial = false;
    bool ClothesWarningTutorial = false;
    bool BlizzardTutorial = false;

    // The string is the stored key, so changing it cuts the flag off from records written under
    // the old name, while renaming only the member leaves them readable. A new flag needs its own
    // line here, or it is not stored.
    template <class A>
    void Serialize(A& a) {
        a("HungerWarningTutorial", HungerWarningTutorial);
        a("HungerEmptyTutorial", HungerEmptyTutorial);
        a("TemperatureWarningTutorial", TemperatureWarningTutorial);
        a("TemperatureEmptyTutorial", TemperatureEmptyTutorial);
        a("ThirstWarningTutorial", ThirstWarningTutorial);
        a("ThirstEmptyTutorial", ThirstEmptyTutorial);
        a("EnergyWarningTutorial", EnergyWarningTutorial);
        a("EnergyEmptyTutorial", EnergyEmptyTutorial);
        a("HealthWarningTutorial", HealthWarningTutorial);
        a("ToolWarningTutorial", ToolWarningTutorial);
        a("WeaponWarningTutorial", WeaponWarningTutorial);
        a("ClothesWarningTutorial", ClothesWarningTutorial);
        a("BlizzardTutorial", BlizzardTutorial);
    }
};
