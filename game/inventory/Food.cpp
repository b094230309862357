/*
 * Scales a food's restoring values by the running difficulty, and derives the hunger and thirst
 * shares from calories and millilitres.
 */
#include "game/inventory/Food.h"

#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/GlobalConstants.h"

float Food::FoodCoef() {
    // Without a running difficulty the values stay unscaled.
    const DifficultyData* difficulty = RunningDifficulty();
    return difficulty ? difficulty->FoodCoef : 1.0f;
}

float Food::GetValue(NeedTypes need) const {
    float value = 0.0f;
    switch (need) {
        case NeedTypes::Temperature: value = Temperature; break;
        case NeedTypes::Energy: value = Energy; break;
        case NeedTypes::Thirst: value = Thirst; break;
        case NeedTypes::Hunger: value = Hunger; break;
        default: return 0.0f;
    }
    return value * FoodCoef();
}

float Food::GetHealthValue() const { return Health * FoodCoef(); }

// Overwrites Hunger and Thirst, so a change to them must go through Calories and Millilitres.
void Food::OnValidate() {
    Hunger = Calories / GlobalConstants::HungerNormativeKCal;
    Thirst = Millilitres / GlobalConstants::ThirstNormativeML;
}
