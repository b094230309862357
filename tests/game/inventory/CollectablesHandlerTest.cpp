/*
 * Tests how a location's pick-ups and their saved records stay paired across saves, reloads and
 * time. CollectablesHandler keeps a list that starts with the placed pick-ups in scene order and
 * goes on with those spawned at run time; after a save or load the slot holds a record for each at
 * the same index. StartScene builds the location and Restart rebuilds it from the save file, so a
 * change has to be written to disk first. Placed records are matched by index, while run-time ones
 * are re-created from their item's template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/CollectablesHandler.h"
#include "game/inventory/FishCollectable.h"
#include "game/inventory/Misc.h"
#include "game/inventory/PhysicalCollectable.h"
#include "game/player/PlayerManager.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AnimalDeathHandler.h"
#include "game/wildlife/Arrow.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

// An item's CollectablePrefab and the registry must use the same name, or a saved pick-up cannot
// be re-created.
constexpr const char* kArrowPrefab = "TestPickup_Arrow";
constexpr const char* kMeatPrefab = "TestPickup_Meat";

// A location with three placed pick-ups (a branch that comes back, a stone that does not, a
// second branch), its clock, controller and save system; Restart reads the save file again into
// a fresh scene, as a scene change does.
class CollectablesHandlerTest : public kvtest::InventoryTest {
protected:
    CollectablesHandlerTest() {
        // Saved ids are places in this list: Branch 0, Stone 1, Arrow 2, Meat 3. The stone gets no
        // CollectablePrefab, which the test of entries without a template relies on.
        branch = Make<Misc>("Branch", ItemFilterType::Other, true);
        stone = Make<Misc>("Stone", ItemFilterType::Other, true);
        arrow = Make<Misc>("Arrow", ItemFilterType::Ammunition, true);
        arrow->CollectablePrefab = kArrowPrefab;
        meat = Make<Misc>("Meat", ItemFilterType::Other, false);
        meat->CollectablePrefab = kMeatPrefab;
        RegisterPickup(kArrowPrefab, arrow, false);
        RegisterPickup(kMeatPrefab, meat, true);
        // Copied out because Restart destroys the world together with its ItemsList; the new list
        // must hold the same items in the same order for saved ids to fit.
        items = list->Items();
        StartScene(3);
    }
    ~CollectablesHandlerTest() override {
        SaveSystem::OnPrepareToSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        SaveSystem::OnPlayerStateLoaded.Clear();
        SaveSystem::OnSave.Clear();
        TimeSystem::OnStartSkipping.Clear();
        Collectable::OnCollectItem.Clear();
        Collectable::OnCollectSound.Clear();
    }

    static void RegisterPickup(const std::string& prefab, const Item* item, bool restorable) {
        // The template runs after this call has returned, so it captures item and restorable by
        // value, and it creates its objects in the world that asks, since Restart replaces the
        // world.
        engine::PrefabRegistry::Register(prefab, [item, restorable](engine::PrefabContext& ctx) {
            auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
            auto* c = go->AddComponent<PhysicalCollectable>();
            c->CollectableItem = item;
            c->SetCanBeRestored(restorable);
            c->SetCollider(go->AddComponent<engine::BoxCollider>());
            auto* model = engine::GameObject::Create("Model", ctx.world());
            model->transform()->SetParent(go->transform(), false);
            c->SetModel(model);
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            c->SetRigidbody(body);
            return go;
        });
    }

    Collectable* Place(engine::GameObject* parent, const std::string& name, const Item* item, engine::Vector3 at,
                       bool restorable) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<Collectable>();
        c->CollectableItem = item;
        c->SetCanBeRestored(restorable);
        c->SetCollider(go->AddComponent<engine::BoxCollider>());
        auto* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(go->transform(), false);
        c->SetModel(model);
        return c;
    }

    // The scene with the first `placed` of its pick-ups, loaded and past the 1 s checks.
    void StartScene(int placed) {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        if (!ItemsList::Instance()) {
            list = engine::GameObject::Create("ItemsList")->AddComponent<ItemsList>();
            list->SetItemList(items);
        }
        // The save system saves a location only with its player.
        engine::GameObject::Create("Player")->AddComponent<PlayerManager>();
        clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        engine::GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_01);
        auto* root = engine::GameObject::Create("Collectables");
        // The order here is the scene order that the tests index: 0 and 2 come back, 1 does not.
        // placed may be at most 3, the length of this table.
        const std::vector<std::pair<const Item*, bool>> scene = {{branch, true}, {stone, false}, {branch, true}};
        for (int i = 0; i < placed; ++i)
            Place(root, "Pickup" + std::to_string(i), scene[i].first, {float(i), 0.0f, 2.0f}, scene[i].second);
        handler = root->AddComponent<CollectablesHandler>();
        handler->SetArrowPrefab(kArrowPrefab);
        Frames(90);
    }
    void Restart(int placed = 3) {
        // Singletons are cleared and the old world destroyed before the new one is built, so the
        // new scene finds nothing of the old. Pointers taken from the old scene, such as results
        // of At, are dead afterwards; StartScene sets saves, clock and handler anew.
        SingletonInstances::ClearAll();
        world.reset();
        world = std::make_unique<engine::World>();
        StartScene(placed);
    }

    Collectable* At(std::size_t i) const { return handler->Collectables().at(i).Get(); }
    const CollectablesObjectsSaveSystem::Entries& Saved() const {
        return saves->SaveSlot()->Collectables->GetCollectable(SceneNames::SCENE_01);
    }
    void SetHour(int hour) { clock->SetTime(hour * TimeSystem::MinutesInHour); }
    // A short skip: its start is where collected pick-ups are checked.
    void StartSkip() {
        clock->SkipTime(10);
        Frames(240);
    }
    static bool Shown(Collectable* c) { return c->GetModel()->activeSelf() && c->GetCollider()->enabled(); }

    std::vector<const Item*> items;
    const Misc* branch = nullptr;
    const Misc* stone = nullptr;
    Misc* arrow = nullptr;
    Misc* meat = nullptr;
    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
    CollectablesHandler* handler = nullptr;
};

TEST_F(CollectablesHandlerTest, AFirstVisitListsThePlacedPickUpsInSceneOrder) {
    ASSERT_EQ(handler->SceneCollectableCount(), 3);
    const auto& saved = Saved();
    ASSERT_EQ(saved.size(), 3u);
    const std::vector<int> ids = {saved[0]->ID, saved[1]->ID, saved[2]->ID};
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 0}));
    for (const auto& entry : saved) EXPECT_FALSE(entry->IsCollected());
    EXPECT_EQ(saved[2]->Pos, LightVector3(2.0f, 0.0f, 2.0f));
    EXPECT_EQ(saves->SaveSlot()->Collectables->GetSceneLength(SceneNames::SCENE_01), 3);
    EXPECT_EQ(At(0)->Data(), saved[0]) << "the slot's list and the pick-up share the record";
}

TEST_F(CollectablesHandlerTest, ACollectedPickUpStaysGoneOverASaveAndReloadAndIsBackAfterFortyEightHours) {
    SetHour(100);
    At(0)->Collect();
    At(1)->Collect();
    saves->SaveFromPause();

    Restart();
    EXPECT_EQ(clock->HoursSinceStart(), 100) << "the clock came back with the save";
    EXPECT_TRUE(At(0)->IsCollected());
    EXPECT_FALSE(Shown(At(0)));
    EXPECT_FALSE(Shown(At(1)));
    EXPECT_TRUE(Shown(At(2)));

    SetHour(147);
    StartSkip();
    EXPECT_FALSE(Shown(At(0))) << "47 hours are not enough";
    // 147 - 100 = 47 hours fell short; 148 - 100 = 48 is enough. The hour is set anew because the
    // skip moved the clock.
    SetHour(148);
    StartSkip();
    EXPECT_TRUE(Shown(At(0)));
    EXPECT_FALSE(Saved()[0]->IsCollected());
    EXPECT_FALSE(Shown(At(1))) << "the stone is never restored";

    // And a pick-up whose hours passed while the player was away is back at the load.
    SetHour(150);
    At(2)->Collect();
    saves->SaveFromPause();
    Restart();
    EXPECT_FALSE(Shown(At(2)));
    // 198 - 150 = 48 hours, but no skip runs before this save, so it is the load's own check that
    // has to bring the pick-up back.
    SetHour(198);
    saves->SaveFromPause();
    Restart();
    EXPECT_TRUE(Shown(At(2)));
}

TEST_F(CollectablesHandlerTest, RunTimePickUpsComeBackFromTheirTemplatesAndCollectedOnesForGoodAreDropped) {
    // An arrow stuck in the snow, two pieces of loot (one collected: it comes back in time), and
    // a second arrow collected: arrows are never restored, so it is not kept.
    auto* flying = engine::GameObject::Create("FlyingArrow");
    // The event takes the flying arrow's transform for its pose; the pick-up itself is a new
    // object made from kArrowPrefab.
    flying->transform()->SetPosition({5.0f, 0.1f, 6.0f});
    flying->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
    Arrow::OnSpawnCollectableArrow.Invoke(flying->transform());
    auto* loot = engine::ObjectPool::Take(kMeatPrefab, {1.0f, 0.0f, 1.0f}, engine::Quaternion::identity());
    AnimalDeathHandler::OnDropLoot.Invoke(loot->GetComponent<Collectable>());
    auto* eaten = engine::ObjectPool::Take(kMeatPrefab, {2.0f, 0.0f, 1.0f}, engine::Quaternion::identity());
    AnimalDeathHandler::OnDropLoot.Invoke(eaten->GetComponent<Collectable>());
    AnimalDeathHandler::OnDropLoot.Invoke(eaten->GetComponent<Collectable>());
    Arrow::OnSpawnCollectableArrow.Invoke(flying->transform());
    // The list is now 0 to 2 placed, 3 arrow, 4 loot, 5 eaten, 6 second arrow; the repeated event
    // for eaten added nothing.
    ASSERT_EQ(handler->Collectables().size(), 7u) << "a pick-up announced twice is listed once";
    EXPECT_EQ(At(3)->transform()->parent(), handler->transform());
    SetHour(100);
    At(5)->Collect();
    At(6)->Collect();

    saves->SaveFromPause();
    // The save drops entry 6, a collected arrow that cannot come back, from both lists; 5 stays
    // because the meat is restorable. 7 - 1 = 6, and as the dropped one was last, the other
    // indexes hold.
    ASSERT_EQ(Saved().size(), 6u);
    EXPECT_EQ(handler->Collectables().size(), 6u);

    Restart();
    ASSERT_EQ(handler->Collectables().size(), 6u);
    Collectable* arrowBack = At(3);
    EXPECT_EQ(arrowBack->CollectableItem, arrow);
    EXPECT_EQ(arrowBack->transform()->parent(), handler->transform());
    EXPECT_EQ(LightVector3(arrowBack->transform()->position()), LightVector3(5.0f, 0.1f, 6.0f));
    EXPECT_EQ(LightVector3(arrowBack->transform()->eulerAngles()), LightVector3(0.0f, 45.0f, 0.0f));
    EXPECT_TRUE(Shown(arrowBack));
    EXPECT_EQ(At(4)->CollectableItem, meat);
    EXPECT_TRUE(Shown(At(4)));
    EXPECT_FALSE(Shown(At(5))) << "re-created, then hidden by its check";
    SetHour(148);
    StartSkip();
    EXPECT_TRUE(Shown(At(5)));
}

TEST_F(CollectablesHandlerTest, ASavedEntryWithoutATemplateIsSkippedAndTheListStaysInStep) {
    // Added behind the three placed records: 3 is the stone, 4 is null, 5 is the arrow. The first
    // two are left out, so the arrow moves up to index 3 and both lists end with 4 entries.
    auto extra = std::make_shared<CollectableObjectData>();
    extra->ID = 1;  // the stone has no pick-up template
    auto& saved = saves->SaveSlot()->Collectables->GetCollectable(SceneNames::SCENE_01);
    saved.push_back(extra);
    saved.push_back(nullptr);
    auto arrowEntry = std::make_shared<CollectableObjectData>();
    arrowEntry->ID = 2;
    // Already collected and not restorable, yet a record found at the load is re-created; dropping
    // such entries happens at the save.
    arrowEntry->Collect(5);
    saved.push_back(arrowEntry);
    saves->WriteToDisk(false);

    Restart();
    ASSERT_EQ(handler->Collectables().size(), 4u);
    ASSERT_EQ(Saved().size(), 4u) << "the saved list follows the pick-ups it names";
    EXPECT_EQ(At(3)->CollectableItem, arrow);
    EXPECT_EQ(At(3)->Data(), Saved()[3]);
}

TEST_F(CollectablesHandlerTest, APlacedListOfAnotherLengthIsLoggedAndNotMatchedByIndex) {
    SetHour(100);
    At(0)->Collect();
    // A run-time arrow behind the three placed pick-ups, to see that its record survives when the
    // placed part is given up.
    Arrow::OnSpawnCollectableArrow.Invoke(At(2)->transform());
    saves->SaveFromPause();

    engine::LogCapture log;
    Restart(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the scene places 2 collectables but its save was made with 3"));
    // Record 0 was collected at hour 100 and would have hidden this pick-up had it been matched.
    EXPECT_TRUE(Shown(At(0))) << "no record was handed to a pick-up by a shifted index";
    EXPECT_TRUE(Shown(At(1)));
    ASSERT_EQ(handler->Collectables().size(), 3u) << "the arrow is still re-created";
    EXPECT_EQ(At(2)->CollectableItem, arrow);
    // Two new placed records and one arrow make 3, and the stored scene length follows the scene,
    // so it agrees with the two pick-ups now placed.
    EXPECT_EQ(Saved().size(), 3u);
    EXPECT_EQ(saves->SaveSlot()->Collectables->GetSceneLength(SceneNames::SCENE_01), 2);
}

TEST_F(CollectablesHandlerTest, ASaveBeforeTheScenesLoadWritesNothing) {
    SetHour(100);
    At(0)->Collect();
    saves->SaveFromPause();
    Restart();
    auto* late = engine::GameObject::Create("Late");
    // No frame runs after this, so the new handler has not loaded its list yet; writing that out
    // would wipe the three saved records.
    late->AddComponent<CollectablesHandler>();
    late->GetComponent<CollectablesHandler>()->OnPrepareToSave();
    ASSERT_EQ(Saved().size(), 3u);
    EXPECT_TRUE(Saved()[0]->IsCollected());
}

}  // namespace
