#pragma once
#include "engine/storage/EnumTraits.h"

// The actions whose experience the experience table lists. The values are stored in the table's
// content file by name and never change.
enum class PlayerActionTypes {
    Sleep = 0,
    HitTree = 1,
    Collectable = 2,
    UseFood = 3,
    FeedBonfire = 4,
    HitRock = 5,
    HitBox = 6,
    ShotBow = 7,
    ShotRifle = 8,
    FixItem = 9,
    HitRabbit = 10,
    KillRabbit = 11,
    HitDeer = 12,
    KillDeer = 13,
    WatchInter = 14,
    WatchRV = 15,
    HitWolf = 16,
    KillWolf = 17,
    KillGlukhar = 18,
    KillOwl = 19,
    HitBear = 20,
    KillBear = 21,
    CraftItem = 22,
    CompleteQuest = 23,
    CompleteTask = 24,
    Buy = 25,
    LiveDay = 26,
    GetDailyReward = 27,
    ShotPisol = 28,
    ShotShotgun = 29,
    Construction = 30,
};
ENGINE_ENUM_NAMES(PlayerActionTypes, Sleep, HitTree, Collectable, UseFood, FeedBonfire, HitRock, HitBox, ShotBow,
                  ShotRifle, FixItem, HitRabbit, KillRabbit, HitDeer, KillDeer, WatchInter, WatchRV, HitWolf, KillWolf,
                  KillGlukhar, KillOwl, HitBear, KillBear, CraftItem, CompleteQuest, CompleteTask, Buy, LiveDay,
                  GetDailyReward, ShotPisol, ShotShotgun, Construction)
