#pragma once
#include "engine/storage/EnumTraits.h"

// The kinds of interaction button. The button's label is the localised "Interaction_" followed by
// the member name (nothing for Empty). The values are stored in scenes, so they never change.
enum class InteractionTypes {
    Empty = 0,
    Take = 1,
    Open = 2,
    Hit = 3,
    Mine = 4,
    Build = 5,
    BonfireFuel = 6,
    Sleep = 7,
    Shop = 8,
    Workbench = 9,
    Note = 10,
    Press = 11,
    Switch = 12,
    Sit = 13,
    Dog = 14,
    DogTame = 15,
    DogRecover = 16,
    Insert = 17,
    Connect = 18,
    Lockpick = 19,
    Safe = 20,
    AddResources = 21,
    Fishing = 22,
    Refuel = 23,
    Drive = 24,
};
ENGINE_ENUM_NAMES(InteractionTypes, Empty, Take, Open, Hit, Mine, Build, BonfireFuel, Sleep, Shop,
                  Workbench, Note, Press, Switch, Sit, Dog, DogTame, DogRecover, Insert, Connect,
                  Lockpick, Safe, AddResources, Fishing, Refuel, Drive)
