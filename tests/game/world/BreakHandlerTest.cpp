#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Serial.h"
#include "engine/storage/TempDir.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerTest.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/difficulty/DifficultySettingsSO.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BreakHandler.h"
#include "game/world/BreakablePrefabs.h"
#include "game/world/BreakablesHandler.h"
#include "game/world/BreakableObjectsSaveSystem.h"
#include "game/world/Tree.h"
#include "game/player/Health.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/WildlifePrefabs.h"

namespace {

using engine::Vector3;

// A lumberjack of a fixed skill.
class FixedSkills : public SkillSystem {
public:
    float lumberjack = 1.0f;
    float LumberjackCoef() const override { return lumberjack; }
};

class BreakHandlerTest : public kvtest::PlayerTest {
protected:
    BreakHandlerTest() {
        engine::DataDirectory::Set(dir.path());
        engine::SaveStore::SetCurrent(std::make_unique<engine::SaveStore>(dir.path()));
        if (!engine::PrefabRegistry::Has("Model")) engine::RegisterAnimationPrefabs();
        if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
        if (!engine::PrefabRegistry::Has("Pine")) RegisterBreakablePrefabs();
        saves = engine::GameObject::Create("SaveSystem", *world)->AddComponent<SaveSystem>();
        clock = engine::GameObject::Create("TimeSystem", *world)->AddComponent<TimeSystem>();
        Build();
        breaker = manager->BreakHandler();
        inventory = manager->Inventory();
        hands = manager->Hands();
        breaker->SetParts(hands, inventory);
        breaker->SetRandom([this] {
            if (draws.empty()) return 0.99f;
            const float d = draws.front();
            draws.pop_front();
            return d;
        });
    }
    ~BreakHandlerTest() override {
        BreakHandler::OnGetResources.Clear();
        BreakHandler::OnBreak.Clear();
    }

    const Item* ItemNamed(const char* name) const { return ItemsContent::Game().Find(name); }
    void InHand(const char* name, float condition = 100.0f) {
        inventory->AddFromVision(ItemNamed(name), 1, condition);
        ASSERT_EQ(inventory->ActiveItem(), ItemNamed(name));
    }
    float ConditionInHand() const { return inventory->ActiveSlot()->LinkedSlot()->Condition(); }
    // A pine of 100 health yielding wood and branches at {0.5, 0.3}; the axe takes 10, anything
    // else 4, and they wear 1 and 2.
    Tree* Pine(const char* tool = "Axe", Vector3 at = {0, 0, 2}) {
        auto s = std::make_shared<BreakableObjectSettings>();
        s->ObjectName = "Object_Pine";
        s->GivenItemNames = {"Wood", "Branch"};
        s->GivenChances = {0.5f, 0.3f};
        s->Health = {{Difficulties::Easy, 100}};
        s->RestoreHours = {{Difficulties::Easy, 24}};
        s->TargetInstrumentName = tool;
        s->TargetDamage = 10.0f;
        s->OtherDamage = 4.0f;
        s->TargetInstrumentConditionLoss = 1;
        s->OtherInstrumentConditionLoss = 2;
        s->Validate("test");
        Tree* tree = engine::Instantiate("Pine", at)->GetComponent<Tree>();
        tree->SetHitSettings(s);
        tree->InitializeData(std::make_shared<BreakableObjectData>(100.0f, 100.0f));
        return tree;
    }

