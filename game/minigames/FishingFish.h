#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "game/inventory/Consumable.h"

// One fish that can bite at a hole: what it becomes in the inventory and the record, how likely it
// is, how its shadow swims in the chase, how hard it pulls on the line, and what a reel costs.
struct FishingFishConfig {
    ConsumableTypes FishType = ConsumableTypes::Wood;
    // Named in the error when the fish's template is missing.
    std::string DisplayName;
    // Relative chance in the draw; 0 or less is never drawn.
    float SpawnWeight = 1.0f;
    // The pick-up template of the fish that is hooked, reeled and thrown onto the ice.
    std::string FishTemplate;
    // The shadow in the chase: speeds in metres a second, the radius in metres.
    float WanderSpeed = 0.2f;
    float EscapeSpeed = 0.6f;
    float PanicRadius = 0.35f;
    float BurstChance = 0.15f;
    float BurstMultiplier = 2.0f;
    // The pull on the line while it is reeled (tension a second).
    float FishPullBase = 0.25f;
    float FishPullWaveAmplitude = 0.08f;
    float FishPullWaveFrequency = 1.2f;
    float FishBurstChancePerSecond = 0.2f;
    float FishBurstStrength = 0.18f;
    float FishBurstDuration = 0.35f;
    float FishEscapeRiskPerSecond = 0.9f;
    float FishEscapeRecoveryPerSecond = 0.35f;
    float TensionDifficultyMultiplier = 1.0f;
    // A reel's cost: rod condition points (of 100) and bait.
    float FishingRodConditionLossOnSuccess = 0.1f;
    float FishingRodConditionLossOnFail = 0.1f;
    int FishingBaitLoss = 1;

    template <class A>
    void Serialize(A& a) {
        a("FishType", FishType);
        a("DisplayName", DisplayName);
        a("SpawnWeight", SpawnWeight);
        a("FishTemplate", FishTemplate);
        a("WanderSpeed", WanderSpeed);
        a("EscapeSpeed", EscapeSpeed);
        a("PanicRadius", PanicRadius);
        a("BurstChance", BurstChance);
        a("BurstMultiplier", BurstMultiplier);
        a("FishPullBase", FishPullBase);
        a("FishPullWaveAmplitude", FishPullWaveAmplitude);
        a("FishPullWaveFrequency", FishPullWaveFrequency);
        a("FishBurstChancePerSecond", FishBurstChancePerSecond);
        a("FishBurstStrength", FishBurstStrength);
        a("FishBurstDuration", FishBurstDuration);
        a("FishEscapeRiskPerSecond", FishEscapeRiskPerSecond);
        a("FishEscapeRecoveryPerSecond", FishEscapeRecoveryPerSecond);
        a("TensionDifficultyMultiplier", TensionDifficultyMultiplier);
        a("FishingRodConditionLossOnSuccess", FishingRodConditionLossOnSuccess);
        a("FishingRodConditionLossOnFail", FishingRodConditionLossOnFail);
        a("FishingBaitLoss", FishingBaitLoss);
    }

    // Every float of the record is finite.
    bool IsFinite() const;
};

using FishingFishConfigPtr = std::shared_ptr<const FishingFishConfig>;

// The game's fish list (content/settings/FishingFish.json), read once. An entry that names no fish
// type, an unknown template or a value that is not finite is logged with the entry and left out.
class FishingFishCatalogue {
public:
    static const FishingFishCatalogue& Game();
    // `hasTemplate` tells whether a pick-up template of that name exists.
    static FishingFishCatalogue Parse(const engine::Json& list, std::string_view source,
                                      const std::function<bool(const std::string&)>& hasTemplate);

    const std::vector<FishingFishConfigPtr>& Fish() const { return _fish; }

private:
    std::vector<FishingFishConfigPtr> _fish;
};

// Whether the consumable is one of the five fish.
bool IsFishType(ConsumableTypes type);

// The fish of one hole, drawn by weight every time the visit rolls a new fish. The draw depends on
// the authored weights alone: not on difficulty, hour, place or past catches.
class FishingFishSelector : public engine::Behaviour {
public:
    // Entries may be empty (null): they are skipped.
    void SetFishConfigs(std::vector<FishingFishConfigPtr> configs) { _fishConfigs = std::move(configs); }
    void SetSpawnWeightMultipliers(std::vector<float> multipliers) { _spawnWeightMultipliers = std::move(multipliers); }
    const std::vector<FishingFishConfigPtr>& FishConfigs() const { return _fishConfigs; }
    const std::vector<float>& SpawnWeightMultipliers() const { return _spawnWeightMultipliers; }

    // 1 outside the array; an entry of 0 or less reads 0.
    float GetSpawnWeightMultiplier(int fishIndex) const;
    // max(0, weight) x multiplier; 0 outside the fish array or for an empty entry.
    float GetEffectiveSpawnWeight(int fishIndex) const;
    // One multiplier per fish: old values kept by index, new ones 1.
    void EnsureMultipliersArraySize();
    // Null (after the error) when nothing can be drawn.
    FishingFishConfigPtr SelectRandomFish();

private:
    std::vector<FishingFishConfigPtr> _fishConfigs;
    std::vector<float> _spawnWeightMultipliers;
};
