#pragma once
#include <cmath>
#include <limits>

// The slot's vehicle fuel: the level of the tank and the tank's size when the game was saved.
class VehicleFuelSaveData {
public:
    bool HasSavedFuel = false;
    float CurrentFuel = 0;
    float MaxFuel = 0;
    // Not saved: whether the file held a number for each. A field missing, null or of another type
    // is read as no level at all (a full tank of the configured size), never as the 0 the reader
    // would keep.
    bool IsCurrentFuelNumber = true;
    bool IsMaxFuelNumber = true;

    template <class A>
    void Serialize(A& a) {
        a("HasSavedFuel", HasSavedFuel);
        if constexpr (A::IsReading) {
            ReadNumber(a, "CurrentFuel", CurrentFuel, IsCurrentFuelNumber);
            ReadNumber(a, "MaxFuel", MaxFuel, IsMaxFuelNumber);
        } else {
            a("CurrentFuel", CurrentFuel);
            a("MaxFuel", MaxFuel);
        }
    }

private:
    // A field the reader could not take leaves the NaN put there first (a wrong type is logged by
    // the reader); the record then holds 0 and remembers that it held no number.
    template <class A>
    static void ReadNumber(A& a, const char* name, float& value, bool& isNumber) {
        value = std::numeric_limits<float>::quiet_NaN();
        a(name, value);
        isNumber = !std::isnan(value);
        if (!isNumber) value = 0;
    }
};
