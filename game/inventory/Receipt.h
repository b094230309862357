#pragma once
#include <cstddef>
#include <string>

#include "game/inventory/ReceiptCategoryFilter.h"
#include "game/inventory/ReceiptResource.h"

class Item;

// One recipe of the craft panel, read from content/recipes.json (ReceiptsContent). The defaults
// are those of a new recipe. A recipe is read-only while the game runs.
class Receipt {
public:
    ReceiptCategoryFilter Category = ReceiptCategoryFilter::Tools;
    const Item* CraftedItem = nullptr;
    // Units made by one craft.
    int CraftItemCount = 1;
    ReceiptResource Resources;
    // May be crafted for a rewarded advertisement when a few units are missing.
    bool CanBeCraftedWithRewarded = true;
    std::string DescriptionCode;
    // Name of the sound played when a craft starts; empty for none.
    std::string CraftSound;
    // Game minutes of one craft before the workbench, the difficulty and the skills.
    int CraftMinutes = 0;
    // Carried by the content; no rule reads it.
    int MinLevel = 0;
    // A building recipe: crafting places a bonfire, shelter or box instead of adding an item.
    bool IsBuildedItem = false;
    bool CountForCookingAchievement = false;
    bool IsNeedKnife = false;
    // Condition points the knife loses per craft.
    int KnifeConditionLoss = 10;
    bool IsNeedBonfire = false;
    bool IsNeedWorkbench = false;
    // May be crafted inside the interior scenes.
    bool AvailableInBuilding = true;
    // Experience per craft, granted when the craft finishes.
    int ExperienceOnUse = 0;

    std::string GetDescription() const;

    // Game minutes of `craftCount` crafts at a workbench of `workbenchLevel`, each level saving
    // `workbenchLevelBonus` of the time; with the running difficulty and the category's skill.
    int GetCraftDurationMinutes(int craftCount, int workbenchLevel, float workbenchLevelBonus) const;
    // One craft without the workbench; at least 1, so that a fire's remaining minutes can be
    // divided by it.
    int GetSingleCraftDurationMinutes() const;
    // Units of resource i one craft takes once the category's skill lowered it.
    int GetResourceCount(std::size_t i) const;

    // The formulas with their factors given, in single precision and in the order the game
    // computes them (the results must not move by a rounding).
    static int CraftDurationMinutes(int craftMinutes, int craftCount, int workbenchLevel, float workbenchLevelBonus,
                                    float skill, float difficulty);
    static int SingleCraftDurationMinutes(int craftMinutes, float skill, float difficulty);

    // The display name for log lines: the crafted item's content name.
    std::string Describe() const;

    // The running factors: the category's crafting-skill coefficient (1 without a skill service)
    // and the difficulty's craft coefficient (1 without a save service).
    float SkillCoefficient() const;
    static float DifficultyCoefficient();
};
