#pragma once
#include <string>
#include <vector>

#include "game/inventory/Consumable.h"

// Achievement progress, shared by all slots: the counters and masks the rules add up, the keys
// unlocked and those still to be reported to the games service. The field order is the order in
// the file.
class AchievementsSaveData {
public:
    int ChoppedTrees = 0;
    // Accepted bow and compound-bow hits on animals by the player.
    int HitBow = 0;
    // Accepted pistol, rifle and shotgun hits on animals by the player.
    int HitRifle = 0;
    // Finished crafts of the bonfire item, one per craft whatever the units made.
    int CraftBonfire = 0;
    // Completed crafts of recipes that count for the cook.
    int CraftFood = 0;
    int CollectResources = 0;
    int BuiltConstructionObjects = 0;
    int WolfKills = 0;
    int BearKills = 0;
    // One bit (1 << clothing slot) per slot for which a garment of level 3 or more was crafted.
    int CraftedMaxClothingMask = 0;
    // Bits 1, 2 and 4 for the three vinyl records picked up.
    int FoundVinylRecordsMask = 0;
    // A blizzard began and the player has not died since.
    bool IsBlizzardSurvivalInProgress = false;
    // In unlock order, no duplicates; a key this build does not know is kept for a later one.
    std::vector<std::string> UnlockedAchievementIds;
    // Still to be reported, in order, no duplicates.
    std::vector<std::string> PendingGpgsAchievementIds;
    // Distinct trimmed ids of the notes read.
    std::vector<std::string> ReadNoteIds;
    // Distinct fish kinds caught.
    std::vector<ConsumableTypes> CaughtFishTypes;

    AchievementsSaveData() { EnsureInitialized(); }

    // Creates any of its lists that a file left out; changes nothing else. The lists are values
    // here, so one that a file leaves out, nulls or gives another type is read as empty (the wrong
    // type logged by the reader) and nothing is left to create.
    void EnsureInitialized() {}

    template <class A>
    void Serialize(A& a) {
        a("ChoppedTrees", ChoppedTrees);
        a("HitBow", HitBow);
        a("HitRifle", HitRifle);
        a("CraftBonfire", CraftBonfire);
        a("CraftFood", CraftFood);
        a("CollectResources", CollectResources);
        a("BuiltConstructionObjects", BuiltConstructionObjects);
        a("WolfKills", WolfKills);
        a("BearKills", BearKills);
        a("CraftedMaxClothingMask", CraftedMaxClothingMask);
        a("FoundVinylRecordsMask", FoundVinylRecordsMask);
        a("IsBlizzardSurvivalInProgress", IsBlizzardSurvivalInProgress);
        a("UnlockedAchievementIds", UnlockedAchievementIds);
        a("PendingGpgsAchievementIds", PendingGpgsAchievementIds);
        a("ReadNoteIds", ReadNoteIds);
        a("CaughtFishTypes", CaughtFishTypes);
    }
};
