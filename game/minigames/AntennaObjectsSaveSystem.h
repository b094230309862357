#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/EnumTraits.h"
#include "game/shell/save/LightVector3.h"
#include "game/shell/scenes/SceneNames.h"

enum class AntennaState {
    Intact = 0,
    DynamiteInstalled = 1,
    Destroyed = 2,
};
ENGINE_ENUM_NAMES(AntennaState, Intact, DynamiteInstalled, Destroyed)

enum class AntennaDishState {
    Initial = 0,
    Falling = 1,
    Fixed = 2,
};
ENGINE_ENUM_NAMES(AntennaDishState, Initial, Falling, Fixed)

// The saved state of one antenna and of its dish: the dish's world pose only once it has come to
// rest.
class AntennaObjectStateData {
public:
    std::string SaveID;
    AntennaState State = AntennaState::Intact;
    AntennaDishState DishState = AntennaDishState::Initial;
    bool HasDishTransform = false;
    LightVector3 DishPosition;
    LightVector3 DishRotation;

    AntennaObjectStateData() = default;
    AntennaObjectStateData(std::string saveID, AntennaState state) : SaveID(std::move(saveID)), State(state) {}

    template <class A>
    void Serialize(A& a) {
        a("SaveID", SaveID);
        a("State", State);
        a("DishState", DishState);
        a("HasDishTransform", HasDishTransform);
        a("DishPosition", DishPosition);
        a("DishRotation", DishRotation);
    }
};

// The slot's antennas: per scene, one record per antenna keyed by its save identifier. A scene's
// list is rewritten whole at each of its saves; the other scenes' lists stay as they are.
class AntennaObjectsSaveSystem {
public:
    using Entries = std::vector<AntennaObjectStateData>;

    std::map<SceneNames, Entries> Objects = CreateDefaultObjects();

    // An empty list for each of the eight locations.
    static std::map<SceneNames, Entries> CreateDefaultObjects();
    // Every location has its list (an old record missing one gets it empty).
    void EnsureInitialized();
    // The scene's list, created empty when missing.
    Entries& GetObjects(SceneNames scene);

    template <class A>
    void Serialize(A& a) {
        a("Objects", Objects);
    }
};
