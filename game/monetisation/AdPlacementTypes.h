#pragma once
#include "engine/storage/EnumTraits.h"

// Where a rewarded advertisement is asked for. The member name is the placement name given to the
// ads service and to analytics; analytics also counts per value, so values never change.
enum class RewardedPlacementTypes {
    RefillNeeds = 0,
    RefillHealth = 1,
    AddWeightForTime = 2,
    ExtraMoneyInShop = 3,
    ExtraArrowsFromShop = 4,
    ExtraBulletsFromShop = 5,
    ExtraBulletsInGame = 6,
    ExtraMoneyFromContainer = 7,
    BuyInShopByRV = 8,
    ClaimTaskRewardX3 = 9,
    GameOverRevive = 10,
    SleepingBag = 11,
    ClaimPlayerLevelRewardX2 = 12,
    ConfirmationRV = 13,
    RepairRV = 14,
    CraftRV = 15,
    DogRecovery = 16,
    DogRename = 17,
    DogSkinUnlock = 18,
    VehicleRefuel = 19,
    WheelOfFortune = 20,
};
ENGINE_ENUM_NAMES(RewardedPlacementTypes, RefillNeeds, RefillHealth, AddWeightForTime, ExtraMoneyInShop,
                  ExtraArrowsFromShop, ExtraBulletsFromShop, ExtraBulletsInGame, ExtraMoneyFromContainer,
                  BuyInShopByRV, ClaimTaskRewardX3, GameOverRevive, SleepingBag, ClaimPlayerLevelRewardX2,
                  ConfirmationRV, RepairRV, CraftRV, DogRecovery, DogRename, DogSkinUnlock, VehicleRefuel,
                  WheelOfFortune)

// Where an interstitial advertisement is shown. The member name travels to analytics; values are
// analytics' numbers and never change. Some have no caller: the analytics funnels keep their
// numbers.
enum class InterstitialPlacementTypes {
    OnExitFromPause = 0,
    OnFinishSleep = 1,
    OnReloadSaveOnGameOver = 2,
    OnExitToMenuFromGameOver = 3,
    OnTaskComplete = 4,
    OnQuestComplete = 5,
    OnEnterScene = 6,
    OnExitConstructionMode = 7,
    OnFinishCraft = 8,
    OnBreakTree = 9,
    OnBreakRock = 10,
    OnKillSomeone = 11,
    AdPause = 12,
    OnLevelUpWindow = 13,
    OnExitFishing = 14,
    AFK = 15,
};
ENGINE_ENUM_NAMES(InterstitialPlacementTypes, OnExitFromPause, OnFinishSleep, OnReloadSaveOnGameOver,
                  OnExitToMenuFromGameOver, OnTaskComplete, OnQuestComplete, OnEnterScene, OnExitConstructionMode,
                  OnFinishCraft, OnBreakTree, OnBreakRock, OnKillSomeone, AdPause, OnLevelUpWindow, OnExitFishing, AFK)
