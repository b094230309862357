// The mine's story objects over small scenes: the slot's mine record, the entrance's keys and quest,
// the fuses' shots, the powder store door, the cage's travel and the winch's ropes, fall and
// restore.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Localization.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Misc.h"
#include "game/minigames/DestroyableDamageTaker.h"
#include "game/minigames/DestroyableData.h"
#include "game/minigames/Elevator.h"
#include "game/minigames/ElevatorData.h"
#include "game/minigames/MineObjects.h"
#include "game/minigames/MineObjectsSaveSystem.h"
#include "game/minigames/WinchHolder.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/shell/scenes/GameController.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Flattens a list into short strings such as "Fuse1+" for completed and "Door-" for not, so one
// comparison checks the identifiers, their order, any duplicates and the completion flag together.
std::vector<std::string> Ids(const MineObjectsSaveSystem::Entries& entries) {
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e.SaveID + (e.IsCompleted ? "+" : "-"));
    return ids;
}

// ----- the record --------------------------------------------------------------------------------

TEST(MineObjectsSaveSystemTest, UpsertsByIdentifierPerSceneAndFillsMissingScenes) {
    // The five updates trace the upsert rule. Fuse1 is added, then Door, then Fuse1 is overwritten
    // where it stands, so it stays first. The empty identifier is dropped. The batch call
    // overwrites Door in place and appends Fuse2, which gives Fuse1+, Door+, Fuse2+.
    MineObjectsSaveSystem record;
    EXPECT_EQ(record.Objects.size(), 8u) << "the eight locations, each with an empty list";
    record.UpdateObject(SceneNames::SCENE_04, {"Fuse1", false});
    record.UpdateObject(SceneNames::SCENE_04, {"Door", false});
    record.UpdateObject(SceneNames::SCENE_04, {"Fuse1", true});
    record.UpdateObject(SceneNames::SCENE_04, {"", true});
    record.UpdateObjects(SceneNames::SCENE_04, {{"Fuse2", true}, {"Door", true}});
    EXPECT_EQ(Ids(record.GetObjects(SceneNames::SCENE_04)), (std::vector<std::string>{"Fuse1+", "Door+", "Fuse2+"}));
    EXPECT_TRUE(record.GetObjects(SceneNames::SCENE_03_1).empty()) << "other scenes untouched";
    EXPECT_EQ(record.GetObject(SceneNames::SCENE_04, ""), nullptr);
    ASSERT_NE(record.GetObject(SceneNames::SCENE_04, "Door"), nullptr);
    EXPECT_TRUE(record.GetObject(SceneNames::SCENE_04, "Door")->IsCompleted);

    // An old record without a scene gets it on first use; a list holding one id twice is read by
    // its first entry.
    record.Objects.erase(SceneNames::SCENE_07);
    // Assigned straight to the map, because UpdateObject would merge the two Gate entries into one
    // and the duplicate could not be built.
    record.Objects[SceneNames::SCENE_05] = {{"Gate", false}, {"Gate", true}};
    // The read itself puts the erased scene back with an empty list, which is why the next line
    // counts eight scenes again.
    EXPECT_TRUE(record.GetObjects(SceneNames::SCENE_07).empty());
    EXPECT_EQ(record.Objects.size(), 8u);
    EXPECT_FALSE(record.GetObject(SceneNames::SCENE_05, "Gate")->IsCompleted);
}

// ----- a scene with a player, a story and a save -------------------------------------------------

