#pragma once
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/inventory/ContainerTypes.h"
#include "game/inventory/ItemSaveData.h"
#include "game/shell/save/LightVector3.h"

class Slot;

// The saved form of a row of slots: a world container, and the inventory's grid, hotbar and shop
// delivery (which leave the placement at zero). Only filled slots are recorded, in order, so the
// stacks come back in consecutive places.
class ContainerData {
public:
    std::vector<ItemSaveData> Items;
    LightVector3 Position;
    // Euler angles in degrees.
    LightVector3 Angle;
    // The yaw of the first child (a lid or a door) of crafted and built boxes.
    float LocalAngleY = 0.0f;
    bool HasLocalAngleY = false;
    ContainerTypes Type = ContainerTypes::Tutorial;
    int SpawnHour = 0;

    ContainerData() = default;
    explicit ContainerData(const std::vector<std::shared_ptr<Slot>>& slots);
    ContainerData(const std::vector<std::shared_ptr<Slot>>& slots, const engine::Vector3& position,
                  const engine::Vector3& angle, ContainerTypes type);

    bool IsShop() const { return Type == ContainerTypes::Shop; }
    bool IsTrash() const { return Type == ContainerTypes::Trash; }
    bool IsSmallCrafted() const { return Type == ContainerTypes::Craft_Small; }
    bool IsLargeCrafted() const { return Type == ContainerTypes::Craft_Large; }
    bool IsSmallConstruction() const { return Type == ContainerTypes::Construction_Small; }
    bool IsLargeConstruction() const { return Type == ContainerTypes::Construction_Large; }
    // Placed in the world at run time: the bag and the crafted and built boxes.
    bool IsWorldPlaced() const {
        return static_cast<int>(Type) >= static_cast<int>(ContainerTypes::Trash) &&
               static_cast<int>(Type) <= static_cast<int>(ContainerTypes::Construction_Large);
    }

    // A stack is one record; an item that does not stack gives one record per unit, since each
    // unit takes a place of its own.
    void AddSlot(const Slot& slot);

    template <class A>
    void Serialize(A& a) {
        a("Items", Items);
        a("Position", Position);
        a("Angle", Angle);
        a("LocalAngleY", LocalAngleY);
        a("HasLocalAngleY", HasLocalAngleY);
        a("Type", Type);
        a("SpawnHour", SpawnHour);
    }
};
