#pragma once
#include "engine/storage/EnumTraits.h"

// What kind of store a container is; the type fixes how much it holds. Saved: values never change.
enum class ContainerTypes {
    Tutorial = 0,
    Predefined = 1,
    Inventory = 2,
    Hotbar = 3,
    Head = 4,
    Body = 5,
    Legs = 6,
    Feet = 7,
    Shop = 8,
    Trash = 9,
    Craft_Small = 10,
    Craft_Large = 11,
    Construction_Small = 12,
    Construction_Large = 13,
};
ENGINE_ENUM_NAMES(ContainerTypes, Tutorial, Predefined, Inventory, Hotbar, Head, Body, Legs, Feet, Shop, Trash,
                  Craft_Small, Craft_Large, Construction_Small, Construction_Large)
