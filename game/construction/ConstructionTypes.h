#pragma once
#include "engine/storage/EnumTraits.h"

// The construction pieces. The value is the index of the piece's template and what a saved piece
// records, so the values never change.
enum class ConstructionObjectTypes {
    Basement = 0,
    Wall = 1,
    WallWithWindow = 2,
    WallWithDoor = 3,
    RoofFlat = 4,
    Stair = 5,
    RoofWallTriangle = 6,
    RoofWallHalf = 7,
    RoofPitched = 8,
    Bed = 9,
    Workbench = 10,
    Furnace = 11,
    Box = 12,
    Closet = 13,
    Painting1 = 14,
    Painting2 = 15,
    Painting3 = 16,
    Bed2 = 17,
    Bed3 = 18,
    Couch1 = 19,
    Couch2 = 20,
    Armchair1 = 21,
    Armchair2 = 22,
    Bench1 = 23,
    Bench2 = 24,
    Hanger = 25,
    Table1 = 26,
    Table2 = 27,
    WallShelf = 28,
    Candle = 29,
    OilLamp = 30,
    Bulb = 31,
    Garland = 32,
    Workbench2 = 33,
    Workbench3 = 34,
    Calendar = 35,
    Clock = 36,
    Bear = 37,
    Deer = 38,
    Rabbit = 39,
    Wolf = 40,
    Thermometer = 41,
    Fireplace = 42,
    Guitar = 43,
    Vinyl = 44,
};
ENGINE_ENUM_NAMES(ConstructionObjectTypes, Basement, Wall, WallWithWindow, WallWithDoor, RoofFlat, Stair,
                  RoofWallTriangle, RoofWallHalf, RoofPitched, Bed, Workbench, Furnace, Box, Closet, Painting1,
                  Painting2, Painting3, Bed2, Bed3, Couch1, Couch2, Armchair1, Armchair2, Bench1, Bench2, Hanger,
                  Table1, Table2, WallShelf, Candle, OilLamp, Bulb, Garland, Workbench2, Workbench3, Calendar, Clock,
                  Bear, Deer, Rabbit, Wolf, Thermometer, Fireplace, Guitar, Vinyl)

inline constexpr int ConstructionObjectTypesCount = 45;

// What a zone waits for: the kind of piece that snaps onto it.
enum class ConstructionZoneTypes {
    Basement = 0,
    Wall = 1,
    Roof = 2,
    Decor = 3,
    Stairs = 4,
    RoofPitch = 5,
    RoofWall = 6,
    Interactive = 7,
    HangedOnWall = 8,
    PlacedOnPlane = 9,
    UnderCeiling = 10,
};
ENGINE_ENUM_NAMES(ConstructionZoneTypes, Basement, Wall, Roof, Decor, Stairs, RoofPitch, RoofWall, Interactive,
                  HangedOnWall, PlacedOnPlane, UnderCeiling)

enum class ConstructionZoneStatuses {
    Free = 0,
    Busy = 1,
};
ENGINE_ENUM_NAMES(ConstructionZoneStatuses, Free, Busy)

// The construction menu's tabs; the member names are their text keys.
enum class ConstructionCategories {
    Constructions_Floor = 0,
    Constructions_Stair = 1,
    Constructions_Walls = 2,
    Constructions_Roof = 3,
    Constructions_Interactive = 4,
    Constructions_Decor = 5,
};
ENGINE_ENUM_NAMES(ConstructionCategories, Constructions_Floor, Constructions_Stair, Constructions_Walls,
                  Constructions_Roof, Constructions_Interactive, Constructions_Decor)

// The zone type a piece of this type snaps to: a fixed table for 1..44, a floor for anything else
// (the floor itself included).
ConstructionZoneTypes GetZoneByObjectType(ConstructionObjectTypes type);

// Whether a value names one of the 45 types.
inline bool IsConstructionObjectType(int value) { return value >= 0 && value < ConstructionObjectTypesCount; }
