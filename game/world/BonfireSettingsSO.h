#pragma once
#include <memory>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/difficulty/Difficulties.h"

// The kinds of fire; the number is what the fire's settings store.
enum class BonfireTypes { Bonfire = 0, Furnace = 1, Fireplace = 2 };
ENGINE_ENUM_NAMES(BonfireTypes, Bonfire, Furnace, Fireplace)

// The fuels a fire takes; the number indexes a row's fuel values.
enum class BonfireFuelTypes { Coal = 0, Wood = 1, Branch = 2 };
ENGINE_ENUM_NAMES(BonfireFuelTypes, Coal, Wood, Branch)

// One difficulty's tuning of a kind of fire.
struct BonfireDifficultyData {
    static constexpr int FuelTypeCount = 3;

    Difficulties Difficulty = Difficulties::Normal;
    // Burn minutes of a new fire, and the most it holds before skill and weather.
    int StartTime = 0;
    int MaxTime = 0;
    // Burn minutes per unit of fuel, by BonfireFuelTypes.
    std::vector<int> FuelValues;
    // The warm zone's inner and outer sizes; half of each is the radius it uses.
    float WarmSphereMinRadius = 0.0f;
    float WarmSphereMaxRadius = 0.0f;
    // Degrees at the outer and the inner edge.
    float MinTemperature = 0.0f;
    float MaxTemperature = 0.0f;
    // Share of the warmth by the share of burn time left.
    engine::Curve TemperatureByHealthCurve;

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("StartTime", StartTime);
        a("MaxTime", MaxTime);
        a("FuelValues", FuelValues);
        a("WarmSphereMinRadius", WarmSphereMinRadius);
        a("WarmSphereMaxRadius", WarmSphereMaxRadius);
        a("MinTemperature", MinTemperature);
        a("MaxTemperature", MaxTemperature);
        a("TemperatureByHealthCurve", TemperatureByHealthCurve);
    }
};

// content/settings/BonfireSettingsSO.json: a kind of fire tuned per difficulty. Every getter reads
// the first row of the asked difficulty, else the first row; an asset without rows answers zeros.
struct BonfireSettingsSO {
    BonfireTypes Type = BonfireTypes::Bonfire;
    std::vector<BonfireDifficultyData> Settings;

    // The asset of the campfire, read once from the content (an empty asset, logged, when missing).
    static std::shared_ptr<const BonfireSettingsSO> Load();

    // Rows with fewer than three fuel values get the missing ones as 0, each row logged once.
    void Validate(const char* assetName);

    const BonfireDifficultyData& Row(Difficulties difficulty) const;
    int GetStartTime(Difficulties difficulty) const { return Row(difficulty).StartTime; }
    int GetMaxTime(Difficulties difficulty) const { return Row(difficulty).MaxTime; }
    int GetFuelValues(Difficulties difficulty, BonfireFuelTypes fuelNumber) const;
    float GetWarmSphereMinRadius(Difficulties difficulty) const { return Row(difficulty).WarmSphereMinRadius; }
    float GetWarmSphereMaxRadius(Difficulties difficulty) const { return Row(difficulty).WarmSphereMaxRadius; }
    float GetMinTemperature(Difficulties difficulty) const { return Row(difficulty).MinTemperature; }
    float GetMaxTemperature(Difficulties difficulty) const { return Row(difficulty).MaxTemperature; }
    const engine::Curve& GetTemperatureByHealthCurve(Difficulties difficulty) const {
        return Row(difficulty).TemperatureByHealthCurve;
    }

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("Settings", Settings);
    }
};

// The active slot's difficulty, Normal without a save.
Difficulties SlotDifficulty();