    kvtest::TempDir dir;
    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
    BreakHandler* breaker = nullptr;
    InventoryManager* inventory = nullptr;
    PlayerHandsView* hands = nullptr;
    std::deque<float> draws;
};

// Chances {0.5, 0.3} read as a running sum: a draw of 0.9 gives nothing, though the blow and the
// wear happen; exactly 0.5 gives the first item, 0.8 the second.
TEST_F(BreakHandlerTest, TheRollWalksTheChancesAsARunningSum) {
    InHand("Axe");
    struct Case {
        float draw;
        const char* gained;
    };
    for (const Case c : {Case{0.9f, ""}, Case{0.5f, "Wood"}, Case{0.8f, "Branch"}, Case{0.0f, "Wood"}}) {
        SCOPED_TRACE(c.draw);
        Tree* tree = Pine();
        ASSERT_TRUE(breaker->TryGetReadyToBreak(tree));
        std::string gained;
        auto token = BreakHandler::OnGetResources.Add([&](const Item* item, int count) {
            gained = item->name;
            EXPECT_EQ(count, 1);
        });
        const float conditionBefore = ConditionInHand();
        draws = {c.draw, 0.5f};  // the roll, then the skill's chance
        breaker->BreakSignal();
        BreakHandler::OnGetResources.Remove(token);
        EXPECT_EQ(gained, c.gained);
        EXPECT_EQ(tree->Data()->Health, 90.0f);
        EXPECT_EQ(ConditionInHand(), conditionBefore - 1.0f);
    }
    EXPECT_EQ(inventory->GetItemCount(ItemNamed("Wood")), 2);
    EXPECT_EQ(inventory->GetItemCount(ItemNamed("Branch")), 1);
}

// The wear is the difficulty's factor times the loss, cut toward zero (1 at 1.5 stays 1); with
// the right instrument the lumberjack's skill spares a blow when the draw is at most its factor
// less one; the knife and the torch never are spared, nor a blow with the wrong tool.
TEST_F(BreakHandlerTest, WearIsCutTowardZeroAndTheSkillSparesSomeAxeBlowsOnly) {
    // Tool wear half as fast again on every row of the difficulty table.
    auto table = std::make_shared<DifficultySettingsSO>();
    for (Difficulties d : {Difficulties::Easy, Difficulties::Normal, Difficulties::Hard}) {
        auto row = std::make_shared<DifficultyLevelSettings>(DifficultySettingsSO::CreateDefaultSettings(d));
        row->ConditionLossCoefficient = 1.5f;
        table->Levels.push_back(row);
    }
    saves->SetDifficultySettings(table);
    saves->Difficulty()->RefreshDifficultySettings();
    ASSERT_EQ(saves->Difficulty()->ConditionLossCoef, 1.5f);
    auto* skills = engine::GameObject::Create("Skills", *world)->AddComponent<FixedSkills>();
    skills->lumberjack = 1.25f;
    struct Case {
        const char* tool;
        const char* inHand;
        float skillDraw;
        float worn;
    };
    for (const Case c : {Case{"Axe", "Axe", 0.3f, 1.0f}, Case{"Axe", "Axe", 0.25f, 0.0f}, Case{"Axe", "Axe", 0.0f, 0.0f},
                         Case{"Knife", "Knife", 0.0f, 1.0f}, Case{"Axe", "Knife", 0.0f, 3.0f},
                         Case{"Pickaxe", "Axe", 0.0f, 3.0f}, Case{"Torch", "Torch", 0.0f, 1.0f}}) {
        SCOPED_TRACE(std::string(c.inHand) + " at a tree for the " + c.tool + " " + std::to_string(c.skillDraw));
        inventory->Remove(inventory->ActiveItem(), 1, false);
        InHand(c.inHand);
        Tree* tree = Pine(c.tool);
        breaker->TryGetReadyToBreak(tree);
        draws = {0.99f, c.skillDraw};
        breaker->BreakSignal();
        EXPECT_EQ(100.0f - ConditionInHand(), c.worn);
    }
}

// Of a thousand axe blows at a lumberjack's 1.25, about a quarter cost nothing.
TEST_F(BreakHandlerTest, ALumberjackOfOneAndAQuarterSparesAboutAQuarterOfTheBlows) {
    auto* skills = engine::GameObject::Create("Skills", *world)->AddComponent<FixedSkills>();
    skills->lumberjack = 1.25f;
    breaker->SetRandom({});  // the game's own generator
    InHand("Axe");
    int spared = 0;
    for (int i = 0; i < 1000; ++i) {
        Tree* tree = Pine("Axe", {static_cast<float>(i % 10), -50.0f, 2});
        breaker->TryGetReadyToBreak(tree);
        const float before = ConditionInHand();
        if (before < 2.0f) inventory->ActiveSlot()->LinkedSlot()->ChangeCondition(100.0f);
        const float start = ConditionInHand();
        breaker->BreakSignal();
        spared += ConditionInHand() == start;
        engine::DestroyImmediate(tree->gameObject());
    }
    EXPECT_GT(spared, 200);
    EXPECT_LT(spared, 300);
}

// The automatic swing starts only with the target's own tool, and with any tool when the target
// names none; another tool still makes the handler ready for single swings.
TEST_F(BreakHandlerTest, TheAutomaticSwingNeedsTheRightTool) {
    struct Case {
        const char* tool;
        const char* inHand;
        bool swings;
    };
    for (const Case c : {Case{"Axe", "Axe", true}, Case{"Axe", "Knife", false}, Case{"", "Knife", true},
                         Case{"", "Pickaxe", true}}) {
        SCOPED_TRACE(std::string(c.inHand) + " for \"" + c.tool + "\"");
        if (inventory->ActiveItem()) inventory->Remove(inventory->ActiveItem(), 1, false);
        InHand(c.inHand);
        breaker->StopBreakState();
        Tree* tree = Pine(c.tool);
        EXPECT_TRUE(breaker->TryGetReadyToBreak(tree));
        EXPECT_EQ(breaker->Target(), tree);
        EXPECT_EQ(hands->IsAutoHit(), c.swings);
    }
    inventory->Remove(inventory->ActiveItem(), 1, false);
    breaker->StopBreakState();
    EXPECT_FALSE(breaker->TryGetReadyToBreak(Pine()));  // empty hands
    EXPECT_EQ(breaker->Target(), nullptr);
}

// The lethal blow: the resource is rolled before it, the swing stops after it keeping the dead
// tree as the last target, and the break event still names it.
TEST_F(BreakHandlerTest, TheLethalBlowRollsFirstStopsTheSwingAndStillReportsTheTarget) {
    InHand("Axe");
    Tree* tree = Pine();
    tree->InitializeData(std::make_shared<BreakableObjectData>(10.0f, 100.0f));
    breaker->TryGetReadyToBreak(tree);
    ASSERT_TRUE(hands->IsAutoHit());
    std::vector<std::string> seen;
    BreakHandler::OnGetResources.Add([&](const Item*, int) { seen.push_back(tree->IsAlive() ? "roll alive" : "roll dead"); });
    BreakHandler::OnBreak.Add([&](Hittable* h) { seen.push_back(h == tree && !h->IsAlive() ? "break dead tree" : "?"); });
    draws = {0.1f, 0.5f};
    breaker->BreakSignal();
    EXPECT_EQ(seen, (std::vector<std::string>{"roll alive", "break dead tree"}));
    EXPECT_FALSE(hands->IsAutoHit());
    EXPECT_EQ(breaker->Target(), nullptr);
    EXPECT_EQ(breaker->LastTarget(), tree);
}

// Opening the inventory mid-swing stops the swing and forgets the target; closing it does not
// start it again.
TEST_F(BreakHandlerTest, OpeningTheInventoryStopsTheSwingAndForgetsTheTarget) {
    InHand("Axe");
    Tree* tree = Pine();
    breaker->TryGetReadyToBreak(tree);
    InventoryView::OnOpenInventory.Invoke();
    EXPECT_FALSE(hands->IsAutoHit());
    EXPECT_EQ(breaker->Target(), nullptr);
    EXPECT_EQ(breaker->LastTarget(), nullptr);
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_FALSE(hands->IsAutoHit());
    breaker->BreakSignal();
    EXPECT_EQ(tree->Data()->Health, 100.0f);
}

// A blow on an animal's zone takes the species' own damage for the tool, scaled by the zone: the
// knife is the animals' tool (it swings by itself), an axe strikes for less and only when struck;
// the knife wears by one a blow, the axe by two. Every species' zones carry their tuning.
TEST_F(BreakHandlerTest, AToolBlowWoundsAnAnimalByTheSpeciesTuningScaledByTheZone) {
    if (!engine::PrefabRegistry::Has("Wolf")) RegisterWildlifePrefabs();
    struct Case {
        const char* animal;
        const char* tool;
        const char* zone;
        float damage;
        bool swings;
        float worn;
    };
    for (const Case c : {Case{"Wolf", "Knife", "Body", 15.0f, true, 1.0f}, Case{"Wolf", "Knife", "Head", 30.0f, true, 1.0f},
                         Case{"Wolf", "Axe", "Body", 10.0f, false, 2.0f}, Case{"Wolf", "Axe", "Legs", 5.0f, false, 2.0f},
                         Case{"Bear", "Knife", "Body", 10.0f, true, 1.0f}, Case{"Rabbit", "Axe", "Body", 10.0f, false, 2.0f},
                         Case{"Deer", "Knife", "Body", 15.0f, true, 1.0f}, Case{"Glukhar", "Knife", "Body", 15.0f, true, 1.0f},
                         Case{"Owl", "Axe", "Body", 10.0f, false, 2.0f}}) {
        SCOPED_TRACE(std::string(c.tool) + " on the " + c.animal + "'s " + c.zone);
        if (inventory->ActiveItem()) inventory->Remove(inventory->ActiveItem(), 1, false);
        InHand(c.tool);
        breaker->StopBreakState();
        auto* animal = engine::Instantiate(c.animal, Vector3{0, -40, 3})->GetComponent<AIController>();
        animal->Create();
        auto* zone = animal->transform()->Find(c.zone)->gameObject()->GetComponent<AIHittableCollider>();
        ASSERT_NE(zone, nullptr);
        ASSERT_NE(zone->HitSettings(), nullptr);
        EXPECT_TRUE(zone->HitSettings()->IsAnimal());
        Health& health = animal->Health()->GetHealth();
        const float before = health.CurrentValue();
        ASSERT_TRUE(breaker->TryGetReadyToBreak(zone));
        EXPECT_EQ(hands->IsAutoHit(), c.swings);
        draws = {0.99f, 0.99f};
        breaker->BreakSignal();
        EXPECT_FLOAT_EQ(before - health.CurrentValue(), c.damage);
        EXPECT_EQ(100.0f - ConditionInHand(), c.worn);
        engine::DestroyImmediate(animal->gameObject());
    }
}

// A full grid takes no unit though the weight would allow it: no resource event (so no experience
// for nothing), the not-enough-space thought instead.
TEST_F(BreakHandlerTest, AFullGridRefusesTheUnitWithTheThought) {
    InHand("Axe");
    while (inventory->Add(ItemNamed("Knife"), 1, 100.0f)) {
    }
    int gained = 0;
    BreakHandler::OnGetResources.Add([&](const Item*, int) { ++gained; });
    std::vector<std::string> thoughts;
    auto token = InventoryManager::OnCallThought.Add([&](const std::string& t) { thoughts.push_back(t); });
    Tree* tree = Pine();
    breaker->TryGetReadyToBreak(tree);
    draws = {0.1f, 0.5f};
    breaker->BreakSignal();
    InventoryManager::OnCallThought.Remove(token);
    EXPECT_EQ(gained, 0);
    EXPECT_EQ(inventory->GetItemCount(ItemNamed("Wood")), 0);
    EXPECT_EQ(thoughts.size(), 1u);
    EXPECT_EQ(tree->Data()->Health, 90.0f) << "the blow still lands";
}

// ----- the breakables' save -------------------------------------------------------------------------

class BreakablesSaveTest : public BreakHandlerTest {
protected:
    BreakablesSaveTest() {
        for (int i = 0; i < 3; ++i) trees.push_back(Pine("Axe", {static_cast<float>(i * 4), 0, 10}));
        handler = engine::GameObject::Create("BreakablesHandler", *world)->AddComponent<BreakablesHandler>();
        handler->SetBreakables({trees[0], trees[1], trees[2]});
    }
    BreakableObjectsSaveSystem::Records& Saved() { return saves->SaveSlot()->Breakable->GetBreakables(SceneNames::SCENE_01); }
    static std::shared_ptr<BreakableObjectData> Broken(int hour) {
        auto record = std::make_shared<BreakableObjectData>(0.0f, 100.0f);
        record->DestroyHour = hour;
        return record;
    }

