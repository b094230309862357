#include "game/inventory/InventoryPrefabs.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/ReceiptsContent.h"
#include "game/inventory/HotbarAmmoUI.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryFilter.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/ItemsList.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/PredefinedContainer.h"

namespace {

// The scene's numbering of the items: the game's content.
engine::GameObject* BuildItemsList(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<ItemsList>();
    return go;
}

// values: "slots" (authored slots, {"_item": name, "_quantity", "_condition"}), "containerType"
// (a ContainerTypes member name; Predefined when absent).
engine::GameObject* BuildPredefinedContainer(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* container = go->AddComponent<PredefinedContainer>();
    if (ctx.Has("containerType")) {
        const std::string name = ctx.String("containerType");
        if (auto type = engine::EnumFromName<ContainerTypes>(name))
            container->SetContainerType(*type);
        else
            engine::Log::Warning("[InventoryPrefabs] " + ctx.name() + ": unknown containerType \"" + name + "\"");
    }
    if (const engine::Json* slots = ctx.Find("slots")) {
        std::vector<Slot> authored;
        try {
            engine::JsonReader reader(engine::ReadMode::Settings, "[InventoryPrefabs] " + ctx.name() + ":");
            reader.Read(*slots, authored);
        } catch (const engine::SaveFormatError& e) {
            engine::Log::Warning("[InventoryPrefabs] " + ctx.name() + ": slots " + e.what() + ", the box is empty");
            authored.clear();
        }
        container->SetPredefinedSlots(std::move(authored));
    }
    return go;
}

engine::GameObject* AddChild(engine::GameObject* parent, const std::string& name) {
    auto* child = engine::GameObject::Create(name, parent->world());
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

std::vector<SlotView*> AddCells(engine::GameObject* parent, const std::string& name, int count) {
    std::vector<SlotView*> views;
    for (int i = 0; i < count; ++i) views.push_back(AddChild(parent, name + std::to_string(i))->AddComponent<SlotView>());
    return views;
}

// values: see InventoryLayoutFrom.
engine::GameObject* BuildPlayerInventoryPrefab(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    BuildPlayerInventory(go, InventoryLayoutFrom(ctx), InventorySettingsSO::Load(), StartInventoryItemsPresets::Load());
    return go;
}

}  // namespace

InventoryLayout InventoryLayoutFrom(engine::PrefabContext& ctx) {
    InventoryLayout layout;
    layout.InventoryCells = std::max(0, ctx.Int("inventoryCells", layout.InventoryCells));
    layout.HotbarCells = std::max(0, ctx.Int("hotbarCells", layout.HotbarCells));
    layout.ContainerCells = std::max(0, ctx.Int("containerCells", layout.ContainerCells));
    layout.MaxWeight = std::max(0.0f, ctx.Float("maxWeight", layout.MaxWeight));
    return layout;
}

InventoryManager* BuildPlayerInventory(engine::GameObject* owner, const InventoryLayout& layout,
                                       InventorySettingsSO config, StartInventoryItemsPresets presets) {
    // Parts the owner already has (a player built with its own weight) are kept.
    owner->GetOrAddComponent<InventoryWeightHandler>()->SetMaxWeight(layout.MaxWeight);
    auto* craft = owner->GetOrAddComponent<CraftWindow>();
    owner->GetOrAddComponent<InventoryTrashHolder>();
    owner->GetOrAddComponent<ContainerItemsManager>();
    auto* slider = owner->GetOrAddComponent<InventorySliderView>();
    owner->GetOrAddComponent<InventoryFilter>();
    owner->GetOrAddComponent<InventoryDragHandler>();
    owner->GetOrAddComponent<ClothesHandler>();
    auto* manager = owner->GetOrAddComponent<InventoryManager>();
    CraftWindow::Views craftViews;
    craftViews.confirmationWindow = slider;
    craft->SetViews(craftViews);
    craft->SetInventory(manager);
    craft->SetReceiptCollection(ReceiptsContent::Game().Receipts());

    engine::GameObject* grid = AddChild(owner, "Grid");
    grid->AddComponent<engine::RectTransform>();
    auto* gridLayout = grid->AddComponent<engine::GridLayoutGroup>();
    const std::vector<SlotView*> cells = AddCells(grid, "Cell", layout.InventoryCells);
    for (SlotView* cell : cells) cell->gameObject()->AddComponent<engine::RectTransform>();
    engine::GameObject* hotbarRow = AddChild(owner, "Hotbar");
    const std::vector<SlotView*> hotbar = AddCells(hotbarRow, "Hotbar", layout.HotbarCells);
    std::vector<HotbarAmmoUI*> ammo;
    for (SlotView* cell : hotbar) ammo.push_back(AddChild(cell->gameObject(), "Ammo")->AddComponent<HotbarAmmoUI>());
    const std::vector<SlotView*> container = AddCells(AddChild(owner, "ContainerGrid"), "Cell", layout.ContainerCells);
    engine::GameObject* clothesRow = AddChild(owner, "Clothes");
    std::array<SlotView*, GlobalConstants::CLOTHES_SLOTS> clothes{};
    for (std::size_t i = 0; i < clothes.size(); ++i) {
        const auto name = engine::EnumFromInt<ClothTypes>(static_cast<int>(i));
        clothes[i] = AddChild(clothesRow, name ? std::string(engine::EnumName(*name)) : std::to_string(i))
                         ->AddComponent<SlotView>();
    }
    SlotView* trash = AddChild(owner, "Trash")->AddComponent<SlotView>();

    manager->SetConfig(std::move(config));
    manager->SetPresets(std::move(presets.PresetForTutorial), std::move(presets.PresetSkipTutorial));
    manager->SetCellViews(cells, hotbar, container, clothes, trash);
    manager->SetAmmoPanels(std::move(ammo));
    manager->SetGridGroup(gridLayout);
    manager->SetKnife(ItemsContent::Game().Find("Knife"));
    return manager;
}

InventoryManager* BuildPlayerInventory(engine::GameObject* owner) {
    return BuildPlayerInventory(owner, InventoryLayout(), InventorySettingsSO::Load(), StartInventoryItemsPresets::Load());
}

void RegisterInventoryPrefabs() {
    engine::PrefabRegistry::Register("ItemsList", BuildItemsList);
    engine::PrefabRegistry::Register("PredefinedContainer", BuildPredefinedContainer);
    engine::PrefabRegistry::Register("PlayerInventory", BuildPlayerInventoryPrefab);
}
