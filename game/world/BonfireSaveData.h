#pragma once
#include <string>

#include "game/shell/save/LightVector3.h"

// The save record of one fire. The live fire holds this very record (shared with the save tree)
// and writes its pose and clock into it before each save.
class BonfireSaveData {
public:
    // Burn minutes left; the fire burns while above 0.
    float Health = 0.0f;
    LightVector3 Pos;
    // Euler angles in degrees.
    LightVector3 Rot;
    // Yaw of the first child (the rotation pivot) and whether there was one when it was stored.
    float LocalAngleY = 0.0f;
    bool HasLocalAngleY = false;
    // Game hour since the start when the fire was made or last fed.
    int LastInteractionHour = 0;
    // A furnace's or fireplace's record: the construction mode restores it.
    bool IsConstruction = false;
    // Game minute since the start at which the record was last collected for a save.
    float LastSavedMinute = 0.0f;
    // The stable id of a fire placed in the scene by design; empty for fires made in play. A record
    // with an id binds to that fire at load instead of making a new one.
    std::string Id;

    template <class A>
    void Serialize(A& a) {
        a("Health", Health);
        a("Pos", Pos);
        a("Rot", Rot);
        a("LocalAngleY", LocalAngleY);
        a("HasLocalAngleY", HasLocalAngleY);
        a("LastInteractionHour", LastInteractionHour);
        a("IsConstruction", IsConstruction);
        a("LastSavedMinute", LastSavedMinute);
        a("Id", Id);
    }
};
