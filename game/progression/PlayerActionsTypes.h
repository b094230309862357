#pragma once
#include "engine/storage/EnumTraits.h"

// The player actions a tutorial step waits for. The values are stored in the authored step lists,
// so they never change.
enum class PlayerActionsTypes {
    Rotate = 0,
    Move = 1,
    OpenInventory = 2,
    PlacingAxeToCharZone = 3,
    CloseInventory = 4,
    GoToChopping = 5,
    InfoOK = 6,
    CallContext = 7,
    ApplyContext = 8,
    StartCrafting = 9,
    Build = 10,
    AddFuel = 11,
    EnterSleepMode = 12,
    StartSleep = 13,
    OnLessonClick = 14,
    TriggerCollision = 15,
    Collectable = 16,
    ChopTree = 17,
    PlacingFoodToCharZone = 18,
    PlacingClothToCharZone = 19,
    OpenContainer = 20,
    ExitTrigger = 21,
    PlacingBowToCharZone = 22,
    StartAim = 23,
    Aim = 24,
    Shot = 25,
    FinishAim = 26,
    InfoTimer = 27,
    Sit = 28,
};
ENGINE_ENUM_NAMES(PlayerActionsTypes, Rotate, Move, OpenInventory, PlacingAxeToCharZone, CloseInventory, GoToChopping,
                  InfoOK, CallContext, ApplyContext, StartCrafting, Build, AddFuel, EnterSleepMode, StartSleep,
                  OnLessonClick, TriggerCollision, Collectable, ChopTree, PlacingFoodToCharZone,
                  PlacingClothToCharZone, OpenContainer, ExitTrigger, PlacingBowToCharZone, StartAim, Aim, Shot,
                  FinishAim, InfoTimer, Sit)

// Actions nothing in the game reports: a step waiting for one could never end.
constexpr bool HasActionSource(PlayerActionsTypes action) {
    return action != PlayerActionsTypes::GoToChopping && action != PlayerActionsTypes::Build &&
           action != PlayerActionsTypes::InfoTimer && action != PlayerActionsTypes::Sit;
}
