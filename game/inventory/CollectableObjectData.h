#pragma once
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/LightVector3.h"

// The saved state of one collectable: what it gives, where it lies and the game hour it was picked
// up at. A collectable shares its record with the slot's list, so collecting it changes the list.
class CollectableObjectData {
public:
    // The item's index in the scene's item list.
    int ID = 0;
    LightVector3 Pos;
    // Euler angles in degrees.
    LightVector3 Rot;
    // TimeSystem::HoursSinceStart of the pick-up; CollectableDefaultHour while it lies in the world.
    int CollectedHour = GlobalConstants::CollectableDefaultHour;

    bool IsCollected() const { return CollectedHour > GlobalConstants::CollectableDefaultHour; }

    // Back to the state of a new record.
    void Restore() {
        ID = 0;
        Pos = LightVector3::zero();
        Rot = LightVector3::zero();
        CollectedHour = GlobalConstants::CollectableDefaultHour;
    }
    void Collect(int hour) { CollectedHour = hour; }

    template <class A>
    void Serialize(A& a) {
        a("ID", ID);
        a("Pos", Pos);
        a("Rot", Rot);
        a("CollectedHour", CollectedHour);
    }
};
