/*
 * Loads the SCENE_01 location with the game's own prefabs and items, and checks its placed
 * pick-ups against the real inventory, clock and save system. A test that uses saves or handler
 * calls StartLocation first, because both are null until then. PickUp moves an item into the
 * inventory and collects its pick-up, and SaveFromPause followed by Restart reads that state back
 * into a newly loaded location. The template test works from the registered prefabs and loads no
 * location.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiPrefabs.h"
#include "game/GamePrefabs.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CollectablesHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/PlayerManager.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/shell/ShellTest.h"

namespace {

// The first location as the game ships it, with the pick-ups a newcomer finds on the first walk.
class CollectableSceneTest : public kvtest::ShellTest {
protected:
    CollectableSceneTest() {
        engine::RegisterRenderPrefabs();
        engine::RegisterUiPrefabs();
        RegisterGamePrefabs();
    }
    ~CollectableSceneTest() override {
        // These events are static and outlive the fixture, so a subscriber left by one test would
        // still be called in the next.
        SaveSystem::OnPrepareToSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        SaveSystem::OnPlayerStateLoaded.Clear();
        SaveSystem::OnSave.Clear();
        Collectable::OnCollectItem.Clear();
    }

    void StartLocation() {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        // LoadScene replaces the scene's objects, and the save system has to be there when the new
        // scene's handler looks for its records.
        engine::DontDestroyOnLoad(saves->gameObject());
        ASSERT_TRUE(engine::SceneManager::LoadScene("SCENE_01"));
        Frames(90);
        const auto handlers = engine::FindObjectsOfType<CollectablesHandler>();
        ASSERT_EQ(handlers.size(), 1u);
        handler = handlers[0];
    }
    void Restart() {
        // The old singletons go before new ones are made, and the save system is destroyed by hand
        // because a scene load does not remove an object marked with DontDestroyOnLoad.
        SingletonInstances::ClearAll();
        engine::DestroyImmediate(saves->gameObject());
        StartLocation();
    }
    Collectable* Placed(int i) const { return handler->Collectables().at(static_cast<std::size_t>(i)).Get(); }
    // The pick-up road: the item first, then the pick-up goes.
    void PickUp(Collectable* c) {
        ASSERT_FALSE(c->IsCollected());
        // Asserted before Collect, so an inventory that refuses the item fails the test while the
        // pick-up is still there.
        ASSERT_TRUE(PlayerManager::Instance()->Inventory()->TryToAdd(c->CollectableItem, c->Quantity));
        c->Collect();
    }
    void SetHour(int hour) { TimeSystem::Instance()->SetTime(hour * TimeSystem::MinutesInHour); }

    SaveSystem* saves = nullptr;
    CollectablesHandler* handler = nullptr;
};

TEST_F(CollectableSceneTest, TheFirstWalkOffersSticksStonesBerriesAKnifeCansAndFuel) {
    StartLocation();
    std::set<std::string> items;
    for (const auto& ref : handler->Collectables()) {
        Collectable* c = ref.Get();
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->CollectableItem, nullptr) << c->gameObject()->name;
        items.insert(c->CollectableItem->name);
        EXPECT_FALSE(c->IsCollected());
        EXPECT_TRUE(c->GetModel()->activeSelf());
    }
    for (const char* wanted : {"Branch", "Stone", "Berries", "Knife", "Beans", "CannedFish", "Wood", "TinderFungus"})
        EXPECT_TRUE(items.count(wanted)) << wanted;
    EXPECT_EQ(saves->SaveSlot()->Collectables->GetCollectable(SceneNames::SCENE_01).size(), handler->Collectables().size());
}

TEST_F(CollectableSceneTest, AStickPickedUpStaysGoneOverASaveAndReloadAndGrowsBackAfterTwoDays) {
    StartLocation();
    Collectable* branch = Placed(0);
    ASSERT_EQ(branch->CollectableItem->name, "Branch");
    const Item* sticks = ItemsContent::Game().Find("Branch");
    // Counted beforehand so that the test holds whatever sticks the player starts with.
    const int before = PlayerManager::Instance()->Inventory()->GetItemCount(sticks);
    SetHour(100);
    PickUp(branch);
    PickUp(Placed(7));  // the knife, which never comes back
    saves->SaveFromPause();

    Restart();
    EXPECT_TRUE(Placed(0)->IsCollected());
    EXPECT_FALSE(Placed(0)->GetModel()->activeSelf());
    EXPECT_TRUE(Placed(1)->GetModel()->activeSelf());
    // The branch gives two: a lost save would read before, and a second grant at the load before +
    // 4.
    EXPECT_EQ(PlayerManager::Instance()->Inventory()->GetItemCount(sticks), before + 2)
        << "the sticks are in the inventory, once";

    // 100 + 48 = 148 is the first hour at which the branch is due. The skip that follows is what
    // sets off the check.
    SetHour(148);
    TimeSystem::Instance()->SkipTime(30);
    Frames(240);
    EXPECT_FALSE(Placed(0)->IsCollected());
    EXPECT_TRUE(Placed(0)->GetModel()->activeSelf());
    EXPECT_TRUE(Placed(7)->IsCollected());
}

TEST_F(CollectableSceneTest, EveryItemsPickUpTemplateMakesAPickUpOfThatItem) {
    int checked = 0;
    for (const Item* item : ItemsContent::Game().Items()) {
        // Items without a template are passed over, so the counter guards against a run in which
        // nothing was checked.
        if (!item || item->CollectablePrefab.empty()) continue;
        SCOPED_TRACE(item->name);
        ASSERT_TRUE(engine::PrefabRegistry::Has(item->CollectablePrefab));
        engine::GameObject* go = engine::Instantiate(item->CollectablePrefab);
        ASSERT_NE(go, nullptr);
        auto* c = go->GetComponent<Collectable>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->CollectableItem, item);
        EXPECT_NE(c->GetCollider(), nullptr);
        EXPECT_GT(c->GetModel()->transform()->childCount(), 0) << "a pick-up has something to see";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