class MineObjectsTest : public kvtest::InventoryManagerTest {
protected:
    // Builds the world that the tests below share. The controller's scene is set first, since the
    // mine record is kept per scene, and the player receives the inherited inventory, so items
    // added through that inventory are the ones the mine objects see.
    MineObjectsTest() {
        controller = GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetScene(SceneNames::SCENE_04);
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        player = GameObject::Create("Player");
        player->AddComponent<PlayerManager>()->SetParts(parts);
        Frame();
        saves->Tutorial()->IsTutorialCompleted = true;
        // Both records are made only where the slot has none. Record() and Flags() further down
        // dereference them without a check, so they have to exist before a test body runs.
        if (!Slot().Elevator) Slot().Elevator = std::make_shared<ElevatorData>();
        if (!Slot().Winch) Slot().Winch = std::make_shared<DestroyableData>();
        // From here on the static events write into the fixture's counters and lists. A test that
        // cares only about one action clears them just before it.
        SaveSystem::OnSave.Add([this](bool) { ++saved; });
        InteractionHandler::OnCallThought.Add([this](const std::string& t) { thoughts.push_back(t); });
        QuestInteractionEvents::OnCompleted.Add(
            [this](QuestInteractionActionType action, InteractionTypes, Interactable* target, const Item*) {
                reports.push_back(std::string(engine::EnumName(action)) + (target ? " " + target->name() : ""));
            });
        MineFuse::OnDestroyed.Add([this](MineFuse* fuse) { destroyed.push_back(fuse->name()); });
        DestroyableDamageTaker::OnDestroyObject.Add([this] { ++ropeCuts; });
        key = Def<Misc>("Key");
        winchItem = Def<Misc>("Winch");
        // Keeps warnings only, as text, so that Count can look for a phrase in them. The returned
        // number is the handle the destructor needs to take the sink out again.
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Warning) warnings.push_back(e.message);
        });
    }
    // The sink and the handlers capture this fixture, while the events are static and outlive it.
    // Left in place they would write into a destroyed object during the next test.
    ~MineObjectsTest() override {
        engine::Log::RemoveSink(sink);
        InteractionHandler::OnCallThought.Clear();
        QuestInteractionEvents::OnCompleted.Clear();
        MineFuse::OnDestroyed.Clear();
        DestroyableDamageTaker::OnDestroyObject.Clear();
        QuestSystem::OnNewQuest.Clear();
        QuestSystem::OnLoadQuestSystem.Clear();
        QuestSystem::OnCompleteAllQuests.Clear();
        QuestSystem::OnUpdateQuest.Clear();
        QuestSystem::OnCompleteQuest.Clear();
    }

    // The story at its unlock quest (number 1 of 2, or before it at 0), naming no entrance in
    // particular. The story's own handlers stay out of it: only the entrance's report and save count.
    void StartUnlockQuest(bool current) {
        // The quest system is made on the first call and used again afterwards, as the entrance
        // test calls this once per case.
        if (!quests) quests = GameObject::Create("QuestSystem")->AddComponent<QuestSystem>();
        Quest walk;
        walk.Type = QuestActionTypes::Build;
        walk.QuestScene = SceneNames::SCENE_04;
        Quest unlock;
        unlock.Type = QuestActionTypes::Interact;
        unlock.TargetInteractionActionType = QuestInteractionActionType::UnlockMineEntrance;
        unlock.QuestScene = SceneNames::SCENE_04;
        // The number indexes the list handed over below: 1 makes the unlock quest current, 0 the
        // build quest before it. It is set before Initialize, so the system starts from it.
        QuestSystem::Data()->CurrentQuestNumber = current ? 1 : 0;
        quests->SetQuests({walk, unlock}, 2);
        quests->Initialize();
        // Disabled only after Initialize, so the current quest is set up but the component does
        // not answer the unlock report by advancing the story.
        quests->SetEnabled(false);
    }
    // Builds a closed entrance: planks with a solid collider as a child, and a trigger on the
    // root. The save identifier differs from the object's name on purpose, so the report says
    // "Entrance" while the slot's entry is found under "Mouth".
    MineEntranceUnlocker* Entrance(std::vector<const Item*> keys) {
        GameObject* go = GameObject::Create("Entrance");
        GameObject* planks = GameObject::Create("Planks");
        planks->transform()->SetParent(go->transform(), false);
        auto* blocking = planks->AddComponent<engine::BoxCollider>();
        auto* trigger = go->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        auto* entrance = go->AddComponent<MineEntranceUnlocker>();
        MineEntranceUnlocker::Parts parts;
        parts.closedStateObjects = {planks};
        parts.blockingColliders = {blocking};
        parts.unlockTrigger = trigger;
        entrance->SetParts(parts);
        entrance->SetRequiredKeys(std::move(keys));
        entrance->SetSaveID("Mouth");
        return entrance;
    }
    // No save identifier is set here, so the object's name serves as one. A fuse made as "Fuse1"
    // is matched with the slot entry "Fuse1", and two fuses given the same name share an entry.
    MineFuse* Fuse(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        auto* fuse = go->AddComponent<MineFuse>();
        GameObject* intact = GameObject::Create("Intact");
        intact->transform()->SetParent(go->transform(), false);
        MineFuse::Parts parts;
        parts.intactModel = intact;
        parts.hitColliders = {go->AddComponent<engine::BoxCollider>()};
        fuse->SetParts(parts);
        return fuse;
    }
    // The door turns a separate hinge child. By default it goes from 0 to -100 degrees about the
    // vertical axis, which reads back as 260, since angles come out between 0 and 360. It has no
    // identifier of its own either and is saved as "Door".
    MineStorageDoor* Door(std::vector<MineFuse*> fuses, Vector3 closed = {}, Vector3 opened = {0, -100, 0}) {
        GameObject* go = GameObject::Create("Door");
        GameObject* hinge = GameObject::Create("Hinge");
        hinge->transform()->SetParent(go->transform(), false);
        auto* door = go->AddComponent<MineStorageDoor>();
        door->SetDoor(hinge->transform(), closed, opened);
        door->SetLinkedFuses(fuses);
        return door;
    }
    SaveData& Tree() { return *saves->Data(); }
    SaveSlotData& Slot() { return *saves->SaveSlot(); }
    Weapon* Gun(WeaponTypes type) { return MakeWeapon(std::string(engine::EnumName(type)), type); }
    // Counts warnings that contain the text anywhere, so a tag such as "[Elevator]" is enough and
    // the rest of the wording may change.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }

    GameController* controller = nullptr;
    GameObject* player = nullptr;
    QuestSystem* quests = nullptr;
    Misc* key = nullptr;
    Misc* winchItem = nullptr;
    int saved = 0;
    int ropeCuts = 0;
    int sink = 0;
    std::vector<std::string> thoughts, reports, destroyed, warnings;
};

// ----- entrance ----------------------------------------------------------------------------------

