#pragma once
#include <optional>
#include <string_view>

#include "engine/storage/EnumTraits.h"

// The game's products. A member's name is the product's id in the store and its text in the
// analytics purchase event; its value keys the saved purchase counts. Neither ever changes: the
// third member's first letter is the Cyrillic Es (U+0421), as the store has it.
enum class ShopProductNames {
    BunchofCoins = 0,
    StackofCoins = 1,
    СhestwithMoney = 2,
    SURVIVORSTARTERKIT = 3,
    PROSURVIVORKIT = 4,
    SmallPackOfCoins = 5,
    RemoveAdsOffer = 6,
    WeightOffer = 7,
    ClothesOffer = 8,
    HunterOffer = 9,
    FoodOffer = 10,
    PremiumOffer = 11,
    ExtraSkillPoints = 12,
    ResourcesSmall = 13,
    ResourcesStandard = 14,
    ResourcesBig = 15,
    ResourcesHuge = 16,
    FoodSmall = 17,
    FoodStandard = 18,
    FoodBig = 19,
    FoodHuge = 20,
    ClothesSmall = 21,
    ClothesStandard = 22,
    ClothesBig = 23,
    ClothesHuge = 24,
    ToolsSmall = 25,
    ToolsStandard = 26,
    ToolsBig = 27,
    ToolsHuge = 28,
    WeaponSmall = 29,
    WeaponStandard = 30,
    WeaponBig = 31,
    WeaponHuge = 32,
    ForestHouse = 33,
    GreatSurvivalist = 34,
    FurnitureKing = 35,
    ForestPalace = 36,
    WarmFloor = 37,
    ForestHut = 38,
    SmartHouse = 39,
    LivingRoom = 40,
    LettherebeLight = 41,
    Survivalist = 42,
    StarterOffer = 43,
    StarterOffer_Extra = 44,
    InitialPremiumOffer = 45,
    Native_RifleBox = 46,
    Native_ShotgunBox = 47,
    Native_BlockBowBox = 48,
    Native_ToolsBox = 49,
    Native_GoodClothesBox = 50,
    Native_WinterClothesBox = 51,
    Native_DrinksBox = 52,
    Native_FoodBox = 53,
    Native_AidBox = 54,
    Native_ResourcesBox = 55,
    Native_ExtraResourcesBox = 56,
    Native_MoneyBox = 57,
    OpenDog = 58,
    SkipAdsSmall = 59,
    SkipAdsMedium = 60,
    SkipAdsBig = 61,
    SkipAdsHuge = 62,
    SkipAdsInfinite = 63,
    Subscription = 64,
};
ENGINE_ENUM_NAMES(ShopProductNames, BunchofCoins, StackofCoins, СhestwithMoney, SURVIVORSTARTERKIT, PROSURVIVORKIT,
                  SmallPackOfCoins, RemoveAdsOffer, WeightOffer, ClothesOffer, HunterOffer, FoodOffer, PremiumOffer,
                  ExtraSkillPoints, ResourcesSmall, ResourcesStandard, ResourcesBig, ResourcesHuge, FoodSmall,
                  FoodStandard, FoodBig, FoodHuge, ClothesSmall, ClothesStandard, ClothesBig, ClothesHuge, ToolsSmall,
                  ToolsStandard, ToolsBig, ToolsHuge, WeaponSmall, WeaponStandard, WeaponBig, WeaponHuge, ForestHouse,
                  GreatSurvivalist, FurnitureKing, ForestPalace, WarmFloor, ForestHut, SmartHouse, LivingRoom,
                  LettherebeLight, Survivalist, StarterOffer, StarterOffer_Extra, InitialPremiumOffer, Native_RifleBox,
                  Native_ShotgunBox, Native_BlockBowBox, Native_ToolsBox, Native_GoodClothesBox,
                  Native_WinterClothesBox, Native_DrinksBox, Native_FoodBox, Native_AidBox, Native_ResourcesBox,
                  Native_ExtraResourcesBox, Native_MoneyBox, OpenDog, SkipAdsSmall, SkipAdsMedium, SkipAdsBig,
                  SkipAdsHuge, SkipAdsInfinite, Subscription)

// The member a store's product name names, byte for byte (letter case and the Cyrillic letter
// count); nothing for any other text.
inline std::optional<ShopProductNames> ParseShopProductName(std::string_view name) {
    return engine::EnumFromName<ShopProductNames>(name);
}
