#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

// Where the player stands and faces, at full precision (not LightVector3): the player is put back
// exactly where the game was saved.
class PlayerTransfromData {
public:
    engine::Vector3 Position;
    engine::Quaternion CharacterRotation = engine::Quaternion::identity();
    // Written once at creation and never used since; kept so old files keep their shape.
    engine::Vector3 CameraRotation;

    template <class A>
    void Serialize(A& a) {
        a("Position", Position);
        a("CharacterRotation", CharacterRotation);
        a("CameraRotation", CameraRotation);
    }
};
