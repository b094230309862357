#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/Money.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "tests/game/inventory/InventoryTest.h"

namespace kvtest {

// The player's inventory as the game builds it (a small grid of 8, a hotbar of 4, 4 container
// cells, a 60 kg cap and a 30 kg carry weight), a save system over a fresh file, and a record of the
// inventory's announcements.
class InventoryManagerTest : public InventoryTest {
protected:
    InventoryManagerTest() {
        // The screen's figure is built from models of primitives.
        if (!engine::PrefabRegistry::Has("Model")) engine::RegisterAnimationPrefabs();
        if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        InventoryManager::OnCallThought.Add([this](const std::string& text) { thoughts.push_back(text); });
        InventoryManager::OnExchangeResource.Add(
            [this](const Item* item, int count) { exchanged.emplace_back(item ? item->name : "", count); });
        InventoryManager::OnClearActiveSlot.Add([this] { log.push_back("ClearActiveSlot"); });
        InventoryManager::OnClearRepairRV.Add([this] { log.push_back("ClearRepairRV"); });
        InventoryManager::OnClearEmptyBulletsRV.Add([this] { log.push_back("ClearEmptyBulletsRV"); });
        InventoryManager::OnNeedRepair.Add([this](int i) { log.push_back("NeedRepair " + std::to_string(i)); });
        InventoryManager::OnNeedBullets.Add([this](WeaponTypes type, int i) {
            log.push_back("NeedBullets " + std::string(engine::EnumName(type)) + " " + std::to_string(i));
        });
        InventoryManager::OnGettingWeapon.Add([this](const Weapon* w) { log.push_back("GettingWeapon " + w->name); });
        InventoryManager::OnGettingTool.Add(
            [this](ToolTypes t) { log.push_back("GettingTool " + std::string(engine::EnumName(t))); });
        InventoryManager::OnSoonBreak.Add([this](const Item* item) { log.push_back("SoonBreak " + item->name); });
        InventoryManager::OnWearCloth.Add([this] { log.push_back("WearCloth"); });
        inventory = Build();
    }
    ~InventoryManagerTest() override {
        InventoryManager::OnGettingMoney.Clear();
        InventoryManager::OnGettingWeapon.Clear();
        InventoryManager::OnGettingTool.Clear();
        InventoryManager::OnClearActiveSlot.Clear();
        InventoryManager::OnAddToTrash.Clear();
        InventoryManager::OnWearCloth.Clear();
        InventoryManager::OnChangeWeight.Clear();
        InventoryManager::OnNeedBullets.Clear();
        InventoryManager::OnNeedRepair.Clear();
        InventoryManager::OnClearEmptyBulletsRV.Clear();
        InventoryManager::OnClearRepairRV.Clear();
        InventoryManager::OnCallThought.Clear();
        InventoryManager::OnExchangeResource.Clear();
        InventoryManager::OnSoonBreak.Clear();
        SaveSystem::OnPrepareToSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        SaveSystem::OnPlayerStateLoaded.Clear();
        SaveSystem::OnSave.Clear();
    }

    // A fresh player inventory, as a new scene has it.
    static InventorySettingsSO Config() {
        InventorySettingsSO config;
        config.MaxInventoryWeight = 60.0f;
        return config;
    }
    InventoryManager* Build(StartInventoryItemsPresets presets = {}, InventorySettingsSO config = Config()) {
        InventoryLayout layout;
        layout.InventoryCells = 8;
        layout.HotbarCells = 4;
        layout.ContainerCells = 4;
        world->BeginConstruction();
        auto* go = engine::GameObject::Create("Inventory");
        InventoryManager* built = BuildPlayerInventory(go, layout, config, std::move(presets));
        world->EndConstruction();
        return built;
    }

    // A definition the inventory may delete (it has an icon).
    template <class T>
    T* Def(std::string name, ItemFilterType group = ItemFilterType::Other, bool stackable = false, float weight = 1.0f) {
        T* item = Make<T>(std::move(name), group, stackable, weight);
        item->Icon = "rounded";
        item->HasCondition = !stackable;
        return item;
    }
    Weapon* MakeWeapon(std::string name, WeaponTypes type, ItemFilterType group = ItemFilterType::Weapon) {
        Weapon* weapon = Def<Weapon>(std::move(name), group, group == ItemFilterType::Ammunition, 1.0f);
        weapon->WeaponType = type;
        return weapon;
    }
    Tool* MakeTool(std::string name, ToolTypes type) {
        Tool* tool = Def<Tool>(std::move(name), ItemFilterType::Instrument);
        tool->ToolType = type;
        return tool;
    }
    Cloth* MakeCloth(std::string name, ClothTypes type) {
        Cloth* cloth = Def<Cloth>(std::move(name), ItemFilterType::Cloth);
        cloth->Type = type;
        return cloth;
    }

    // "Name×quantity@condition" per place, "-" for an empty one.
    static std::string Describe(const InventoryManager::Slots& slots) {
        std::string text;
        for (const auto& slot : slots) {
            if (!text.empty()) text += " ";
            if (slot->IsEmpty())
                text += "-";
            else
                text += slot->Item()->name + "x" + std::to_string(slot->Quantity()) + "@" +
                        std::to_string(static_cast<int>(slot->Condition()));
        }
        return text;
    }

    // Writes the game through the save system's prepare step and reads the file back into a fresh
    // tree, as the next scene start does.
    void SaveAndReread() {
        SaveSystem::OnPrepareToSave.Invoke();
        saves->WriteToDisk(false);
        saves->TryLoadData();
    }
    // The scene changes: the old inventory goes, a new one loads the tree.
    InventoryManager* Reload(StartInventoryItemsPresets presets = {}) {
        engine::DestroyImmediate(inventory->gameObject());
        inventory = Build(std::move(presets));
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
        return inventory;
    }
    void CompleteTutorial() { saves->Tutorial()->IsTutorialCompleted = true; }

    // The screen of the inventory built last.
    engine::GameObject* ScreenRoot() const {
        const auto screens = world->FindObjectsOfType<InventoryView>();
        return screens.empty() ? nullptr : screens.back()->gameObject();
    }
    engine::GameObject* OnScreen(const std::string& path) const {
        engine::Transform* t = ScreenRoot()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // The item menu and the quantity slider live on the screen's popup canvas.
    engine::GameObject* OnPopups(const std::string& path) const { return world->FindByPath("InventoryPopups/" + path); }
    // The screen's slot views in the order the inventory takes them: grid, hotbar, container grid,
    // worn places, the drop area.
    std::vector<SlotView*> CellViews() const {
        std::vector<SlotView*> views;
        for (const char* row : {"Screen/InventoryPanel/Grid", "HotbarPanel", "Screen/ContainerPanel/Grid"}) {
            engine::Transform* parent = OnScreen(row)->transform();
            for (int i = 0; i < parent->childCount(); ++i)
                if (auto* view = parent->GetChild(i)->gameObject()->GetComponent<SlotView>()) views.push_back(view);
        }
        for (const char* place : {"Head", "Body", "Legs", "Shoes"})
            views.push_back(OnScreen(std::string("Screen/CharacterPanel/") + place + "Outline/" + place)->GetComponent<SlotView>());
        views.push_back(OnScreen("Screen/InventoryPanel/Trash")->GetComponent<SlotView>());
        return views;
    }

    SaveSystem* saves = nullptr;
    InventoryManager* inventory = nullptr;
    std::vector<std::string> thoughts;
    std::vector<std::pair<std::string, int>> exchanged;
    std::vector<std::string> log;
};

}  // namespace kvtest
