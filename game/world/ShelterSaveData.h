#pragma once
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/LightVector3.h"

// One placed shelter in the save file. The live shelter holds this very record after a load and
// writes its pose into it before each save.
class ShelterSaveData {
public:
    LightVector3 Pos;
    // Euler angles in degrees.
    LightVector3 Rot;
    // The sleeping place's local Euler angles and its yaw, which every record of this version has.
    LightVector3 LocalRot;
    float LocalAngleY = 0.0f;
    bool HasLocalAngleY = false;
    // Condition points, 0..100.
    float Condition = static_cast<float>(GlobalConstants::MaxCondition);

    template <class A>
    void Serialize(A& a) {
        a("Pos", Pos);
        a("Rot", Rot);
        a("LocalRot", LocalRot);
        a("LocalAngleY", LocalAngleY);
        a("HasLocalAngleY", HasLocalAngleY);
        a("Condition", Condition);
    }
};
