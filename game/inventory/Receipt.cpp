/*
 * Works out how long a craft takes and how many units it needs from the recipe's base values, the
 * skill and the difficulty. The methods that return durations for a recipe gather the coefficients
 * from the running systems and hand them to static functions that only calculate. A missing system
 * counts as a coefficient of 1.
 */
#include "game/inventory/Receipt.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"

namespace {
// A skill coefficient of 0 (a broken table) must not divide by zero.
constexpr float kMinSkill = 0.0001f;
}  // namespace

int ReceiptResource::HeldUnits(const InventoryManager& inventory, std::size_t i) const {
    return i < Items.size() ? inventory.GetItemCount(Items[i]) : 0;
}

std::string Receipt::GetDescription() const { return engine::Localization::Current().Get(DescriptionCode); }

std::string Receipt::Describe() const { return CraftedItem ? CraftedItem->name : std::string("(no item)"); }

float Receipt::SkillCoefficient() const {
    const SkillSystem* skills = SkillSystem::Instance();
    return skills ? skills->GetCraftCoefficient(Category) : 1.0f;
}

float Receipt::DifficultyCoefficient() {
    const SaveSystem* saves = SaveSystem::Instance();
    const DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return difficulty ? difficulty->CraftCoef : 1.0f;
}

// With 25 minutes, 3 crafts, level 2, a bonus of 0.25, skill 2 and difficulty 1, the workbench
// factor is 0.5 and 0.5 * 75 / 2 = 18.75 rounds up to 19.
int Receipt::CraftDurationMinutes(int craftMinutes, int craftCount, int workbenchLevel, float workbenchLevelBonus,
                                  float skill, float difficulty) {
    float workbench = 1.0f - static_cast<float>(workbenchLevel) * workbenchLevelBonus;
    // Level 5 with a bonus of 0.25 would give -0.25; it is held at 0, and the craft takes no time.
    // The negated test catches a NaN too.
    if (!(workbench > 0.0f)) workbench = 0.0f;
    const int units = std::max(0, craftMinutes) * std::max(1, craftCount);
    const float minutes =
        std::ceil(workbench * static_cast<float>(units) * difficulty / std::max(skill, kMinSkill));
    // A huge product would not fit an int; a craft that long is as long as an int can say.
    if (!(minutes < 2147483520.0f)) return minutes > 0.0f ? 2147483520 : 0;
    return std::max(0, static_cast<int>(minutes));
}

// Leaves out the workbench and lasts at least one minute: 10 minutes at difficulty 0.5 and skill 2
// give 2.5, rounded up to 3, while a base of 0 gives 1.
int Receipt::SingleCraftDurationMinutes(int craftMinutes, float skill, float difficulty) {
    const float minutes = std::ceil(difficulty * static_cast<float>(craftMinutes) / std::max(skill, kMinSkill));
    // A NaN also fails the comparison and ends as 1.
    if (!(minutes < 2147483520.0f)) return minutes > 0.0f ? 2147483520 : 1;
    return std::max(1, static_cast<int>(minutes));
}

int Receipt::GetCraftDurationMinutes(int craftCount, int workbenchLevel, float workbenchLevelBonus) const {
    return CraftDurationMinutes(CraftMinutes, craftCount, workbenchLevel, workbenchLevelBonus, SkillCoefficient(),
                                DifficultyCoefficient());
}

int Receipt::GetSingleCraftDurationMinutes() const {
    return SingleCraftDurationMinutes(CraftMinutes, SkillCoefficient(), DifficultyCoefficient());
}

// An index past the end needs 0 units. Without a SkillSystem the count still goes through
// TargetCount, with a coefficient of 1.
int Receipt::GetResourceCount(std::size_t i) const {
    if (i >= Resources.Counts.size()) return 0;
    const int count = Resources.Counts[i];
    const SkillSystem* skills = SkillSystem::Instance();
    return skills ? skills->GetTargetCount(count, Category) : SkillSystem::TargetCount(count, 1.0f);
}
