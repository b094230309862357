/*
 * Fills a slot's feature records in two ways: a fresh slot gets new ones throughout, while a slot
 * read from a file gets only those it lacks. The two lists name the same records, and a new
 * feature has to be added to both, or it would be null in one kind of slot. Settings is in neither
 * list.
 */
#include "game/shell/save/SaveSlotData.h"

#include "game/shell/save/SaveRecords.h"

namespace {
// T is deduced from the field, so each record type must be complete here and constructible without
// arguments.
template <class T>
void CreateIfMissing(std::shared_ptr<T>& record) {
    if (!record) record = std::make_shared<T>();
}
}  // namespace

// The plain values come from their initialisers in the class: a fresh slot has Time 600, which is
// 10 hours of 60 minutes, and HasSave false.
SaveSlotData::SaveSlotData() {
    Fishing = std::make_shared<FishingData>();
    ContextTutorial = std::make_shared<ContextTutorialSaveData>();
    CreateClasses();
}

// Replaces records that already exist, so a raw pointer taken from an old one may dangle
// afterwards. Time, HasSave, LastSaveDate and the note counts are not reset here.
void SaveSlotData::CreateClasses() {
    Tutorial = std::make_shared<TutorialData>();
    Difficulty = std::make_shared<DifficultyData>();
    Location = std::make_shared<PlayerLocationData>();
    Health = std::make_shared<PlayerHealthSaveData>();
    Tasks = std::make_shared<TaskSystemData>();
    Quests = std::make_shared<QuestSystemPlayerData>();
    Bonfires = std::make_shared<BonfiresSaveData>();
    Shelters = std::make_shared<SheltersSaveData>();
    Breakable = std::make_shared<BreakableObjectsSaveSystem>();
    Collectables = std::make_shared<CollectablesObjectsSaveSystem>();
    InteractionObjects = std::make_shared<InteractionObjectsSaveSystem>();
    MineObjects = std::make_shared<MineObjectsSaveSystem>();
    AntennaObjects = std::make_shared<AntennaObjectsSaveSystem>();
    Inventory = std::make_shared<InventorySaveData>();
    Containers = std::make_shared<ContainersSaveData>();
    Animals = std::make_shared<AnimalsSaveData>();
    LevelData = std::make_shared<PlayerLevelData>();
    PointsData = std::make_shared<PlayerLevelPointsData>();
    ActionsData = std::make_shared<PlayerActionsData>();
    // The leading :: names the class; inside this class the plain name means the field.
    SkillsData = std::make_shared<::SkillsData>();
    Construction = std::make_shared<ConstructionSaveData>();
    Heatable = std::make_shared<HeatableData>();
    Elevator = std::make_shared<ElevatorData>();
    Bridge = std::make_shared<BuildingData>();
    Winch = std::make_shared<DestroyableData>();
    Safe = std::make_shared<SafeData>();
    Gate = std::make_shared<GateData>();
    Fishing = std::make_shared<FishingData>();
    ContextTutorial = std::make_shared<ContextTutorialSaveData>();
    Blizzard = std::make_shared<BlizzardSaveData>();
    Dog = std::make_shared<DogSaveData>();
    Money = std::make_shared<PlayerMoneySaveData>();
    WheelOfFortune = std::make_shared<WheelOfFortuneSaveData>();
    VehicleFuel = std::make_shared<VehicleFuelSaveData>();
    VehicleRuntime = std::make_shared<VehicleRuntimeSaveData>();
    VehicleUnlock = std::make_shared<VehicleUnlockSaveData>();
    Speedrun = std::make_shared<SpeedrunPlayerData>();
    // A plain vector can't be missing, so it is emptied here and needs no line in
    // EnsureInitialized, where clearing it would lose the ids read from the file.
    DestroyedFluorescentLampIds.clear();
}

// Runs again on every slot access through SaveSlotsData, so each step must be harmless to repeat.
// A file that lacks only Dog gets a default Dog and keeps its Money as read.
void SaveSlotData::EnsureInitialized() {
    CreateIfMissing(Tutorial);
    // The multipliers are not the player's choice: a retuned difficulty table reaches old saves here.
    if (Difficulty)
        Difficulty->RefreshDifficultySettings();
    else
        Difficulty = std::make_shared<DifficultyData>();
    CreateIfMissing(Location);
    CreateIfMissing(Health);
    CreateIfMissing(Tasks);
    CreateIfMissing(Quests);
    CreateIfMissing(Bonfires);
    CreateIfMissing(Shelters);
    CreateIfMissing(Breakable);
    CreateIfMissing(Collectables);
    CreateIfMissing(InteractionObjects);
    CreateIfMissing(MineObjects);
    CreateIfMissing(AntennaObjects);
    CreateIfMissing(Inventory);
    CreateIfMissing(Containers);
    CreateIfMissing(Animals);
    CreateIfMissing(LevelData);
    CreateIfMissing(PointsData);
    CreateIfMissing(ActionsData);
    CreateIfMissing(SkillsData);
    CreateIfMissing(Construction);
    CreateIfMissing(Heatable);
    CreateIfMissing(Elevator);
    CreateIfMissing(Bridge);
    CreateIfMissing(Winch);
    CreateIfMissing(Safe);
    CreateIfMissing(Gate);
    CreateIfMissing(Fishing);
    CreateIfMissing(ContextTutorial);
    CreateIfMissing(Blizzard);
    CreateIfMissing(Dog);
    CreateIfMissing(Money);
    CreateIfMissing(WheelOfFortune);
    CreateIfMissing(VehicleFuel);
    CreateIfMissing(VehicleRuntime);
    CreateIfMissing(VehicleUnlock);
    CreateIfMissing(Speedrun);
}

// Changes memory only. The gameplay save calls it after the listeners have succeeded and before
// the write, so that the stamp is part of the tree written.
void SaveSlotData::MarkAsSaved(engine::DateTime saveDate) {
    HasSave = true;
    LastSaveDate = saveDate;
}
