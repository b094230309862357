#pragma once
#include <optional>

#include "game/shell/save/LightVector3.h"
#include "game/wildlife/AITypes.h"

// One animal as the last save found it. Written anew for every animal at every save.
class AnimalSaveData {
public:
    AITypes Type = AITypes::Rabbit;
    // The spawn identity.
    int ID = 0;
    // Missing in a record written without them: the animal is then placed on its route.
    std::optional<LightVector3> Pos;
    std::optional<LightVector3> Rot;
    int RouteNumber = 0;
    int RoutePointIndex = 0;
    AIBehaviourStates State = AIBehaviourStates::Idle;
    // Current health; 0 or below means dead.
    float Health = 1.0f;
    int DeathHour = 0;
    bool IsBleeding = false;
    float BleedingRemainingSeconds = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("ID", ID);
        a("Pos", Pos);
        a("Rot", Rot);
        a("RouteNumber", RouteNumber);
        a("RoutePointIndex", RoutePointIndex);
        a("State", State);
        a("Health", Health);
        a("DeathHour", DeathHour);
        a("IsBleeding", IsBleeding);
        a("BleedingRemainingSeconds", BleedingRemainingSeconds);
    }
};

// The slot's animals, per scene.
class AnimalsSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