    std::vector<Tree*> trees;
    BreakablesHandler* handler = nullptr;
};

// The first visit of a scene adopts the live records: the slot holds the very records the trees
// use, and nothing is restored or broken.
TEST_F(BreakablesSaveTest, TheFirstVisitAdoptsTheLiveRecords) {
    handler->OnLoadSave(*saves->Data());
    ASSERT_EQ(Saved().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Saved()[i], trees[i]->Data());
    breaker->SetParts(hands, inventory);
    HitData blow(nullptr, {}, 30.0f);
    trees[1]->Hit(blow);
    EXPECT_EQ(Saved()[1]->Health, 70.0f) << "shared, not copied";
}

// Records bind by position while both lists last: a longer saved list's extra records bind to
// nothing and are saved back after the objects' own as they were (a later scene may have those
// objects again); a longer scene list's extra objects keep their fresh records and join the save.
TEST_F(BreakablesSaveTest, RecordsBindByPositionWhileBothListsLast) {
    for (size_t saved : {size_t{2}, size_t{5}}) {
        SCOPED_TRACE(saved);
        BreakableObjectsSaveSystem::Records records;
        for (size_t i = 0; i < saved; ++i) records.push_back(Broken(static_cast<int>(i)));
        Saved() = records;
        handler->OnLoadSave(*saves->Data());
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(trees[i]->Data() == records[std::min(i, saved - 1)], i < saved);
        handler->OnPrepareToSave();
        ASSERT_EQ(Saved().size(), std::max(saved, size_t{3}));
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Saved()[i], trees[i]->Data());
        for (size_t i = 3; i < saved; ++i) EXPECT_EQ(Saved()[i], records[i]);
        for (Tree* t : trees) t->InitializeData(std::make_shared<BreakableObjectData>(100.0f, 100.0f));
    }
}

