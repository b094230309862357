#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"

class TutorialData;
class SettingsData;
class DifficultyData;
class PlayerLocationData;
class PlayerHealthSaveData;
class TaskSystemData;
class QuestSystemPlayerData;
class BonfiresSaveData;
class SheltersSaveData;
class BreakableObjectsSaveSystem;
class CollectablesObjectsSaveSystem;
class InteractionObjectsSaveSystem;
class MineObjectsSaveSystem;
class AntennaObjectsSaveSystem;
class InventorySaveData;
class ContainersSaveData;
class AnimalsSaveData;
class PlayerLevelData;
class PlayerLevelPointsData;
class PlayerActionsData;
class SkillsData;
class ConstructionSaveData;
class HeatableData;
class ElevatorData;
class BuildingData;
class DestroyableData;
class SafeData;
class GateData;
class FishingData;
class ContextTutorialSaveData;
class BlizzardSaveData;
class DogSaveData;
class PlayerMoneySaveData;
class WheelOfFortuneSaveData;
class VehicleFuelSaveData;
class VehicleRuntimeSaveData;
class VehicleUnlockSaveData;
class SpeedrunPlayerData;

// One game: a record per feature plus the slot's clock and save stamp. Feature records are
// shared_ptr because a file may leave any of them out or null; EnsureInitialized puts them back,
// so the rest of the game may assume each exists. The field order is the order in the file.
class SaveSlotData {
public:
    // A new game starts at 10:00 on day 0.
    static constexpr int InitialTimeOffsetMinutes = 600;

    std::shared_ptr<TutorialData> Tutorial;
    // Per-slot options of old files, read only when moving them into the global record; null in
    // current files and never created.
    std::shared_ptr<SettingsData> Settings;
    std::shared_ptr<DifficultyData> Difficulty;
    std::shared_ptr<PlayerLocationData> Location;
    std::shared_ptr<PlayerHealthSaveData> Health;
    std::shared_ptr<TaskSystemData> Tasks;
    std::shared_ptr<QuestSystemPlayerData> Quests;
    std::shared_ptr<BonfiresSaveData> Bonfires;
    std::shared_ptr<SheltersSaveData> Shelters;
    std::shared_ptr<BreakableObjectsSaveSystem> Breakable;
    std::shared_ptr<CollectablesObjectsSaveSystem> Collectables;
    std::shared_ptr<InteractionObjectsSaveSystem> InteractionObjects;
    std::shared_ptr<MineObjectsSaveSystem> MineObjects;
    std::shared_ptr<AntennaObjectsSaveSystem> AntennaObjects;
    std::shared_ptr<InventorySaveData> Inventory;
    std::shared_ptr<ContainersSaveData> Containers;
    std::shared_ptr<AnimalsSaveData> Animals;
    std::shared_ptr<PlayerLevelData> LevelData;
    std::shared_ptr<PlayerLevelPointsData> PointsData;
    std::shared_ptr<PlayerActionsData> ActionsData;
    std::shared_ptr<::SkillsData> SkillsData;
    std::shared_ptr<ConstructionSaveData> Construction;
    std::shared_ptr<HeatableData> Heatable;
    std::shared_ptr<ElevatorData> Elevator;
    std::shared_ptr<BuildingData> Bridge;
    std::shared_ptr<DestroyableData> Winch;
    std::shared_ptr<SafeData> Safe;
    std::shared_ptr<GateData> Gate;
    std::shared_ptr<FishingData> Fishing;
    std::shared_ptr<ContextTutorialSaveData> ContextTutorial;
    std::shared_ptr<BlizzardSaveData> Blizzard;
    std::shared_ptr<DogSaveData> Dog;
    std::shared_ptr<PlayerMoneySaveData> Money;
    std::shared_ptr<WheelOfFortuneSaveData> WheelOfFortune;
    std::shared_ptr<VehicleFuelSaveData> VehicleFuel;
    std::shared_ptr<VehicleRuntimeSaveData> VehicleRuntime;
    std::shared_ptr<VehicleUnlockSaveData> VehicleUnlock;
    std::shared_ptr<SpeedrunPlayerData> Speedrun;
    std::vector<std::string> DestroyedFluorescentLampIds;
    int ViewedNotes = 0;
    int TotalNotes = 1;
    // Game clock in minutes since the slot began.
    int Time = InitialTimeOffsetMinutes;
    bool HasSave = false;
    // Local time of the last gameplay save; MinValue until then.
    engine::DateTime LastSaveDate = engine::DateTime::MinValue();

    SaveSlotData();

    // Every feature record new, with its default; Settings stays null.
    void CreateClasses();
    // Puts back every feature record that is missing and leaves the present ones and the plain
    // values alone, except that the difficulty's multipliers are read again from the table.
    void EnsureInitialized();
    void MarkAsSaved(engine::DateTime saveDate);

    template <class A>
    void Serialize(A& a) {
        constexpr int kMax = std::numeric_limits<int>::max();
        a("Tutorial", Tutorial);
        a("Settings", Settings);
        a("Difficulty", Difficulty);
        a("Location", Location);
        a("Health", Health);
        a("Tasks", Tasks);
        a("Quests", Quests);
        a("Bonfires", Bonfires);
        a("Shelters", Shelters);
        a("Breakable", Breakable);
        a("Collectables", Collectables);
        a("InteractionObjects", InteractionObjects);
        a("MineObjects", MineObjects);
        a("AntennaObjects", AntennaObjects);
        a("Inventory", Inventory);
        a("Containers", Containers);
        a("Animals", Animals);
        a("LevelData", LevelData);
        a("PointsData", PointsData);
        a("ActionsData", ActionsData);
        a("SkillsData", SkillsData);
        a("Construction", Construction);
        a("Heatable", Heatable);
        a("Elevator", Elevator);
        a("Bridge", Bridge);
        a("Winch", Winch);
        a("Safe", Safe);
        a("Gate", Gate);
        a("Fishing", Fishing);
        a("ContextTutorial", ContextTutorial);
        a("Blizzard", Blizzard);
        a("Dog", Dog);
        a("Money", Money);
        a("WheelOfFortune", WheelOfFortune);
        a("VehicleFuel", VehicleFuel);
        a("VehicleRuntime", VehicleRuntime);
        a("VehicleUnlock", VehicleUnlock);
        a("Speedrun", Speedrun);
        if constexpr (A::IsReading) {
            // A list stored as null is an empty one: the slot stays readable, and completion
            // promises every slot a list.
            std::optional<std::vector<std::string>> lampIds(DestroyedFluorescentLampIds);
            a("DestroyedFluorescentLampIds", lampIds);
            DestroyedFluorescentLampIds = lampIds ? std::move(*lampIds) : std::vector<std::string>{};
        } else {
            a("DestroyedFluorescentLampIds", DestroyedFluorescentLampIds);
        }
        a("ViewedNotes", ViewedNotes);
        a.CheckRange("ViewedNotes", ViewedNotes, 0, kMax, 0);
        a("TotalNotes", TotalNotes);
        a.CheckRange("TotalNotes", TotalNotes, 0, kMax, 1);
        a("Time", Time);
        // The clock turns minutes into days and hours; a negative clock has no day to show.
        a.CheckRange("Time", Time, 0, kMax, InitialTimeOffsetMinutes);
        a("HasSave", HasSave);
        a("LastSaveDate", LastSaveDate);
    }
};
