/*
 * Runs the first location with its real prefabs and checks that a new game saves the tutorial's
 * start items, and that starting again from that save does not add them a second time.
 * StartNewGame creates the save system, loads the scene and waits until saving is allowed;
 * SavedGrid then turns the saved records into short strings to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiPrefabs.h"
#include "game/GamePrefabs.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySaveData.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/PlayerManager.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "tests/game/shell/ShellTest.h"

namespace {

// The first location as the game ships it, with its player to save.
class InventorySceneTest : public kvtest::ShellTest {
protected:
    InventorySceneTest() {
        engine::RegisterRenderPrefabs();
        engine::RegisterUiPrefabs();
        RegisterGamePrefabs();
    }
    // These events are static and outlive the scene, so handlers left in them would be called in
    // the next test on objects that are gone.
    ~InventorySceneTest() override {
        SaveSystem::OnPrepareToSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        SaveSystem::OnPlayerStateLoaded.Clear();
        SaveSystem::OnSave.Clear();
    }

    // A failed ASSERT in here leaves only this helper, and the calling test goes on.
    void StartNewGame() {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        // Without this, loading the scene would destroy the save system created just before it.
        engine::DontDestroyOnLoad(saves->gameObject());
        // The location brings its player, who carries the inventory.
        ASSERT_TRUE(engine::SceneManager::LoadScene("SCENE_01"));
        Frames(30);
        // Saves are refused until the location's delayed restore steps (the clock, the animals)
        // have finished.
        for (int i = 0; i < 120 && saves->IsRestoringLoadedSave(); ++i) Frame();
    }

    // A record whose ID no longer resolves appears as "?", so it fails the comparison instead of
    // being passed over.
    std::vector<std::string> SavedGrid() const {
        std::vector<std::string> names;
        for (const ItemSaveData& record : saves->SaveSlot()->Inventory->Inventory.Items) {
            const Item* item = record.ResolveItem();
            names.push_back(item ? item->name + "x" + std::to_string(record.Amount) : "?");
        }
        return names;
    }

    SaveSystem* saves = nullptr;
};

TEST_F(InventorySceneTest, ANewGameInTheFirstLocationSavesTheTutorialStartItems) {
    StartNewGame();
    const auto managers = engine::FindObjectsOfType<InventoryManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(PlayerManager::Instance()->Inventory(), managers[0]);
    saves->SaveFromPause();

    std::vector<std::string> expected;
    // Each preset entry is expected as one record. An entry with several units of an item that
    // does not stack would be saved as several records and would need expanding here.
    for (const Slot& entry : StartInventoryItemsPresets::Load().PresetForTutorial.AddedItems)
        expected.push_back(entry.Item()->name + "x" + std::to_string(entry.Quantity()));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(SavedGrid(), expected);
    const InventorySaveData& record = *saves->SaveSlot()->Inventory;
    EXPECT_TRUE(record.IsInitialItemsAdded);
    EXPECT_NE(record.Clothes[static_cast<int>(ClothTypes::Body)].ID, -1) << "the start jacket is worn";

    // The next start of the location reads the file: the items are there once, not twice.
    SingletonInstances::ClearAll();
    engine::DestroyImmediate(saves->gameObject());
    StartNewGame();
    saves->SaveFromPause();
    EXPECT_EQ(SavedGrid(), expected);
}

}  // namespace