// A missing object is saved as a placeholder (null), so the records after it stay on their own
// objects at the next load; a placeholder loads as the object's fresh record.
TEST_F(BreakablesSaveTest, AGapIsSavedAsAPlaceholderAndTheLaterRecordsKeepTheirObjects) {
    handler->OnLoadSave(*saves->Data());
    HitData blow(nullptr, {}, 1000.0f);
    trees[2]->Hit(blow);
    engine::DestroyImmediate(trees[1]->gameObject());
    handler->OnPrepareToSave();
    const engine::Json written = engine::JsonWriter().Value(*saves->SaveSlot()->Breakable);
    const engine::Json& list = written["Breakables"]["SCENE_01"];
    ASSERT_EQ(list.Elements().size(), 3u);
    EXPECT_TRUE(list[1].IsNull());
    EXPECT_EQ(list[2]["Health"].AsDouble(), 0.0);

    BreakableObjectsSaveSystem read;
    engine::JsonReader().Read(written, read);
    ASSERT_EQ(read.Breakables[SceneNames::SCENE_01].size(), 3u);
    EXPECT_EQ(read.Breakables[SceneNames::SCENE_01][1], nullptr);
    *saves->SaveSlot()->Breakable = read;
    Tree* fresh = Pine("Axe", {4, 0, 10});
    handler->SetBreakables({trees[0], fresh, trees[2]});
    handler->OnLoadSave(*saves->Data());
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(Saved()[1], fresh->Data());
    EXPECT_EQ(trees[2]->Data()->Health, 0.0f);
}

