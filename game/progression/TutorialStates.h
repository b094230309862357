#pragma once
#include "engine/storage/EnumTraits.h"
#include "game/progression/NeedState.h"

// The identity of a tutorial step. The member name builds the step's text keys
// ("Tutorial_" + name + "_Lesson", "_TutorialText", "_InfoHeader", "_InfoDesc"), so names and
// values are both fixed.
enum class TutorialStates {
    Info_GreetingsAndTemperature = 0,
    ControlRotation = 1,
    ControlMovement = 2,
    GetAxe = 3,
    ChoppingTree = 4,
    AddingFuel = 5,
    Info_TemperatureNeed = 6,
    ExitLocationScene02 = 7,
    GetFoodAndDrink = 8,
    Info_FoodDrinkNeeds = 9,
    OpenInventoryForFood = 10,
    DragWater = 11,
    DragBeans = 12,
    DragAidKit = 13,
    CloseInventoryAfterFood = 14,
    InteractWithContainer = 15,
    WearClothes = 16,
    CloseContainer = 17,
    InteractWithBed = 18,
    StartSleep = 19,
    ExitLocationScene03 = 20,
    GetBowAndArrows = 21,
    TapToAim = 22,
    SwipeToAim = 23,
    TapToShot = 24,
    TapToExitAim = 25,
    CollectResourceFromAnimal = 26,
    Info_FinishTutorial = 27,
};
ENGINE_ENUM_NAMES(TutorialStates, Info_GreetingsAndTemperature, ControlRotation, ControlMovement, GetAxe, ChoppingTree,
                  AddingFuel, Info_TemperatureNeed, ExitLocationScene02, GetFoodAndDrink, Info_FoodDrinkNeeds,
                  OpenInventoryForFood, DragWater, DragBeans, DragAidKit, CloseInventoryAfterFood,
                  InteractWithContainer, WearClothes, CloseContainer, InteractWithBed, StartSleep,
                  ExitLocationScene03, GetBowAndArrows, TapToAim, SwipeToAim, TapToShot, TapToExitAim,
                  CollectResourceFromAnimal, Info_FinishTutorial)

// How a step is presented: the lesson card, the frame with the finger and hint text, or nothing.
enum class ShowStateType {
    InfoPanel = 0,
    Finger = 1,
    None = 2,
    TimingInfoPanel = 3,
};
ENGINE_ENUM_NAMES(ShowStateType, InfoPanel, Finger, None, TimingInfoPanel)
