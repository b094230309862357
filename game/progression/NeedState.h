#pragma once
#include "engine/storage/EnumTraits.h"

// How far a tutorial step has revealed the need bars.
enum class NeedState {
    None = 0,
    EnableTemperature = 1,
    OnlyTemperature = 2,
    EnableTemperatureAndFoodAndDrink = 3,
    OnlyTempAndFoodAndDrink = 4,
    EnableFull = 5,
    Full = 6,
};
ENGINE_ENUM_NAMES(NeedState, None, EnableTemperature, OnlyTemperature, EnableTemperatureAndFoodAndDrink,
                  OnlyTempAndFoodAndDrink, EnableFull, Full)