// A saved record that cannot be true is logged with the scene, the index and the field and
// replaced by the object's fresh record; the others still bind. A scene this build does not
// know is kept and written back.
TEST_F(BreakablesSaveTest, UnusableRecordsAreReplacedAndUnknownScenesKept) {
    struct Case {
        const char* field;
        float health, max;
        int hour;
    };
    for (const Case c : {Case{"Health", -1.0f, 100.0f, 0}, Case{"Health", std::nanf(""), 100.0f, 0},
                         Case{"Health", 120.0f, 100.0f, 0}, Case{"MaxHealth", 0.0f, 0.0f, 0},
                         Case{"DestroyHour", 0.0f, 100.0f, -3}}) {
        SCOPED_TRACE(c.field);
        auto bad = std::make_shared<BreakableObjectData>(c.health, c.max);
        bad->DestroyHour = c.hour;
        auto good = Broken(7);
        Saved() = {good, bad};
        engine::LogCapture log;
        handler->OnLoadSave(*saves->Data());
        EXPECT_TRUE(log.Contains(std::string("[BreakablesHandler] ") + c.field + ": unusable value"));
        EXPECT_TRUE(log.Contains("(at Breakable.Breakables.SCENE_01[1])"));
        EXPECT_EQ(trees[0]->Data(), good);
        EXPECT_TRUE(trees[1]->IsAlive());
        EXPECT_EQ(Saved()[1], trees[1]->Data());
        trees[0]->InitializeData(std::make_shared<BreakableObjectData>(100.0f, 100.0f));
    }

    const engine::Json file = engine::Json::Parse(
        R"({"Breakables": {"SCENE_01": [], "SCENE_99": [{"Health": 5.0}], "SCENE_06": [{"Health": 0.0, "MaxHealth": 9.0, "DestroyHour": 2}]}})");
    BreakableObjectsSaveSystem read;
    engine::JsonReader().Read(file, read);
    EXPECT_EQ(read.Breakables[SceneNames::SCENE_06].size(), 1u);
    EXPECT_EQ(read.Breakables.count(SceneNames::SCENE_05), 1u);
    const engine::Json back = engine::JsonWriter().Value(read);
    EXPECT_EQ(back["Breakables"]["SCENE_99"], file["Breakables"]["SCENE_99"]);
}

// A tree broken just before a sleep is checked at the start of the skip with the hour the skip
// starts at, so it cannot come back during that sleep.
TEST_F(BreakablesSaveTest, ATreeBrokenBeforeASleepIsCheckedWithTheHourTheSkipStartsAt) {
    handler->OnLoadSave(*saves->Data());
    clock->SetTime(30 * 60);
    HitData blow(nullptr, {}, 1000.0f);
    trees[0]->Hit(blow);
    ASSERT_FALSE(trees[0]->IsAlive());
    clock->SetTime(53 * 60 + 50);
    TimeSystem::OnStartSkipping.Invoke();  // a sleep of ten hours begins
    clock->SetTime(63 * 60);
    EXPECT_FALSE(trees[0]->IsAlive());
    clock->SetTime(78 * 60);
    TimeSystem::OnStartSkipping.Invoke();
    EXPECT_TRUE(trees[0]->IsAlive());
}

}  // namespace
