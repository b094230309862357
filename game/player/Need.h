#pragma once
#include <string>
#include <vector>

#include "game/player/ActivityTypes.h"
#include "game/player/NeedTypes.h"
#include "engine/core/Curve.h"

// A need's rate factor from a game day on.
struct DayNeedCoefficient {
    int Day = 0;
    float Coefficient = 1.0f;
    template <class A>
    void Serialize(A& a) {
        a("Day", Day);
        a("Coefficient", Coefficient);
    }
};

// A need's tuning. The two speeds are derived from the hours when the asset is read.
class Need {
public:
    NeedTypes Type = NeedTypes::Hunger;
    std::string DescriptionKey;
    // The HUD bar's icon: an engine sprite name.
    std::string Icon;
    // Game hours from full to empty at the base rate.
    int HoursToEmptyNeed = 8;
    float NeedLossSpeedPerMinute = -1.0f / (8 * 60);
    // Game hours in which an empty need alone empties 100 health points.
    float HoursToEmptyHealth = 2.0f;
    float HealthLossSpeedPerMinute = 100.0f / (2 * 60);
    std::vector<DayNeedCoefficient> DaysDifficulty;

    // The row of that day, else the last row (which serves every later day); 1 without rows.
    float GetCoefficient(int day) const;
    void OnLoaded();

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("DescriptionKey", DescriptionKey);
        a("Icon", Icon);
        a("HoursToEmptyNeed", HoursToEmptyNeed);
        a("HoursToEmptyHealth", HoursToEmptyHealth);
        a("DaysDifficulty", DaysDifficulty);
    }
};

struct ActivityCoefficient {
    ActivityTypes ActivityType = ActivityTypes::Idle;
    float Coefficient = 1.0f;
    template <class A>
    void Serialize(A& a) {
        a("ActivityType", ActivityType);
        a("Coefficient", Coefficient);
    }
};

// The needs' factors by activity: one row per ActivityTypes member, indexed by its value.
class ActivityCoefficientsSO {
public:
    std::vector<ActivityCoefficient> Coefficients;
    float MiniGameLossSpeed = 0.2f;

    // A missing row reads 1 (logged once when read).
    float GetCoefficient(ActivityTypes type) const;
    void OnLoaded();

    template <class A>
    void Serialize(A& a) {
        a("Coefficients", Coefficients);
        a("MiniGameLossSpeed", MiniGameLossSpeed);
    }
};

struct EnergyLossData {
    ActivityTypes Activity = ActivityTypes::Idle;
    int Minutes = 480;
    template <class A>
    void Serialize(A& a) {
        a("Activity", Activity);
        a("Minutes", Minutes);
    }
};

// The energy need's rates: minutes of each activity that empty it (sleep: that fill it), and the
// load's factor on every waking rate.
class EnergyLossByActivitiesSO {
public:
    std::vector<EnergyLossData> Activities;
    engine::Curve WeightToEnergyCostCurve;
    float MaxWeightRatio = 3.0f;

    float GetChangeSpeed(ActivityTypes activity) const;
    float GetWeightActivityModifier(float load) const;
    static float GetSignForActivity(ActivityTypes activity) { return activity == ActivityTypes::Sleep ? 1.0f : -1.0f; }

    template <class A>
    void Serialize(A& a) {
        a("Activities", Activities);
        a("WeightToEnergyCostCurve", WeightToEnergyCostCurve);
        a("MaxWeightRatio", MaxWeightRatio);
    }
};

// The warmth need: its change per minute from the felt temperature, in thousandths of the need.
class TemperatureNeedSO {
public:
    engine::Curve TemperatureDeltaToNeedChangeCurve;
    float MinEffectiveDelta = -40.0f;
    float MaxEffectiveDelta = 30.0f;
    float ValueToShowMask = 0.33f;

    float GetChange(float temperature) const;

    template <class A>
    void Serialize(A& a) {
        a("TemperatureDeltaToNeedChangeCurve", TemperatureDeltaToNeedChangeCurve);
        a("MinEffectiveDelta", MinEffectiveDelta);
        a("MaxEffectiveDelta", MaxEffectiveDelta);
        a("ValueToShowMask", ValueToShowMask);
    }
};
