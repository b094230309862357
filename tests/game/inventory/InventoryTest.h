#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsList.h"
#include "tests/game/shell/ShellTest.h"

namespace kvtest {

// A shell test with a scene item list made of the test's own definitions.
class InventoryTest : public ShellTest {
protected:
    InventoryTest() {
        list = engine::GameObject::Create("ItemsList")->AddComponent<ItemsList>();
        list->SetItemList({});
    }
    ~InventoryTest() override {
        // The events are static: what a test subscribed must not reach the next one.
        ClothSlot::OnCallThought.Clear();
        ClothSlot::OnBreakSoon.Clear();
        InventoryWeightHandler::OnChangeInventoryWeight.Clear();
    }

    // A definition owned by the test and appended to the scene's list.
    template <class T>
    T* Make(std::string name, ItemFilterType group = ItemFilterType::Other, bool stackable = false,
            float weight = 1.0f) {
        auto item = std::make_unique<T>();
        item->name = name;
        item->LocalizationName = "Item_" + name;
        item->ItemType = group;
        item->IsStackable = stackable;
        item->Weight = weight;
        T* raw = item.get();
        owned.push_back(std::move(item));
        std::vector<const Item*> items = list->Items();
        items.push_back(raw);
        list->SetItemList(std::move(items));
        return raw;
    }

    ItemsList* list = nullptr;
    std::vector<std::unique_ptr<Item>> owned;
};

}  // namespace kvtest
