#pragma once
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "game/construction/ConstructionTypes.h"
#include "game/shell/save/LightVector3.h"
#include "game/shell/save/SharedRecordSerial.h"
#include "game/shell/scenes/SceneNames.h"

// One built piece in the save: its type, world pose, one free flag per snap zone in the piece's
// flat zone order (true = free), what rests on it, its skin and a light piece's switch.
struct ConstructionSaveStructure {
    // What a record read without a usable type holds: no piece, so its load skips it.
    static constexpr auto NoType = static_cast<ConstructionObjectTypes>(-1);

    ConstructionObjectTypes Type = ConstructionObjectTypes::Basement;
    LightVector3 Pos;
    LightVector3 Rot;
    std::vector<bool> Statuses;
    int Connections = 0;
    int Skin = 0;
    bool ControlStatus = false;

    // Built boxes and closets come back through the container records, with what they hold.
    bool IsContainer() const {
        return Type == ConstructionObjectTypes::Box || Type == ConstructionObjectTypes::Closet;
    }

    template <class A>
    void Serialize(A& a) {
        if constexpr (A::IsReading) Type = NoType;
        a("Type", Type);
        a("Pos", Pos);
        a("Rot", Rot);
        a("Statuses", Statuses);
        a("Connections", Connections);
        a("Skin", Skin);
        a("ControlStatus", ControlStatus);
        a.CheckRange("Connections", Connections, 0, std::numeric_limits<int>::max(), 0);
    }
};

// The pieces standing in one scene, in the order they were collected.
struct ConstructionSceneSaveData {
    std::vector<ConstructionSaveStructure> Objects;

    template <class A>
    void Serialize(A& a) {
        a("Objects", Objects);
    }
};

// The bought stock of pieces, indexed Type x 3 + skin number.
struct ConstructionIAPSaveData {
    static constexpr int MaxObjectsCount = 256;
    static constexpr int MaxSkinsCount = 3;

    std::array<int, MaxObjectsCount * MaxSkinsCount> BuyedCounts{};

    template <class A>
    void Serialize(A& a) {
        a("BuyedCounts", BuyedCounts);
        if constexpr (A::IsReading) ClearNegativeCounts();
    }

private:
    // A negative stock is no stock; logged once for the whole array.
    void ClearNegativeCounts();
};

// The slot's built pieces, per scene, with the bought stock, the count of entries into the mode
// and whether the construction tutorial has been passed.
class ConstructionSaveData {
public:
    using Scenes = std::map<SceneNames, std::shared_ptr<ConstructionSceneSaveData>>;

    Scenes Constructions;
    std::shared_ptr<ConstructionIAPSaveData> IAP = std::make_shared<ConstructionIAPSaveData>();
    // The mode's entry counter starts from this at each scene load; saving does not change it.
    int EntersCount = 0;
    bool ConstructionTutorialPassed = false;

    // A new record lists the six first locations, each with no pieces.
    ConstructionSaveData();

    // The scene's record, an empty one stored first when it has none.
    ConstructionSceneSaveData& GetSceneData(SceneNames scene);
    // The scene's record becomes `saveData` (an empty one when none is given), replacing the old.
    void UpdateData(SceneNames scene, std::shared_ptr<ConstructionSceneSaveData> saveData);

    template <class A>
    void Serialize(A& a) {
        a("Constructions", Constructions);
        a("IAP", IAP);
        a("EntersCount", EntersCount);
        a("ConstructionTutorialPassed", ConstructionTutorialPassed);
        a.CheckRange("EntersCount", EntersCount, 0, std::numeric_limits<int>::max(), 0);
        if constexpr (A::IsReading) {
            if (!IAP) IAP = std::make_shared<ConstructionIAPSaveData>();
        }
    }
};
