#pragma once
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "game/shell/save/LightVector3.h"
#include "game/shell/scenes/SceneNames.h"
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
    // Current health; 0 or below means dead. Not a number until read, so that a record without a
    // health (or with one written as null) is told apart from a dead animal.
    float Health = std::numeric_limits<float>::quiet_NaN();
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

    bool IsAlive() const { return Health > 0.0f; }
    bool IsDead() const { return !IsAlive(); }
};

// One scene's animals at its last save. Every save of the scene empties the list and writes each
// animal of the scene again.
class AnimalSceneSaveData {
public:
    // Set by every save of the scene; nothing reads it.
    bool IsInitialized = false;
    std::vector<AnimalSaveData> Animals;

    template <class A>
    void Serialize(A& a) {
        a("IsInitialized", IsInitialized);
        a("Animals", Animals);
    }
};

// The slot's animals, per scene: every location with wildlife has its record from the start.
class AnimalsSaveData {
public:
    std::map<SceneNames, AnimalSceneSaveData> Animals = DefaultScenes();

    static std::map<SceneNames, AnimalSceneSaveData> DefaultScenes();
    // The scene's record, added empty when missing.
    AnimalSceneSaveData& GetSceneData(SceneNames scene) { return Animals[scene]; }

    template <class A>
    void Serialize(A& a) {
        a("Animals", Animals);
    }
};
