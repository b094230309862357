#pragma once
#include "engine/storage/EnumTraits.h"

// The kind of a target pointer; a quest names the kind its targets get.
enum class PointerTypes {
    Default = 0,
};
ENGINE_ENUM_NAMES(PointerTypes, Default)

// The icons of the navigation panel's markers, addressed by value.
enum class MarkerTypes {
    QuestPoint = 0,
    Food = 1,
    Resource = 2,
    Weapons = 3,
    Area = 4,
    Workbench = 5,
    Antenna = 6,
    Hungar = 7,
    Quest_EnterGates = 8,
    Quest_Transformator = 9,
    Quest_Battery = 10,
    Quest_EnterToKPP = 11,
    Quest_EnterPassword = 12,
    Quest_CraftKnife = 13,
    Quest_BreakTheDoor = 14,
    Quest_ElevatorEngine = 15,
    Quest_Winch = 16,
    Quest_WinchToEngine = 17,
    Quest_BonfireElevator = 18,
    Quest_BuildTheBridge = 19,
    Quest_ExitScene05 = 20,
    Quest_GoToFirstObject = 21,
};
ENGINE_ENUM_NAMES(MarkerTypes, QuestPoint, Food, Resource, Weapons, Area, Workbench, Antenna, Hungar, Quest_EnterGates,
                  Quest_Transformator, Quest_Battery, Quest_EnterToKPP, Quest_EnterPassword, Quest_CraftKnife,
                  Quest_BreakTheDoor, Quest_ElevatorEngine, Quest_Winch, Quest_WinchToEngine, Quest_BonfireElevator,
                  Quest_BuildTheBridge, Quest_ExitScene05, Quest_GoToFirstObject)
