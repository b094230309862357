#pragma once
#include "game/inventory/Item.h"
#include "game/player/NeedTypes.h"

// Stored in content and saves: values never change. Medicine is food too: it is used by eating.
enum class FoodTypes {
    Water = 0,
    Lemonade = 1,
    Meat = 2,
    Beans = 3,
    CannedFish = 4,
    Berries = 5,
    Stew = 6,
    Bread = 7,
    ChocoBar = 8,
    Soup = 9,
    BerryTea = 10,
    ForestTea = 11,
    Coffee = 12,
    FirstAidKit = 13,
    FruitDrink = 14,
    Mocha = 15,
    Mineral = 16,
    Tarhun = 17,
    SukhPai = 18,
    Pate = 19,
    CranberryInSugar = 20,
    DriedFish = 21,
    Salo = 22,
    BoiledBuckwheat = 23,
    Bandage = 24,
    BakedFish = 25,
    Ukha = 26,
};
ENGINE_ENUM_NAMES(FoodTypes, Water, Lemonade, Meat, Beans, CannedFish, Berries, Stew, Bread, ChocoBar, Soup, BerryTea,
                  ForestTea, Coffee, FirstAidKit, FruitDrink, Mocha, Mineral, Tarhun, SukhPai, Pate,
                  CranberryInSugar, DriedFish, Salo, BoiledBuckwheat, Bandage, BakedFish, Ukha)

// Anything eaten or drunk, medicine included: what one unit restores of each need and of health.
class Food final : public Item {
public:
    static constexpr std::string_view KindName = "Food";

    FoodTypes Type = FoodTypes::Water;
    // Authored; Hunger follows from it (a share of the day's norm).
    float Calories = 0.0f;
    float Hunger = 0.0f;
    // Authored; Thirst follows from it.
    float Millilitres = 0.0f;
    float Thirst = 0.0f;
    float Energy = 0.0f;
    float Temperature = 0.0f;
    // A share of 100 health points (0.5 heals 50): the player's health counts food on that scale.
    float Health = 0.0f;
    // Name of the clip played when eaten.
    std::string ConsumeSound;

    float HungerValue() const { return Hunger; }
    float ThirstValue() const { return Thirst; }
    float EnergyValue() const { return Energy; }
    float TemperatureValue() const { return Temperature; }
    float HealthValue() const { return Health; }

    // What one unit restores of that need in the running game (the difficulty's food factor
    // applied); 0 for a value that is no need.
    float GetValue(NeedTypes need) const;
    float GetHealthValue() const;

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const Food* GetFood() const override { return this; }

    // Hunger and thirst are the share of a day's norm that one unit gives.
    void OnValidate() override;

    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
        a("Type", Type);
        a("Calories", Calories);
        a("Hunger", Hunger);
        a("Millilitres", Millilitres);
        a("Thirst", Thirst);
        a("Energy", Energy);
        a("Temperature", Temperature);
        a("Health", Health);
        a("ConsumeSound", ConsumeSound);
    }

private:
    static float FoodCoef();
};