TEST_F(MineObjectsTest, EntranceOpensOnlyAtItsQuestWithEveryKeyAndUsesThemUp) {
    // A second kind of key, so that a requirement of two different items can be told apart from
    // one item listed twice.
    Misc* second = Def<Misc>("ChainKey");
    struct Case {
        const char* what;
        bool questCurrent;
        std::vector<const Item*> need;
        int keys, seconds;  // held
        bool opens;
        bool thought;
        int keysLeft, secondsLeft;
    };
    // Outside its quest the entrance stays silent; at its quest a refusal calls a thought.
    // Requirements add up per item: {key, key} needs two, so one held key opens nothing and is not
    // used up. A null entry counts as a key that is missing.
    const Case cases[] = {
        {"outside its quest", false, {key}, 1, 0, false, false, 1, 0},
        {"a key missing", true, {key, second}, 1, 0, false, true, 1, 0},
        {"two keys held", true, {key, second}, 1, 1, true, false, 0, 0},
        {"a key listed twice and held once", true, {key, key}, 1, 0, false, true, 1, 0},
        {"a key listed twice and held twice", true, {key, key}, 2, 0, true, false, 0, 0},
        {"an empty key entry", true, {key, nullptr}, 1, 0, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The inventory is shared by the cases and a refused case leaves its keys behind, so both
        // kinds are emptied first. Otherwise the key kept by the first case would add to the next
        // case's count.
        for (const Item* item : {static_cast<const Item*>(key), static_cast<const Item*>(second)})
            if (int n = inventory->GetItemCount(item)) inventory->Remove(item, n, false);
        if (c.keys) {
            ASSERT_TRUE(inventory->Add(key, c.keys, 100.0f));
        }
        if (c.seconds) {
            ASSERT_TRUE(inventory->Add(second, c.seconds, 100.0f));
        }
        StartUnlockQuest(c.questCurrent);
        MineEntranceUnlocker* entrance = Entrance(c.need);
        Frame();
        // Cleared after the frame and right before the attempt, so the expectations below see only
        // what TryUnlock caused.
        thoughts.clear();
        reports.clear();
        saved = 0;
        entrance->TryUnlock();
        EXPECT_EQ(entrance->IsOpened(), c.opens);
        EXPECT_EQ(thoughts.size(), c.thought ? 1u : 0u);
        if (c.thought && !thoughts.empty()) {
            EXPECT_EQ(thoughts[0], engine::Localized("Thought_MineEntranceNeedKeys"));
        }
        EXPECT_EQ(inventory->GetItemCount(key), c.keysLeft);
        EXPECT_EQ(inventory->GetItemCount(second), c.secondsLeft);
        EXPECT_EQ(reports, c.opens ? std::vector<std::string>{"UnlockMineEntrance Entrance"} : std::vector<std::string>{});
        EXPECT_EQ(saved, c.opens ? 1 : 0);
        // The trigger goes off once the entrance is open and stays on after a refusal, so the
        // player can come back with the missing key.
        EXPECT_EQ(entrance->UnlockTrigger()->enabled(), !c.opens);
        if (c.opens) {
            const MineObjectStateData* entry = Slot().MineObjects->GetObject(SceneNames::SCENE_04, "Mouth");
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(entry->IsCompleted) << "the entry is in the slot before the save";
        }
        // Destroyed at once rather than at the end of a frame, so the next case starts with a
        // single entrance in the scene.
        engine::DestroyImmediate(entrance->gameObject());
    }
}

// ----- fuses and the door ------------------------------------------------------------------------

TEST_F(MineObjectsTest, OnlyAFirearmShotDestroysAFuseOnceAndSaves) {
    // Two answers to a hit are told apart here: OnHit fires for whatever strikes an intact fuse,
    // while destruction needs a shot from a firearm.
    MineFuse* fuse = Fuse("Fuse1");
    int hits = 0;
    fuse->OnHit.Add([&hits](HitData&) { ++hits; });
    Frame();
    Weapon* knife = Gun(WeaponTypes::Knife);
    Weapon* bow = Gun(WeaponTypes::Bow);
    Weapon* rifle = Gun(WeaponTypes::Rifle);
    // The four refused kinds: a hit with no shot data, a shot whose weapon is a knife, a
    // projectile from a bow and a shot that names no weapon. The last one also shows that a null
    // weapon is handled.
    HitData bare(player, {}, 10);
    ShotHitData knifeHit(knife, player, {}, 10);
    ProjectileShotHitData arrow(nullptr, bow, player, {}, 10);
    ShotHitData noWeapon(nullptr, player, {}, 10);
    for (HitData* h : std::vector<HitData*>{&bare, &knifeHit, &arrow, &noWeapon}) fuse->Hit(*h);
    EXPECT_EQ(hits, 4) << "each hit shows";
    EXPECT_FALSE(fuse->IsDestroyed());
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(saved, 0);

    ShotHitData shot(rifle, player, {}, 60);
    fuse->Hit(shot);
    EXPECT_TRUE(fuse->IsDestroyed());
    EXPECT_EQ(destroyed, std::vector<std::string>{"Fuse1"});
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(fuse->transform()->Find("Intact")->gameObject()->activeSelf());
    // The same shot again must not raise OnDestroyed or save a second time. OnHit stays silent too
    // once the fuse is destroyed: four refused hits and one rifle shot make the five counted
    // below.
    fuse->Hit(shot);
    EXPECT_EQ(destroyed.size(), 1u) << "a second shot changes nothing";
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(hits, 5);
    // The other two firearms go through the static check alone, which spares building a new fuse
    // for each.
    for (WeaponTypes type : {WeaponTypes::Pistol, WeaponTypes::Shotgun}) {
        ShotHitData gunShot(Gun(type), player, {}, 60);
        EXPECT_TRUE(MineFuse::IsValidFirearmHit(gunShot));
    }
}

// The angles are chosen on either side of zero, where plain interpolation from 350 to 10 would
// swing back through 180.
TEST_F(MineObjectsTest, TheDoorOpensTheShortWayOverItsDuration) {
    // The plain difference is 10 - 350 = -340, and a full turn added gives +20. The other way
    // round 340 becomes -20, so the sign carries the direction of the swing.
    EXPECT_NEAR(MineStorageDoor::ShortWay(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(MineStorageDoor::ShortWay(10, 350), -20.0f, 1e-4f);
    MineStorageDoor* door = Door({}, {0, 350, 0}, {0, 10, 0});
    Frame();
    ASSERT_NEAR(door->Door()->localEulerAngles().y, 350.0f, 0.01f);
    door->Open(true);
    std::vector<float> angles;
    // Seventy frames at 60 a second are about 1.17 s, a little more than the one second the door
    // takes, so the last angle is the resting one.
    for (int i = 0; i < 70; ++i) {
        Frame();
        angles.push_back(door->Door()->localEulerAngles().y);
    }
    // Half way it stands at 0 (360), never having swung back through 180.
    for (float a : angles) EXPECT_TRUE(a >= 349.9f || a <= 10.1f) << a;
    // Index 29 is the thirtieth frame, half a second in: 350 plus half of the 20 degrees is 360,
    // which reads as 0.
    EXPECT_NEAR(angles[29], 0.0f, 0.7f + 0.0f) << "after half the second";
    EXPECT_NEAR(angles.back(), 10.0f, 0.01f);
    EXPECT_TRUE(door->IsOpened());
}

// The door's state follows from its fuses: with both restored as destroyed it opens, although the
// slot holds no "Door" entry.
TEST_F(MineObjectsTest, ALoadWithEveryLinkedFuseDestroyedOpensTheDoorWithoutItsOwnEntry) {
    MineFuse* a = Fuse("Fuse1");
    MineFuse* b = Fuse("Fuse2");
    MineStorageDoor* door = Door({a, b});
    auto* handler = GameObject::Create("MineObjects")->AddComponent<MineObjectsHandler>();
    handler->SetObjects({}, {a, b}, {door});
    Frame();
    // A list naming one fuse twice: its first entry counts, and the load says so.
    Slot().MineObjects = std::make_shared<MineObjectsSaveSystem>();
    // The second Fuse2 entry contradicts the first. Were the last one to count, Fuse2 would come
    // back intact and the door would stay shut.
    Slot().MineObjects->Objects[SceneNames::SCENE_04] = {{"Fuse1", true}, {"Fuse2", true}, {"Fuse2", false}};
    warnings.clear();
    SaveSystem::OnLoadSave.Invoke(Tree());
    EXPECT_EQ(Count("holds \"Fuse2\" more than once"), 1);
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
    EXPECT_TRUE(door->IsOpened());
    // A restore skips the swing that Open(true) plays and puts the hinge at its end angle within
    // the load call, so no frame is needed before the checks.
    EXPECT_FALSE(door->IsOpening()) << "opened at once";
    EXPECT_NEAR(door->Door()->localEulerAngles().y, 260.0f, 0.01f);

    // Saved back in the handler's order: fuses, then the door.
    SaveSystem::OnPrepareToSave.Invoke();
    // The save updates the list that was loaded instead of building a new one, so the entries keep
    // their places and Door, new to the list, goes to the end.
    EXPECT_EQ(Ids(Slot().MineObjects->GetObjects(SceneNames::SCENE_04)),
              (std::vector<std::string>{"Fuse1+", "Fuse2+", "Fuse2-", "Door+"}))
        << "the first Fuse2 entry is written over, the duplicate is left as it was read";
    EXPECT_TRUE(Slot().MineObjects->GetObjects(SceneNames::SCENE_03_1).empty());
}

// With no save identifier set, both fuses write under "Fuse". The handler saves them in list
// order: the destroyed one writes "Fuse+", then the intact one overwrites it with "Fuse-".
TEST_F(MineObjectsTest, TwoUnnamedObjectsOfOneNameShareAnEntryAndTheLoadSaysSo) {
    MineFuse* a = Fuse("Fuse");
    MineFuse* b = Fuse("Fuse");
    auto* handler = GameObject::Create("MineObjects")->AddComponent<MineObjectsHandler>();
    handler->SetObjects({}, {a, b}, {});
    Frame();
    a->SetDestroyedState(true);
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_EQ(Ids(Slot().MineObjects->GetObjects(SceneNames::SCENE_04)), std::vector<std::string>{"Fuse-"})
        << "the later one written wins";
    warnings.clear();
    SaveSystem::OnLoadSave.Invoke(Tree());
    int named = 0;
    for (const auto& w : warnings) named += w.find("share the save identifier \"Fuse\"") != std::string::npos;
    // One warning for the shared identifier, not one for each object that uses it.
    EXPECT_EQ(named, 1);
}

// ----- the cage ----------------------------------------------------------------------------------

class ElevatorTest : public MineObjectsTest {
protected:
    // Builds a cage whose record value runs from 0 at the bottom to 1 at the top. The end points
    // are 8 units apart, so a value of 0.5 is a height of 4. The platform is kinematic and without
    // gravity, so only the elevator's own moves shift it.
    ElevatorTest() {
        GameObject* go = GameObject::Create("Elevator");
        GameObject* down = GameObject::Create("Down");
        GameObject* up = GameObject::Create("Up");
        up->transform()->SetPosition({0, 8, 0});
        GameObject* deck = GameObject::Create("Deck");
        deck->AddComponent<engine::BoxCollider>()->SetSize({2.6f, 0.12f, 2.6f});
        platform = deck->AddComponent<engine::Rigidbody>();
        platform->SetIsKinematic(true);
        platform->SetUseGravity(false);
        GameObject* winch = GameObject::Create("WinchInEngine");
        // Starts hidden, so that the quest test can see the elevator switch it on.
        winch->SetActive(false);
        elevator = go->AddComponent<Elevator>();
        Elevator::Parts parts;
        // The order of this list fixes the numbers that Press takes: 0 is Reverse, 1 is Up and 2
        // is Down.
        for (ElevatorControlMovementType type :
             {ElevatorControlMovementType::Reverse, ElevatorControlMovementType::Up, ElevatorControlMovementType::Down}) {
            GameObject* p = GameObject::Create("Panel" + std::string(engine::EnumName(type)));
            auto* collider = p->AddComponent<engine::BoxCollider>();
            auto* panel = p->AddComponent<ElevatorControlPanel>();
            ElevatorControlPanel::Parts pp;
            pp.elevator = elevator;
            pp.collider = collider;
            panel->SetParts(pp);
            panel->SetMovementType(type);
            panels.push_back(panel);
            parts.controlPanels.push_back(panel);
        }
        GameObject* zoneObject = GameObject::Create("Danger");
        dangerTrigger = zoneObject->AddComponent<engine::BoxCollider>();
        dangerTrigger->SetIsTrigger(true);
        zone = zoneObject->AddComponent<ElevatorDangerZoneCheck>();
        // The last argument is the limit on the travel value: the zone is armed only while the
        // cage goes down from above 0.15, which the danger test checks with 0.1.
        zone->SetParts(elevator, dangerTrigger, 0.15f);
        parts.dangerZone = zone;
        parts.movingPlatform = platform;
        parts.downPoint = down->transform();
        parts.upPoint = up->transform();
        parts.winchInMechanism = winch;
        for (engine::Animator** a : {&parts.mechanismAnimator, &parts.elevatorAnimator}) {
            *a = GameObject::Create("Drum")->AddComponent<engine::Animator>();
            (*a)->SetController(engine::AnimatorController::Load("WindingDrum"));
            (*a)->SetEnabled(false);
        }
        elevator->SetParts(parts);
        // Both thresholds are quest 9, so the panels and the winch in the engine switch together.
        elevator->SetTargetQuestNumber(9);
        elevator->SetEnableWinchQuestNumber(9);
        // The speed is in travel value per second: 0.125 takes 8 s from end to end, and one second
        // changes the value by 0.125.
        elevator->SetMovingSpeed(0.125f);
        Frame();
    }
    // The load restores the cage from the slot, and quest 9 then enables the panels. Before that
    // quest a panel is not enabled, so tests that press one call this first.
    void Load() {
        SaveSystem::OnLoadSave.Invoke(Tree());
        QuestSystem::OnNewQuest.Invoke(nullptr, 9);
    }
    ElevatorData& Record() { return *Slot().Elevator; }
    // Goes through the panel's Interact and not through the elevator, so the pressed and enabled
    // states of the panels are tested along with the travel.
    void Press(int i) { panels[static_cast<std::size_t>(i)]->Interact(); }
    // Steps of the physics (50 a second) for that long.
    void Run(float seconds) {
        // Calls Step directly and runs no game frames, so a requested platform move stays pending
        // and can be inspected. Rounding keeps a product that falls just under a whole number from
        // losing a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 50)); ++i) elevator->Step(0.02f);
    }

    Elevator* elevator = nullptr;
    engine::Rigidbody* platform = nullptr;
    engine::BoxCollider* dangerTrigger = nullptr;
    ElevatorDangerZoneCheck* zone = nullptr;
    std::vector<ElevatorControlPanel*> panels;
};

// In a new slot the cage is set to the bottom and the record marked as initialized. Reverse then
// sends it towards the farther end.
TEST_F(ElevatorTest, ANewSlotStartsDownAndReverseChoosesTheWayByWhereItStands) {
    Load();
    EXPECT_TRUE(Record().IsInitialized);
    EXPECT_EQ(elevator->CurrentValue(), 0.0f);
    EXPECT_NEAR(platform->transform()->position().y, 0.0f, 1e-5f);
    Press(0);
    EXPECT_TRUE(Record().IsMoving);
    EXPECT_TRUE(Record().MovingUp) << "the first Reverse sends a new slot's cage up";

    // The two values lie on either side of the middle: from 0.4 the cage goes up, from 0.6 it goes
    // down.
    for (auto [value, up] : {std::pair{0.4f, true}, std::pair{0.6f, false}}) {
        SCOPED_TRACE(value);
        // The press before this left the record moving, and a load would carry that travel on.
        // Cleared, the cage waits at the stored value until the next press.
        Record().IsMoving = false;
        Record().MovingValue = value;
        Load();
        EXPECT_NEAR(platform->transform()->position().y, value * 8, 1e-4f) << "restored where it stood";
        Press(0);
        EXPECT_EQ(Record().MovingUp, up);
    }
}

// Follows one whole trip up, then one down, watching the record, the drums, the panels and the
// platform together.
TEST_F(ElevatorTest, TravelStopsAtTheEndUnpressesAndMovesThePlatformThroughThePhysics) {
    Load();
    Press(1);
    for (engine::Animator* a : {elevator->MechanismAnimator(), elevator->ElevatorAnimator()}) {
        EXPECT_TRUE(a->enabled());
        EXPECT_EQ(a->GetFloat(Elevator::SpeedState), 1.0f) << "the drums turn the way up";
    }
    EXPECT_TRUE(panels[1]->IsPressed());
    EXPECT_FALSE(panels[1]->IsEnabled()) << "a pressed button takes no second press";
    // 4 s at 0.125 a second is half of the way, which is 4 of the 8 units in height.
    Run(4.0f);
    EXPECT_NEAR(elevator->CurrentValue(), 0.5f, 1e-3f);
    EXPECT_TRUE(platform->hasPendingPosition()) << "a physics move, not a teleport";
    EXPECT_NEAR(platform->pendingPosition().y, 4.0f, 1e-2f);
    // Now 8.5 s in all, half a second more than the trip needs. The value must stop at exactly 1
    // and not run past it.
    Run(4.5f);
    EXPECT_EQ(elevator->CurrentValue(), 1.0f);
    EXPECT_FALSE(Record().IsMoving);
    EXPECT_FALSE(elevator->MechanismAnimator()->enabled()) << "at rest the drums stand";
    Press(0);
    EXPECT_EQ(elevator->ElevatorAnimator()->GetFloat(Elevator::SpeedState), -1.0f) << "Reverse from the top goes down";
    // The way down takes 8 s, so 10 s surely ends it. At the end the panels are released and can
    // be pressed again.
    Run(10.0f);
    EXPECT_FALSE(panels[1]->IsPressed());
    EXPECT_TRUE(panels[1]->IsEnabled());
    const float before = elevator->CurrentValue();
    Run(1.0f);
    EXPECT_EQ(elevator->CurrentValue(), before) << "at rest nothing moves";
}

// The zone stops the cage without returning it to either end, and only matters on the way down.
TEST_F(ElevatorTest, ThePlayerUnderADescendingCageStopsItWhereItIs) {
    // Without this flag the load would treat the slot as new and put the cage at the bottom,
    // losing the value set on the next line.
    Record().IsInitialized = true;
    Record().MovingValue = 1.0f;
    Load();
    Press(2);
    EXPECT_TRUE(zone->IsArmed()) << "going down above the limit";
    // Two seconds down from 1 brings the value to about 0.75, well clear of both ends, so the stop
    // seen next can only come from the zone.
    Run(2.0f);
    const float at = elevator->CurrentValue();
    // The trigger callback is called by hand with a collider on the player, as no physics runs in
    // this test.
    zone->OnTriggerEnter(*player->AddComponent<engine::CapsuleCollider>());
    EXPECT_FALSE(Record().IsMoving);
    EXPECT_FALSE(panels[2]->IsPressed()) << "the panels pop back out";
    Run(1.0f);
    EXPECT_EQ(elevator->CurrentValue(), at);
    EXPECT_EQ(Record().MovingValue, at) << "the stop is in the slot's record";

    // 0.1 is under the limit of 0.15. The value is written to the record and loaded, which saves
    // running the cage down to it.
    Record().MovingValue = 0.1f;
    Load();
    Press(2);
    EXPECT_FALSE(zone->IsArmed()) << "below the limit the zone rests";
    Press(1);
    EXPECT_FALSE(zone->IsArmed()) << "and going up";
}

// Steps keep coming during the pause, so the freeze must be the elevator's own: 2 s give 0.25, the
// paused 2 s add nothing and the last 2 s reach 0.5.
TEST_F(ElevatorTest, APauseFreezesTheTravelAndTheResumeGoesOn) {
    Load();
    Press(1);
    Run(2.0f);
    elevator->Pause();
    Run(2.0f);
    EXPECT_NEAR(elevator->CurrentValue(), 0.25f, 1e-3f);
    elevator->Resume();
    Run(2.0f);
    EXPECT_NEAR(elevator->CurrentValue(), 0.5f, 1e-3f);
}

// The quest number is compared as a threshold, not for equality: 7 and 8 leave the elevator off,
// while 9 and the later 10 and 15 leave it on. A repeated 9 changes nothing.
TEST_F(ElevatorTest, QuestNumbersSwitchThePanelsAndTheWinchInTheEngine) {
    SaveSystem::OnLoadSave.Invoke(Tree());
    for (int n : {7, 8}) {
        QuestSystem::OnNewQuest.Invoke(nullptr, n);
        for (auto* panel : panels) EXPECT_FALSE(panel->IsEnabled()) << n;
        EXPECT_FALSE(elevator->WinchInMechanism()->activeSelf());
        EXPECT_FALSE(elevator->IsActive());
    }
    for (int n : {9, 9, 10, 15}) {
        QuestSystem::OnNewQuest.Invoke(nullptr, n);
        for (auto* panel : panels) EXPECT_TRUE(panel->IsEnabled()) << n;
        EXPECT_TRUE(elevator->WinchInMechanism()->activeSelf());
        EXPECT_TRUE(elevator->IsActive());
    }
    // The quest repeated around the load reaches one state.
    auto state = [&] {
        return std::vector<bool>{elevator->IsActive(), panels[0]->IsEnabled(), elevator->WinchInMechanism()->activeSelf(),
                                 Record().IsMoving};
    };
    // The same quest may be announced before and after a load. The state taken after one
    // announcement must equal the state after another announcement, a load and a third one.
    QuestSystem::OnNewQuest.Invoke(nullptr, 9);
    const auto once = state();
    QuestSystem::OnNewQuest.Invoke(nullptr, 9);
    SaveSystem::OnLoadSave.Invoke(Tree());
    QuestSystem::OnNewQuest.Invoke(nullptr, 9);
    EXPECT_EQ(state(), once);
}

TEST_F(ElevatorTest, AStoredValueOutsideItsRangeIsHeldToIt) {
    struct Case {
        float stored, loaded;
    };
    for (Case c : {Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}, Case{1.7f, 1.0f}, Case{-0.5f, 0.0f},
                   Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        SCOPED_TRACE(c.stored);
        Record().IsInitialized = true;
        Record().MovingValue = c.stored;
        warnings.clear();
        Load();
        EXPECT_EQ(elevator->CurrentValue(), c.loaded);
        // One warning per load, so a bad record is noticed but does not fill the log.
        EXPECT_EQ(Count("[Elevator]"), 1);
    }
    // The record is still marked as initialized from the loop above. With the travel flags set,
    // the load itself resumes the ride with no press: one second adds 0.125 to 0.2.
    Record().IsMoving = true;
    Record().MovingUp = true;
    Record().MovingValue = 0.2f;
    Load();
    EXPECT_EQ(elevator->Direction(), ElevatorControlMovementType::Up) << "a save mid-travel goes on its way";
    Run(1.0f);
    EXPECT_NEAR(elevator->CurrentValue(), 0.325f, 1e-3f);
}

// ----- the winch ---------------------------------------------------------------------------------

class WinchTest : public MineObjectsTest {
protected:
    // The base fixture has set SCENE_04 by now. The winch belongs to another scene, so the
    // controller is moved there before a test builds the holder.
    WinchTest() { controller->SetScene(SceneNames::SCENE_03_1); }
    // Builds a holder with the given number of ropes and a winch hanging at 5.8. A test can call
    // it before filling the slot, since nothing is read from the record until Load.
    void Build(int ropes) {
        GameObject* go = GameObject::Create("WinchHolder");
        holder = go->AddComponent<WinchHolder>();
        holder->SetTargetQuestNumber(3);
        WinchHolder::Parts parts;
        // Reload destroys the former holder together with its ropes, so the old pointers must go
        // before the new ropes are listed.
        takers.clear();
        for (int i = 0; i < ropes; ++i) {
            GameObject* rope = GameObject::Create("Rope" + std::to_string(i));
            rope->transform()->SetParent(go->transform(), false);
            auto* renderer = engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Strand")->GetComponent<engine::MeshRenderer>();
            renderer->transform()->SetParent(rope->transform(), false);
            auto* taker = rope->AddComponent<DestroyableDamageTaker>();
            taker->SetParts(holder, rope->AddComponent<engine::BoxCollider>(), renderer, renderer);
            takers.push_back(taker);
            parts.damageTakers.push_back(taker);
        }
        GameObject* winch = GameObject::Create("Winch");
        winch->transform()->SetParent(go->transform(), false);
        winch->transform()->SetLocalPosition({0, 5.8f, 0});
        collectable = winch->AddComponent<WinchCollectable>();
        collectable->CollectableItem = winchItem;
        auto* pick = winch->AddComponent<engine::BoxCollider>();
        collectable->SetCollider(pick);
        GameObject* frame = GameObject::Create("Frame");
        frame->transform()->SetParent(winch->transform(), false);
        frame->AddComponent<engine::BoxCollider>()->SetEnabled(false);
        auto* body = winch->AddComponent<engine::Rigidbody>();
        // Kinematic while it hangs, so gravity does not pull it down; the cut of the last rope
        // lifts this.
        body->SetIsKinematic(true);
        GameObject* fallback = GameObject::Create("Fallback");
        fallback->transform()->SetParent(go->transform(), false);
        // The height of 0.3 is what the stuck-winch test expects after the holder gives up
        // kicking.
        fallback->transform()->SetLocalPosition({1, 0.3f, 1});
        parts.collectable = collectable;
        parts.collectableWinchRb = body;
        parts.collectableCollider = pick;
        parts.givenItem = winchItem;
        parts.fallbackPoint = fallback->transform();
        holder->SetParts(parts);
        Frame();
    }
    // Quest 3 is the holder's own quest. A smaller number stands for a story that has not reached
    // it, a larger one for a story already past it.
    void Load(int quest = 3) {
        SaveSystem::OnLoadSave.Invoke(Tree());
        QuestSystem::OnNewQuest.Invoke(nullptr, quest);
    }
    // Scene change: the holder goes and a fresh one loads the slot.
    void Reload(int ropes = 3, int quest = 3) {
        engine::DestroyImmediate(holder->gameObject());
        Build(ropes);
        // Reset between the build and the load, so the count afterwards holds only the cuts
        // reported by the restore.
        ropeCuts = 0;
        Load(quest);
    }
    // One pistol shot is enough to cut a rope, so the tests can count shots as ropes.
    void Shoot(int rope) {
        ShotHitData shot(Gun(WeaponTypes::Pistol), player, {}, 35);
        takers[static_cast<std::size_t>(rope)]->Hit(shot);
    }
    // One flag per rope, in the order of the holder's damage takers. Returned as a copy, so a
    // later shot does not alter a value already taken.
    std::vector<bool> Flags() { return Slot().Winch->IsDestroyedPart; }
    // Seconds of game frames.
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    WinchHolder* holder = nullptr;
    WinchCollectable* collectable = nullptr;
    std::vector<DestroyableDamageTaker*> takers;
};

// One rope of three is cut, which must not drop the winch either at the time or after a scene
// change.
TEST_F(WinchTest, ACutRopeIsSavedAndReloadsCutTheOthersStillHanging) {
    Build(3);
    Load();
    for (auto* t : takers) EXPECT_TRUE(t->IsActiveRope());
    Shoot(1);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ropeCuts, 1);
    // The cut strand is animated by a blend shape, so the test waits for it to reach its full
    // weight of 100.
    Wait(0.6f);
    EXPECT_NEAR(takers[1]->SkinnedRope()->GetBlendShapeWeight(0), 100.0f, 1e-3f) << "cut to its knot";
    Shoot(1);
    // Three ropes less one cut leaves two lives. A second count for the same rope would drop the
    // winch with one rope still whole.
    EXPECT_EQ(holder->Lifes(), 2) << "a cut rope is not cut twice";

    Reload();
    EXPECT_EQ(ropeCuts, 1) << "the restore reports each cut rope once";
    EXPECT_TRUE(takers[1]->IsCut());
    EXPECT_TRUE(takers[0]->IsActiveRope());
    EXPECT_TRUE(takers[2]->IsActiveRope());
    EXPECT_FALSE(holder->IsFallen());
}

// Takes the winch through its whole course: hanging, falling, landed, collected, and still gone
// after a reload.
TEST_F(WinchTest, TheLastRopeDropsTheWinchWhichLandsAndIsTaken) {
    Build(3);
    Load();
    for (int i = 0; i < 3; ++i) Shoot(i);
    EXPECT_TRUE(holder->IsFallen());
    ASSERT_NE(holder->WinchBody(), nullptr);
    EXPECT_FALSE(holder->WinchBody()->isKinematic());
    const Vector3 v = holder->WinchBody()->velocity();
    // The winch is thrown off with a push whose parts may vary, so ranges are checked: up to 4
    // either way sideways and from 4 to 8 upwards.
    EXPECT_TRUE(v.x >= -4 && v.x <= 4 && v.y >= 4 && v.y <= 8 && v.z >= -4 && v.z <= 4);
    // On the ground below it: the check at 3 s finds it landed.
    holder->WinchTransform()->SetLocalPosition({0.5f, 0.3f, 0.2f});
    // Just past the check at 3 s. The winch was set down by hand at 0.3, so the result does not
    // hang on how the fall went.
    Wait(3.1f);
    EXPECT_TRUE(holder->IsLanded());
    EXPECT_EQ(holder->WinchBody(), nullptr) << "its body is gone";
    EXPECT_TRUE(collectable->GetCollider()->enabled()) << "within reach";
    collectable->Collect();
    EXPECT_TRUE(Slot().Winch->IsTaken);

    // Taken stays taken, wherever the item is now.
    Reload(3, 4);
    // Quest 4 is past the holder's quest and all three ropes are cut, which would drop the winch
    // again. The saved IsTaken prevents it, so no second winch appears.
    EXPECT_FALSE(collectable->GetModel() && collectable->GetModel()->activeSelf());
    EXPECT_FALSE(collectable->GetCollider()->enabled());
    EXPECT_FALSE(holder->IsFallen());
}

// The counterpart of the taken winch: with all flags set and the winch not collected, the load
// repeats the fall, or the player could never get it.
TEST_F(WinchTest, AllCutAndNotTakenFallsAgainAtTheNextLoad) {
    Build(3);
    Slot().Winch = std::make_shared<DestroyableData>();
    Slot().Winch->IsInitialized = true;
    Slot().Winch->IsDestroyedPart = {true, true, true};
    Load(4);
    // Each restored rope reports its cut, just as a shot one does.
    EXPECT_EQ(ropeCuts, 3);
    EXPECT_TRUE(holder->IsFallen()) << "so it can still be found";

    // An older record knows no IsTaken: the inventory decides for that load.
    ASSERT_TRUE(inventory->Add(winchItem, 1, 100.0f));
    Reload(3, 4);
    EXPECT_FALSE(holder->IsFallen());
}

// Covers the fall that never reaches the ground: the first check comes at 3 s, the next ones a
// second apart, and after ten kicks the holder moves the winch itself.
TEST_F(WinchTest, AWinchStuckUpHighIsKickedEverySecondThenPutDownAtItsLandingPoint) {
    Build(3);
    Load();
    for (int i = 0; i < 3; ++i) Shoot(i);
    auto park = [&] {
        // Puts the winch high up and holds it there, as a kick or gravity could otherwise bring it
        // down between two checks. The body is asked for each time, because it is gone once the
        // winch has landed.
        holder->WinchTransform()->SetLocalPosition({0, 6.5f, 0});
        if (auto* body = holder->WinchBody()) body->SetIsKinematic(true);
    };
    park();
    // The extra 0.05 s carries over into the waits of one second below, so each of them ends
    // shortly after a check and not right on it.
    Wait(3.05f);
    EXPECT_EQ(holder->Kicks(), 1);
    for (int k = 2; k <= 10; ++k) {
        park();
        Wait(1.0f);
        EXPECT_EQ(holder->Kicks(), k);
        EXPECT_FALSE(holder->IsLanded());
    }
    park();
    warnings.clear();
    // The eleventh check finds ten kicks spent. It does not kick again but places the winch at the
    // fallback point, 0.3 above the holder, and logs one warning.
    Wait(1.0f);
    EXPECT_TRUE(holder->IsLanded());
    EXPECT_EQ(holder->Kicks(), 10);
    EXPECT_NEAR(holder->WinchTransform()->localPosition().y, 0.3f, 1e-3f);
    EXPECT_EQ(Count("[WinchHolder]"), 1);
}

// Two separate rules: a record with fewer flags than ropes is extended, and the end of the story
// removes one winch from the inventory a single time.
TEST_F(WinchTest, AFourthRopeKeepsTheOldFlagsAndTheStoryEndTakesTheWinchOnce) {
    Build(4);
    Slot().Winch = std::make_shared<DestroyableData>();
    Slot().Winch->IsInitialized = true;
    // Three flags for four ropes. The old ones keep their places and the added rope starts uncut,
    // with a warning about the difference.
    Slot().Winch->IsDestroyedPart = {false, true, false};
    warnings.clear();
    Load();
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Count("[WinchHolder]"), 1);
    EXPECT_TRUE(takers[3]->IsActiveRope());

    // Two are held so that a second removal would show: one taken leaves 1, while one taken at
    // each of the two loads would leave 0.
    ASSERT_TRUE(inventory->Add(winchItem, 2, 100.0f));
    for (int load = 0; load < 2; ++load) {
        SaveSystem::OnLoadSave.Invoke(Tree());
        QuestSystem::OnCompleteAllQuests.Invoke();
    }
    EXPECT_EQ(inventory->GetItemCount(winchItem), 1) << "one winch taken back over two loads";
    // This flag lives in the slot, so it is still set when the second load announces the end of
    // the story again.
    EXPECT_TRUE(Slot().Winch->IsStoryEndHandled);
    for (auto* t : takers) EXPECT_FALSE(t->IsActiveRope());
}

// The record is ahead of the story here: quest 1 comes before the holder's quest 3, yet the winch
// is cut down and taken. The load must neither drop it again nor reset the flags to suit the
// earlier quest.
TEST_F(WinchTest, ARecordTakenAndCutBeforeItsQuestKeepsTheWinchHidden) {
    Build(3);
    Slot().Winch = std::make_shared<DestroyableData>();
    Slot().Winch->IsInitialized = true;
    Slot().Winch->IsDestroyedPart = {true, true, true};
    Slot().Winch->IsTaken = true;
    Load(1);
    EXPECT_FALSE(holder->IsFallen());
    EXPECT_FALSE(collectable->GetCollider()->enabled());
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true})) << "the record is kept";
    for (auto* t : takers) EXPECT_FALSE(t->IsActiveRope());
}

}  // namespace
