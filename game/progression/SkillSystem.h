#pragma once
#include <algorithm>
#include <memory>

#include "engine/core/Mathf.h"
#include "game/inventory/ReceiptCategoryFilter.h"
#include "game/progression/SkillsData.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

// The player's skills and the coefficients they give, for the whole run.
class SkillSystem : public SingletonBehaviourDontDestroy<SkillSystem> {
public:
    // Forgets the learnt skills (a new save).
    void Clear() { _data = std::make_shared<SkillsData>(); }

    // The attack skills' factors on the player's damage with knives, bows and firearms, and the
    // strength skill's factor on the carry weight. Each is 1 while its skill is unlearnt, which is
    // all there is until skills can be learnt; virtual so that the levels can come from anywhere.
    virtual float MeleeDamageCoef() const { return 1.0f; }
    virtual float BowDamageCoef() const { return 1.0f; }
    virtual float ShootDamageCoef() const { return 1.0f; }
    virtual float MaxWeightCoef() const { return 1.0f; }
    // The lumberjack's and the miner's factors on the swing speed of the axe and the pickaxe; the
    // factor less one is also the chance that a blow with the axe (lumberjack) or another
    // instrument (miner) at its own target costs no condition.
    virtual float LumberjackCoef() const { return 1.0f; }
    virtual float MinerCoef() const { return 1.0f; }
    // The running skill's factor on the stamina ceiling.
    virtual float RunCoef() const { return 1.0f; }
    // The character skills' factors on damage taken, sleep, and the needs' losses.
    virtual float DamageLossCoef() const { return 1.0f; }
    virtual float SleepBonusCoef() const { return 1.0f; }
    virtual float HungerLossCoef() const { return 1.0f; }
    virtual float ThirstLossCoef() const { return 1.0f; }
    virtual float EnergyLossCoef() const { return 1.0f; }
    virtual float TemperatureLossCoef() const { return 1.0f; }
    // The merchant skill's factor on what a repair for money costs.
    virtual float MerchantCoef() const { return 1.0f; }
    // The campfire skill's factor on the warmth of fires.
    virtual float CampfireCoef() const { return 1.0f; }
    // The crafting skill of a recipe category: above 1 it shortens the craft and lowers the
    // resources it takes.
    virtual float GetCraftCoefficient(ReceiptCategoryFilter) const { return 1.0f; }

    // The units of a resource a recipe asks for once the category's skill lowered them.
    int GetTargetCount(int receiptCount, ReceiptCategoryFilter category) const {
        return TargetCount(receiptCount, GetCraftCoefficient(category));
    }
    // Halves round to even, and a recipe always asks for at least one unit. A coefficient of 0 (a
    // broken table) divides by 0.0001, as the craft time does.
    static int TargetCount(int receiptCount, float coefficient) {
        const float units = static_cast<float>(receiptCount) / std::max(coefficient, 0.0001f);
        if (!(units < 2147483520.0f)) return 2147483520;
        return std::max(1, engine::Mathf::RoundToInt(units));
    }
    // The stealth skill's factor on how far animals see and hear the player (before crouching).
    virtual float StealthCoef() const { return 1.0f; }
    // The butcher skill's factor on the loot an animal leaves.
    virtual float LootCoef() const { return 1.0f; }
    // The collector skill's factor: looking at a pick-up takes the pick-up delay divided by it.
    virtual float CollectableCoef() const { return 1.0f; }

private:
    std::shared_ptr<SkillsData> _data = std::make_shared<SkillsData>();
};
