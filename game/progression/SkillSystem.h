#pragma once
#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Mathf.h"
#include "game/inventory/ReceiptCategoryFilter.h"
#include "game/progression/SkillConfig.h"
#include "game/progression/SkillTypes.h"
#include "game/progression/SkillsData.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

class SaveData;

// The player's skill levels and the coefficients they give, for the whole run. Each level indexes
// its skill's table of coefficients; the levels live in the active slot's record, bound at every
// load, which the skills window raises directly. Before the first load the levels are all 0.
// Lives on the persistent "Systems" object that start-up creates.
//
// The coefficients are virtual so that tests can fix them without authoring tables.
class SkillSystem : public SingletonBehaviourDontDestroy<SkillSystem> {
public:
    static constexpr float StandCoefficient = 1.0f;
    static constexpr float CrawlCoefficient = 0.7f;

    // The tables, as the editor sets them (start-up reads them from content).
    void SetConfig(const SkillSystemConfig& config) { _config = config; }
    void SetSkillConfigs(SkillConfigs configs) { _configs = std::move(configs); }
    // Reads both from content.
    void UseGameContent();

    SkillsData* Data() const { return _skillsData.get(); }
    const SkillSystemConfig& Config() const { return _config; }
    int BuyedCount() const { return _config.IAPPointsCount; }
    const SkillConfig* GetSkillConfig(SkillCategories category, int index) const { return _configs.Find(category, index); }
    // Binds the record the levels are read from and written to (the slot's, at each load).
    void Bind(std::shared_ptr<SkillsData> data);

    // A skill's level as stored, held to 0..MaxSkillLevel.
    int GetLevel(SkillCategories category, int index) const;
    // The skill's coefficient at its level: that entry of its table; the last entry of a table
    // too short for it, 1 without a table.
    float GetCoefficient(SkillCategories category, int index) const;

    // Character skills: factors of the needs' losses, of the damage taken, of sleep and of the
    // carry capacity.
    virtual float ThirstLossCoef() const { return Coef(CharacterSkills::Cactus); }
    virtual float DamageLossCoef() const { return Coef(CharacterSkills::Callous); }
    virtual float EnergyLossCoef() const { return Coef(CharacterSkills::Hyperactive); }
    virtual float TemperatureLossCoef() const { return Coef(CharacterSkills::Iceman); }
    virtual float HungerLossCoef() const { return Coef(CharacterSkills::IronStomach); }
    // The energy factor while sleeping; the sleep to full energy takes that much longer, and the
    // health a sleeping minute gives is divided by it.
    virtual float SleepBonusCoef() const { return Coef(CharacterSkills::Sleepwalker); }
    virtual float MaxWeightCoef() const { return Coef(CharacterSkills::Strongman); }

    // Craft skills: above 1 a category's crafts are quicker and take fewer resources.
    virtual float CraftBuildingCoef() const { return Coef(CraftSkills::Builder); }
    virtual float CraftFoodCoef() const { return Coef(CraftSkills::Cook); }
    virtual float CraftWeaponCoef() const { return Coef(CraftSkills::Gunsmith); }
    virtual float CraftToolsCoef() const { return Coef(CraftSkills::Master); }
    virtual float CraftClothesCoef() const { return Coef(CraftSkills::Tailor); }
    // Divides each resource count of a construction piece.
    virtual float ConstructionCoef() const { return Coef(CraftSkills::Engineer); }

    // Attack skills: the player's damage with bows, knives and firearms, the loot of a kill, and
    // how far animals see and hear the player (with the crouch factor while crouching).
    virtual float BowDamageCoef() const { return Coef(AttackSkills::Archer); }
    virtual float MeleeDamageCoef() const { return Coef(AttackSkills::Blademaster); }
    virtual float LootCoef() const { return Coef(AttackSkills::Butcher); }
    virtual float VisibilityCoef() const { return Coef(AttackSkills::Secretive) * _crawlCoefficient; }
    virtual float ShootDamageCoef() const { return Coef(AttackSkills::Shooter); }

    // Interaction skills. Looking at a pick-up takes the pick-up delay divided by the collector's
    // factor; the fireman's raises a fire's burn time and warmth; the lumberjack's and the miner's
    // set the swing speed of the axe and the pickaxe, and less one they are the chance that a blow
    // at the tool's own target costs no condition; the merchant's lowers prices; the runner's
    // raises the stamina a loaded player spends less of.
    virtual float CollectableCoef() const { return Coef(InteractionSkills::Collector); }
    virtual float CampfireCoef() const { return Coef(InteractionSkills::Fireman); }
    virtual float LumberjackCoef() const { return Coef(InteractionSkills::Lumberjack); }
    virtual float MerchantCoef() const { return Coef(InteractionSkills::Merchant); }
    virtual float MinerCoef() const { return Coef(InteractionSkills::Miner); }
    virtual float RunCoef() const { return Coef(InteractionSkills::Runner); }

    // The craft skill of a recipe category; 1 for a value outside the five.
    virtual float GetCraftCoefficient(ReceiptCategoryFilter category) const;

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

    // Every learnt level back to 0, in the bound record (the skills' reset, a deleted save): the
    // next save stores the zeros.
    void Clear();

    // Whether the player crouches (the controller's sit and stand).
    bool IsCrawling() const { return _crawlCoefficient != StandCoefficient; }
    void OnSit(float);
    void OnStand(float);
    void OnLoadSave(SaveData& data);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class E>
    float Coef(E skill) const;
    void BindEvents(bool on);

    SkillSystemConfig _config;
    SkillConfigs _configs;
    std::shared_ptr<SkillsData> _skillsData = std::make_shared<SkillsData>();
    float _crawlCoefficient = StandCoefficient;
};

template <class E>
float SkillSystem::Coef(E skill) const {
    SkillCategories category = SkillCategories::Character;
    if constexpr (std::is_same_v<E, CraftSkills>) category = SkillCategories::Craft;
    if constexpr (std::is_same_v<E, AttackSkills>) category = SkillCategories::Attack;
    if constexpr (std::is_same_v<E, InteractionSkills>) category = SkillCategories::Interaction;
    return GetCoefficient(category, static_cast<int>(skill));
}
