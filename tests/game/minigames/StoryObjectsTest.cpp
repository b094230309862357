// The story's works over small scenes: the thawing object's minutes by a fire, the checkpoint
// gate's button, slide, free play and first load, the bridge built from delivered items, and the
// antenna's charge, blast, dish and records.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/Misc.h"
#include "game/minigames/AntennaObjects.h"
#include "game/minigames/BuildableObject.h"
#include "game/minigames/GateData.h"
#include "game/minigames/GateKPP.h"
#include "game/minigames/HeatableData.h"
#include "game/minigames/HeatableObject.h"
#include "game/player/EnergyController.h"
#include "game/player/HealthController.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/shell/services/Settings.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireSettingsSO.h"
#include "game/world/BonfireWarmZone.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Holds a player, the save slot and lists of what the game announces, and builds each story object
// in a small scene. The tests mostly call the objects' own entry points, such as OnNewQuest,
// OnNewMinute and OnTriggerEnter, so the result doesn't hang on the game clock or on physics
// contacts. The bridge and antenna fixtures build on it.
class StoryObjectsTest : public kvtest::InventoryManagerTest {
protected:
    StoryObjectsTest() {
        SaveSystem::OnSave.Add([this](bool) { ++saved; });
        HeatableObject::OnUpdateHeatTime.Add([this](int left, int full) { announced.emplace_back(left, full); });
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Warning) warnings.push_back(e.message);
        });
        // The settings are shared by all tests and one of them turns the sound off, so each test
        // starts by turning it on.
        Settings::Current().Sound = true;
        // Saves are the game's only with a player in the scene: one with health, energy and clothes.
        player = GameObject::Create("Player");
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        parts.health = health = player->AddComponent<HealthController>();
        parts.energyNeed = energy = player->AddComponent<EnergyController>();
        energy->Change(1.0f);
        player->AddComponent<PlayerManager>()->SetParts(parts);
        // Thoughts from the player's interactions and from the bridge land in one list; the tests
        // check the words and not the sender.
        InteractionHandler::OnCallThought.Add([this](const std::string& t) { thoughts.push_back(t); });
        Bridge::OnCallThought.Add([this](const std::string& t) { thoughts.push_back(t); });
        BuildableObject::OnBuildComplete.Add([this] { ++built; });
        QuestInteractionEvents::OnCompleted.Add(
            [this](QuestInteractionActionType action, InteractionTypes, Interactable*, const Item* item) {
                // The action's name, then the item's if there is one: "InstallDynamite Dynamite",
                // but plain "DetonateDynamite".
                reports.push_back(std::string(engine::EnumName(action)) + (item ? " " + item->name : ""));
            });
    }
    // These events are static and outlive the test. Handlers left behind would write into a
    // destroyed fixture when the next test raises them.
    ~StoryObjectsTest() override {
        engine::Log::RemoveSink(sink);
        HeatableObject::OnUpdateHeatTime.Clear();
        GakeKPPButton::OnPressGateButton.Clear();
        PlaymodeWindow::OnSetMode.Clear();
        InteractionHandler::OnCallThought.Clear();
        Bridge::OnCallThought.Clear();
        BuildableObject::OnBuildComplete.Clear();
        QuestInteractionEvents::OnCompleted.Clear();
        AntennaDestructionController::OnAntennaDestroyed.Clear();
        QuestSystem::OnNewQuest.Clear();
        QuestSystem::OnLoadQuestSystem.Clear();
        QuestSystem::OnCompleteAllQuests.Clear();
    }
    SaveSlotData& Slot() { return *saves->SaveSlot(); }
    // Raises the load event for everything that listens, so an object must exist before this call
    // to get its record. Objects left from an earlier step of a test hear it too.
    void Load() { SaveSystem::OnLoadSave.Invoke(*saves->Data()); }
    void SetCurrentQuest(int number) {
        // Makes the quest record on first use, so a test can set the quest on a slot that has
        // none.
        if (!Slot().Quests) Slot().Quests = std::make_shared<QuestSystemPlayerData>();
        Slot().Quests->CurrentQuestNumber = number;
    }

    // The ice on its mesh with one blend shape, at quest 7, `hours` to thaw, its record `left`
    // (none: a slot that never met it).
    HeatableObject* Ice(int hours, int left = -2) {
        // -2 stands for a new slot because -1 is taken: it is a value a saved record may hold.
        if (left == -2) {
            Slot().Heatable = std::make_shared<HeatableData>();
        } else {
            Slot().Heatable = std::make_shared<HeatableData>();
            Slot().Heatable->IsInitialized = true;
            Slot().Heatable->LeftTime = left;
        }
        GameObject* go = GameObject::Create("Ice");
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        auto mesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Box);
        // The mesh shrinks to half its size as this shape's weight goes from 0, frozen, to 100,
        // thawed.
        mesh->AddScaleBlendShape("Melt", {0.5f, 0.5f, 0.5f}, {0, 0, 0});
        renderer->SetMesh(mesh);
        auto* sensor = go->AddComponent<engine::BoxCollider>();
        auto* ice = go->AddComponent<HeatableObject>();
        ice->SetTargetQuestNumber(7);
        ice->SetThaw(100.0f, 1, hours);
        ice->SetParts({renderer, sensor});
        // The order matters: a frame lets the ice start, the load gives it its time, and then its
        // quest makes it active.
        Frame();
        Load();
        ice->OnNewQuest(nullptr, 7);
        // Drops whatever was announced during the set-up, so a test sees only the minutes it plays
        // itself.
        announced.clear();
        return ice;
    }
    // A fire's warm zone, burning `minutes`.
    engine::Collider* Zone(const std::string& name, float minutes) {
        auto settings = std::make_shared<BonfireSettingsSO>();
        BonfireDifficultyData row;
        row.MaxTime = 600;
        settings->Settings.push_back(row);
        GameObject* go = GameObject::Create(name);
        auto* fire = go->AddComponent<Bonfire>();
        fire->SetSettings(settings);
        fire->SetHealth(minutes);
        // The zone is a child of the fire with a collider of its own. The ice is handed that
        // collider and finds the fire through the BonfireWarmZone beside it.
        GameObject* zone = GameObject::Create("WarmZone");
        zone->transform()->SetParent(go->transform(), false);
        zone->AddComponent<BonfireWarmZone>()->SetBonfire(fire);
        auto* sphere = zone->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        return sphere;
    }
    // The way back from a zone's collider to its fire, so a test can put the fire out.
    static Bonfire* FireOf(engine::Collider* zone) { return zone->GetComponent<BonfireWarmZone>()->Bonfire(); }

    struct Gate {
        GateKPP* gate;
        GakeKPPButton* button;
        engine::AudioSource* source;
        engine::Transform *left, *right;
    };
    // The gate of quest 7 with its leaves 1 m either side of the middle and their open places 1.5 m
    // further out; `record` is the slot's record as the load finds it (null: none).
    Gate MakeGate(std::shared_ptr<GateData> record) {
        Slot().Gate = std::move(record);
        GameObject* root = GameObject::Create("Gate");
        auto child = [root](const char* name, float x) {
            GameObject* go = GameObject::Create(name);
            // Parented without keeping the world position, so the x set next is measured from the
            // gate's middle.
            go->transform()->SetParent(root->transform(), false);
            go->transform()->SetLocalPosition({x, 0, 0});
            return go;
        };
        GateKPP::Parts parts;
        parts.leftPart = child("Left", -1)->transform();
        parts.rightPart = child("Right", 1)->transform();
        parts.leftPoint = child("LeftOpen", -2.5f)->transform();
        parts.rightPoint = child("RightOpen", 2.5f)->transform();
        parts.gateSource = root->AddComponent<engine::AudioSource>();
        // Five seconds of sound for a four-second slide, so the clip can't run out by itself
        // before the gate stops it.
        parts.gateSource->SetClip(engine::AudioClip::Create("Rumble", 44100 * 5, 1, 44100));
        GameObject* buttonObject = child("Button", 2.5f);
        auto* button = buttonObject->AddComponent<GakeKPPButton>();
        button->SetParts(buttonObject->AddComponent<engine::Light>(), buttonObject->AddComponent<engine::SphereCollider>());
        parts.button = button;
        auto* gate = root->AddComponent<GateKPP>();
        gate->SetTargetQuestNumber(7);
        gate->SetMovingTime(4.0f);
        gate->SetParts(parts);
        // Lets the gate start before the test calls Load. The load itself is left to the test,
        // which sets the current quest first.
        Frame();
        return {gate, button, parts.gateSource, parts.leftPart, parts.rightPart};
    }
    static bool LeavesOpen(const Gate& g) {
        // Compared exactly on purpose: the leaves must end on their open places and not merely
        // near them. Both numbers are exact as floats.
        return g.left->localPosition().x == -2.5f && g.right->localPosition().x == 2.5f;
    }
    static std::shared_ptr<GateData> Record(bool initialized, bool open) {
        auto record = std::make_shared<GateData>();
        record->IsInitialized = initialized;
        record->IsOpen = open;
        return record;
    }
    int Count(const std::string& text) const {
        int n = 0;
        // Adds 1 for a warning that contains the text, however often the text appears in it.
        for (const auto& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }

    GameObject* player = nullptr;
    HealthController* health = nullptr;
    EnergyController* energy = nullptr;
    std::vector<std::string> thoughts, reports;
    int built = 0;
    int saved = 0;
    int sink = 0;
    std::vector<std::pair<int, int>> announced;
    std::vector<std::string> warnings;
};

using Announced = std::vector<std::pair<int, int>>;

// ----- thawing -----------------------------------------------------------------------------------

TEST_F(StoryObjectsTest, ANewSlotThawsFromTheFullTimeAndTheFirstMinuteAnnounces) {
    HeatableObject* ice = Ice(5);
    // Five hours of 60 minutes.
    EXPECT_EQ(ice->LeftTime(), 300);
    EXPECT_TRUE(Slot().Heatable->IsInitialized);
    EXPECT_FLOAT_EQ(ice->CurrentWeight(), 0.0f) << "frozen through";
    engine::Collider* zone = Zone("Fire", 60);
    ice->OnTriggerEnter(*zone);
    ice->OnNewMinute(0);
    EXPECT_EQ(ice->LeftTime(), 299);
    // 299 minutes still round up to 5 hours, so this announcement comes from the rule that the
    // first minute always reports.
    EXPECT_EQ(announced, (Announced{{5, 5}}));
    // One minute of 300 thawed is a third of one percent.
    EXPECT_NEAR(ice->CurrentWeight(), 100.0f / 300.0f, 1e-4f);

    // Saved as the slot's own record.
    SaveSystem::OnPrepareToSave.Invoke();
    // The running time reaches the slot's record when a save is prepared.
    EXPECT_EQ(Slot().Heatable->LeftTime, 299);
}

TEST_F(StoryObjectsTest, HoursAreAnnouncedRoundedUpOnlyWhenTheyChange) {
    HeatableObject* ice = Ice(5, 61);
    engine::Collider* zone = Zone("Fire", 60);
    ice->OnTriggerEnter(*zone);
    ice->OnNewMinute(0);
    EXPECT_EQ(ice->LeftTime(), 60);
    EXPECT_EQ(announced, (Announced{{1, 5}})) << "61 minutes are 2 hours, 60 one; the first minute always announces";
    ice->OnNewMinute(1);
    EXPECT_EQ(ice->LeftTime(), 59);
    // 59 minutes still round up to 1 hour, so nothing new is announced.
    EXPECT_EQ(announced.size(), 1u);

    // The fire burns out: a dead fire counts as none and the time goes back up.
    FireOf(zone)->SetHealth(0);
    // The ice is still inside the zone, so only the fire's state has changed.
    ice->OnNewMinute(2);
    ice->OnNewMinute(3);
    EXPECT_EQ(ice->LeftTime(), 61);
    // The first minute without fire gives 60, still 1 hour and silent; the second gives 61, which
    // rounds up to 2 hours and is announced.
    EXPECT_EQ(announced, (Announced{{1, 5}, {2, 5}}));
    // The ice freezes again as the time climbs: with 61 of 300 minutes left, the weight is about
    // 79.7.
    EXPECT_NEAR(ice->CurrentWeight(), 100.0f - 100.0f * 61.0f / 300.0f, 1e-4f);
}

TEST_F(StoryObjectsTest, AwayFromFireAtTheFullTimeNothingChangesAfterTheFirstAnnouncement) {
    HeatableObject* ice = Ice(5);
    // Without a fire the time would rise, but it is already at the full 300 and is held there.
    for (int m = 0; m < 5; ++m) ice->OnNewMinute(m);
    EXPECT_EQ(ice->LeftTime(), 300);
    EXPECT_EQ(announced, (Announced{{5, 5}}));
    EXPECT_FLOAT_EQ(ice->CurrentWeight(), 0.0f);
}

TEST_F(StoryObjectsTest, TheLastMinuteThawsItAndItStopsCounting) {
    HeatableObject* ice = Ice(5, 2);
    engine::Collider* zone = Zone("Fire", 60);
    ice->OnTriggerEnter(*zone);
    ice->OnNewMinute(0);
    EXPECT_FALSE(ice->IsFinished());
    ice->OnNewMinute(1);
    EXPECT_EQ(ice->LeftTime(), 0);
    EXPECT_TRUE(ice->IsFinished());
    // From 2 minutes to 1 is the first minute's report, 1 hour rounded up; from 1 to 0 the hours
    // change and 0 is announced.
    EXPECT_EQ(announced, (Announced{{1, 5}, {0, 5}}));
    EXPECT_FLOAT_EQ(ice->CurrentWeight(), 100.0f);
    ice->OnTriggerExit(*zone);
    // Out of the zone, a minute would normally add time. Being finished takes precedence, so the
    // ice stays thawed.
    ice->OnNewMinute(1);
    EXPECT_EQ(ice->LeftTime(), 0) << "finished: no fire puts time back";
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(StoryObjectsTest, OnlyTheRememberedZoneLeavingClearsIt) {
    HeatableObject* ice = Ice(5, 200);
    engine::Collider* first = Zone("First", 60);
    engine::Collider* second = Zone("Second", 60);
    ice->OnTriggerEnter(*first);
    // Entering a second zone replaces the remembered one, so the first zone's exit just after must
    // not clear it.
    ice->OnTriggerEnter(*second);
    ice->OnTriggerExit(*first);
    EXPECT_EQ(ice->CurrentWarmZone(), second->GetComponent<BonfireWarmZone>());
    // With the first fire dead, only the second can bring the time from 200 down to 199.
    FireOf(first)->SetHealth(0);
    ice->OnNewMinute(0);
    EXPECT_EQ(ice->LeftTime(), 199) << "the second, live fire still warms it";
    ice->OnTriggerExit(*second);
    EXPECT_EQ(ice->CurrentWarmZone(), nullptr);
}

TEST_F(StoryObjectsTest, OutsideItsQuestItNeitherCountsNorTakesZones) {
    HeatableObject* ice = Ice(5, 200);
    ice->OnNewQuest(nullptr, 8);
    EXPECT_FALSE(ice->IsActive());
    EXPECT_FALSE(ice->GetComponent<engine::BoxCollider>()->enabled());
    // Called directly although the collider is off, so the ice's own check of its quest is what
    // refuses the zone.
    ice->OnTriggerEnter(*Zone("Fire", 60));
    ice->OnNewMinute(0);
    EXPECT_EQ(ice->LeftTime(), 200);
    EXPECT_TRUE(announced.empty());
}

TEST_F(StoryObjectsTest, AnUnreachableSavedTimeIsHeldAndABadFullTimeKeepsItInactive) {
    struct Case {
        int saved, loaded;
        bool logged;
    };
    // The saved time, the time after the load, and whether a warning is due. -1 is kept as it is,
    // a lower value becomes 0, and anything over the full 5 * 60 minutes becomes 300.
    for (const Case& c : {Case{-1, -1, false}, Case{-7, 0, true}, Case{301, 300, true}, Case{120, 120, false}}) {
        SCOPED_TRACE(c.saved);
        warnings.clear();
        HeatableObject* ice = Ice(5, c.saved);
        EXPECT_EQ(ice->LeftTime(), c.loaded);
        EXPECT_EQ(Count("[HeatableObject] Ice: saved time left"), c.logged ? 1 : 0);
        // Removed at once, so the next case's load reaches only its own ice.
        engine::DestroyImmediate(ice->gameObject());
    }

    warnings.clear();
    // Zero hours make the full time zero, which the weight would be divided by. The ice logs it
    // and stays inactive even at its own quest.
    HeatableObject* ice = Ice(0);
    EXPECT_FALSE(ice->IsActive());
    EXPECT_EQ(Count("needs 0 hours to heat"), 1);
    ice->OnTriggerEnter(*Zone("Fire", 60));
    ice->OnNewMinute(0);
    EXPECT_TRUE(announced.empty());
    EXPECT_FLOAT_EQ(ice->CurrentWeight(), 0.0f) << "no division by a zero full time";
}

// ----- the gate ----------------------------------------------------------------------------------

TEST_F(StoryObjectsTest, AtItsQuestTheButtonOpensTheGateOnceAndSaves) {
    // The slot's quest is set before the load, and the same number is then given to the gate by
    // hand, so both sources agree.
    SetCurrentQuest(7);
    Gate g = MakeGate(Record(true, false));
    Load();
    g.gate->OnNewQuest(nullptr, 7);
    Frames(15);
    EXPECT_TRUE(g.button->IsLit());
    EXPECT_FALSE(g.gate->IsOpen());
    EXPECT_FALSE(LeavesOpen(g));

    // One press opens the gate for the game and in the record at once; the leaves only follow.
    g.button->Interact();
    EXPECT_TRUE(g.gate->IsOpen());
    EXPECT_TRUE(Slot().Gate->IsOpen);
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(g.button->IsLit());
    EXPECT_TRUE(g.source->isPlaying());
    Frames(120);
    // 120 frames are 2 of the 4 seconds, and half way from 1 to 2.5 is 1.75.
    EXPECT_NEAR(g.right->localPosition().x, 1.75f, 0.05f) << "half way after half the time";
    // Together 245 frames, just over the 4 seconds.
    Frames(125);
    EXPECT_TRUE(LeavesOpen(g));
    EXPECT_FALSE(g.source->enabled()) << "the rumble is switched off after the slide";

    g.gate->OnPressGateButton();
    EXPECT_EQ(saved, 1) << "a second press does nothing";
}

TEST_F(StoryObjectsTest, OutsideItsQuestTheButtonIsDarkAndTheRecordDecides) {
    // One quest before the gate's and one after. In both the record alone decides: a gate saved
    // open is open even at quest 6, and one saved closed stays closed at quest 8.
    for (int current : {6, 8})
        for (bool open : {false, true}) {
            SCOPED_TRACE(std::to_string(current) + (open ? " open" : " closed"));
            SetCurrentQuest(current);
            Gate g = MakeGate(Record(true, open));
            Load();
            g.gate->OnNewQuest(nullptr, current);
            Frames(15);
            EXPECT_FALSE(g.button->IsLit());
            EXPECT_EQ(g.gate->IsOpen(), open);
            EXPECT_EQ(LeavesOpen(g), open);
            // Calls the gate directly, past the dark button, so the gate's own refusal is tested.
            g.gate->OnPressGateButton();
            EXPECT_EQ(g.gate->IsOpen(), open);
            EXPECT_EQ(saved, 0);
            engine::DestroyImmediate(g.gate->gameObject());
        }
}

TEST_F(StoryObjectsTest, AFirstLoadOpensTheGateOnlyWhenItsQuestLiesBehind) {
    struct Case {
        const char* what;
        std::shared_ptr<GateData> record;
        int current;
        bool open;
    };
    // A record that was never initialised counts as none, so its IsOpen is not believed: at quest
    // 7 the gate starts closed though the flag says open. At quest 9 the gate's quest has passed,
    // and it starts open.
    const Case cases[] = {
        {"no record, quest 9", nullptr, 9, true},
        {"uninitialised, quest 9", Record(false, false), 9, true},
        {"no record, quest 7", nullptr, 7, false},
        {"open but uninitialised, quest 7", Record(false, true), 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentQuest(c.current);
        Gate g = MakeGate(c.record);
        Load();
        g.gate->OnNewQuest(nullptr, c.current);
        Frames(15);
        // The load makes the record where the slot had none; the next line would have nothing to
        // read without it.
        ASSERT_TRUE(Slot().Gate);
        EXPECT_TRUE(Slot().Gate->IsInitialized);
        EXPECT_EQ(Slot().Gate->IsOpen, c.open);
        EXPECT_EQ(LeavesOpen(g), c.open) << "at their open places at once";
        EXPECT_EQ(g.button->IsLit(), c.current == 7);
        // Filling in the record does not ask for a save.
        EXPECT_EQ(saved, 0);
        engine::DestroyImmediate(g.gate->gameObject());
    }
}

TEST_F(StoryObjectsTest, FreePlayOpensTheGateAtOnceWithoutASave) {
    SetCurrentQuest(3);
    Gate g = MakeGate(Record(true, false));
    Load();
    g.gate->OnNewQuest(nullptr, 3);
    Frames(15);
    // The other mode goes first, to show that the choice of free play opens the gate and not the
    // event itself.
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Story);
    EXPECT_FALSE(g.gate->IsOpen());
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Free);
    EXPECT_TRUE(g.gate->IsOpen());
    EXPECT_TRUE(LeavesOpen(g)) << "no slide";
    EXPECT_FALSE(g.source->isPlaying());
    EXPECT_EQ(saved, 0);
    // Free play opens the gate without asking for a save, so the state is written when some later
    // save is prepared.
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_TRUE(Slot().Gate->IsOpen) << "the next save stores it open";
}

TEST_F(StoryObjectsTest, WithSoundOffTheGateOpensSilentlyAndKeepsItsSource) {
    Settings::Current().Sound = false;
    SetCurrentQuest(7);
    Gate g = MakeGate(Record(true, false));
    Load();
    g.gate->OnNewQuest(nullptr, 7);
    Frames(15);
    g.button->Interact();
    EXPECT_FALSE(g.source->isPlaying());
    // 250 frames outlast the four-second slide, which runs the same with the sound off.
    Frames(250);
    EXPECT_TRUE(LeavesOpen(g));
    // With the sound on the source is switched off after the slide; here nothing was played and it
    // is left alone.
    EXPECT_TRUE(g.source->enabled());
}

// ----- the bridge --------------------------------------------------------------------------------

class BridgeTest : public StoryObjectsTest {
protected:
    // A builder of quest 14 over `needs`, with `pieces` pieces, a cage between x 0 and 10, a panel
    // of one slot per requirement and the spot; the slot's record as given (none: a new slot).
    BuildableObject* Builder(std::vector<BuildingItem> needs, int pieces, std::shared_ptr<BuildingData> record = nullptr) {
        // A new slot gets an empty, uninitialised record and not a null one, so the load has
        // something to fill.
        Slot().Bridge = record ? std::move(record) : std::make_shared<BuildingData>();
        GameObject* root = GameObject::Create("Builder");
        auto child = [](const std::string& name, GameObject* parent, float x) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent(parent->transform(), false);
            go->transform()->SetLocalPosition({x, 0, 0});
            return go;
        };
        BuildableObject::Parts parts;
        for (int i = 0; i < pieces; ++i) parts.openedObjects.push_back(child("Piece" + std::to_string(i), root, 0));
        parts.blockingCage = child("Cage", root, 0);
        parts.rockBorder = child("Border", root, 0);
        parts.cageStart = child("CageStart", root, 0)->transform();
        // With the cage's path from 0 to 10, its x is simply ten times the delivered share.
        parts.cageFinish = child("CageFinish", root, 10)->transform();
        GameObject* panel = child("Panel", root, 0);
        BuildableView::Parts view;
        view.view = child("Card", panel, 0);
        // The view's lists are read by index, so entry i of each must belong to requirement i.
        for (std::size_t i = 0; i < needs.size(); ++i) {
            GameObject* slot = child("Slot" + std::to_string(i), view.view, 0);
            view.panels.push_back(slot->transform());
            view.itemIcons.push_back(child("Icon", slot, 0)->AddComponent<engine::Image>());
            auto* done = child("Done", slot, 0)->AddComponent<engine::Image>();
            done->SetEnabled(false);
            view.doneIcons.push_back(done);
            view.itemCounters.push_back(child("Counter", slot, 0)->AddComponent<engine::Text>());
        }
        parts.view = panel->AddComponent<BuildableView>();
        parts.view->SetParts(view);
        GameObject* spotObject = child("Spot", root, 0);
        parts.activeCollider = spotObject->AddComponent<engine::BoxCollider>();
        spot = spotObject->AddComponent<Bridge>();
        auto* builder = root->AddComponent<BuildableObject>();
        builder->SetTargetQuestNumber(14);
        // Moves the list away, so it must stay below the loop that counts the needs.
        builder->SetRequirements(std::move(needs));
        builder->SetParts(parts);
        // Ties the spot to the builder: the tests press the spot, and the builder's counts change.
        spot->SetQuestObject(builder);
        Frame();
        Load();
        // The quest comes after the load, so the counts are already in place when the bridge
        // becomes active.
        builder->OnNewQuest(nullptr, 14);
        return builder;
    }
    static std::vector<bool> Shown(const BuildableObject* b) {
        std::vector<bool> shown;
        for (const auto& piece : b->Pieces()) shown.push_back(piece.Get()->activeSelf());
        return shown;
    }
    static std::shared_ptr<BuildingData> Record(std::vector<int> counts) {
        auto record = std::make_shared<BuildingData>();
        record->IsInitialized = true;
        record->CurrentCounts = std::move(counts);
        return record;
    }
    Bridge* spot = nullptr;
};

TEST_F(BridgeTest, EachPressHandsOverOneUnitOfTheFirstNeededItemHeld) {
    Misc* planks = Def<Misc>("Planks", ItemFilterType::Other, true);
    Misc* ropes = Def<Misc>("Ropes", ItemFilterType::Other, true);
    // Only ropes are held, so the first press must pass over the planks, though they come first in
    // the list.
    ASSERT_TRUE(inventory->Add(ropes, 2, 100.0f));
    BuildableObject* bridge = Builder({{planks, 10}, {ropes, 4}}, 10);
    EXPECT_TRUE(Slot().Bridge->IsInitialized);
    EXPECT_EQ(Slot().Bridge->CurrentCounts, (std::vector<int>{0, 0})) << "a new slot starts at zeros";
    spot->Interact();
    EXPECT_EQ(inventory->GetItemCount(ropes), 1);
    EXPECT_EQ(Slot().Bridge->CurrentCounts, (std::vector<int>{0, 1}));
    EXPECT_EQ(bridge->View()->CounterText(0), "0/10");
    EXPECT_EQ(bridge->View()->CounterText(1), "1/4");

    // The fourth rope: the slot shrinks with its star, and planks come next.
    ASSERT_TRUE(inventory->Add(ropes, 2, 100.0f));
    // One rope was given before; these three make four, the whole need.
    for (int i = 0; i < 3; ++i) spot->Interact();
    EXPECT_EQ(Slot().Bridge->CurrentCounts, (std::vector<int>{0, 4}));
    EXPECT_EQ(bridge->View()->CounterText(1), "");
    EXPECT_TRUE(bridge->View()->IsDoneShown(1));
    EXPECT_FALSE(bridge->View()->IsDoneShown(0));
    EXPECT_FLOAT_EQ(bridge->transform()->Find("Panel/Card/Slot1")->localScale().x, 0.7f);
    ASSERT_TRUE(inventory->Add(ropes, 1, 100.0f));
    ASSERT_TRUE(inventory->Add(planks, 3, 100.0f));
    // The need for ropes is met, so the spare rope stays and a plank goes instead.
    spot->Interact();
    EXPECT_EQ(Slot().Bridge->CurrentCounts, (std::vector<int>{1, 4})) << "a met requirement takes no more";
    EXPECT_EQ(inventory->GetItemCount(planks), 2);
    EXPECT_EQ(inventory->GetItemCount(ropes), 1);

    // Nothing the bridge needs in hand: the thought, nothing taken.
    inventory->Remove(planks, 2, false);
    thoughts.clear();
    // The player still holds one rope. It doesn't count, because the bridge needs no more of them.
    spot->Interact();
    EXPECT_EQ(thoughts, std::vector<std::string>{engine::Localized("Thought_DontHaveResourceToBuild")});
    EXPECT_EQ(Slot().Bridge->CurrentCounts, (std::vector<int>{1, 4}));

    // Outside its quest nothing is asked for.
    bridge->OnNewQuest(nullptr, 15);
    EXPECT_TRUE(bridge->GetCurrentRequiredItem().empty());
}

TEST_F(BridgeTest, TheDeliveredShareShowsThePiecesAndMovesTheCage) {
    Misc* wood = Def<Misc>("Wood", ItemFilterType::Other, true);
    Misc* iron = Def<Misc>("Iron", ItemFilterType::Other, true);
    BuildableObject* bridge = Builder({{wood, 10}, {iron, 4}}, 10, Record({7, 0}));
    // The share is taken over all units: 7 of 10 + 4 is one half, which shows 5 of 10 pieces and
    // puts the cage at 5. An average over the two items would give 0.35.
    EXPECT_EQ(Shown(bridge), (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}));
    EXPECT_NEAR(bridge->BlockingCage()->transform()->localPosition().x, 5.0f, 1e-4f);
    EXPECT_FALSE(bridge->IsComplete());
    EXPECT_EQ(built, 0);
}

TEST_F(BridgeTest, FullCountsRestoreTheFinishedBridgeAndTheStoryEndFinishesItAnyway) {
    Misc* wood = Def<Misc>("Wood", ItemFilterType::Other, true);
    Misc* iron = Def<Misc>("Iron", ItemFilterType::Other, true);
    BuildableObject* whole = Builder({{wood, 10}, {iron, 4}}, 10, Record({10, 4}));
    EXPECT_TRUE(whole->IsComplete());
    EXPECT_EQ(built, 1) << "a restored bridge reports itself built again";
    EXPECT_EQ(Shown(whole), std::vector<bool>(10, true));
    EXPECT_FALSE(whole->BlockingCage()->activeSelf());
    EXPECT_FALSE(whole->RockBorder()->activeSelf());
    // Removed before the second bridge is built, whose load would otherwise reach this one and
    // could count it as built again.
    engine::DestroyImmediate(whole->gameObject());

    built = 0;
    BuildableObject* half = Builder({{wood, 10}, {iron, 4}}, 10, Record({3, 1}));
    EXPECT_EQ(built, 0);
    // The end of the story finishes the bridge whatever was delivered, here 4 of 14 units.
    half->OnCompleteAllQuests();
    EXPECT_TRUE(half->IsComplete());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Shown(half), std::vector<bool>(10, true));
    EXPECT_FALSE(half->BlockingCage()->activeSelf());
}

TEST_F(BridgeTest, SavedCountsOfAnotherLayoutAreFittedToTheRequirementsAndLogged) {
    Misc* wood = Def<Misc>("Wood", ItemFilterType::Other, true);
    Misc* iron = Def<Misc>("Iron", ItemFilterType::Other, true);
    struct Case {
        std::vector<int> saved, loaded;
        int logs;
    };
    // Saved counts, fitted counts and warnings. A short list is filled with zeros and a long one
    // is cut, with one warning each. Every count out of range is held between 0 and its need with
    // its own warning, so {-3, 9} logs twice.
    const Case cases[] = {{{4}, {4, 0}, 1}, {{4, 2, 9}, {4, 2}, 1}, {{-3, 9}, {0, 4}, 2}, {{5, 1}, {5, 1}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.saved));
        warnings.clear();
        BuildableObject* bridge = Builder({{wood, 10}, {iron, 4}}, 10, Record(c.saved));
        EXPECT_EQ(Slot().Bridge->CurrentCounts, c.loaded);
        EXPECT_EQ(Count("[BuildableObject] Slot1.Bridge.CurrentCounts"), c.logs);
        engine::DestroyImmediate(bridge->gameObject());
    }
}

// ----- the antenna -------------------------------------------------------------------------------

class AntennaTest : public StoryObjectsTest {
protected:
    // Adds the scene controller, a finished tutorial and a counter of blasts to the story fixture.
    // The tests then build antennas with MakeSite and move the story with Story.
    AntennaTest() {
        // The antennas' records are the scene's; the story runs past the tutorial.
        GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_05);
        Frame();
        saves->Tutorial()->IsTutorialCompleted = true;
        dynamite = Def<Misc>("Dynamite", ItemFilterType::Other, true);
        AntennaDestructionController::OnAntennaDestroyed.Add([this](AntennaDestructionController*) { ++blasts; });
    }
    // The story at quest 1 of 2, the install quest when `installCurrent`, else the walk before it.
    void Story(bool installCurrent) {
        // Made once and reused, because a test may call Story several times to move between the
        // two quests.
        if (!quests) quests = GameObject::Create("QuestSystem")->AddComponent<QuestSystem>();
        Quest walk;
        walk.Type = QuestActionTypes::Build;
        walk.QuestScene = SceneNames::SCENE_05;
        Quest install;
        install.Type = QuestActionTypes::Interact;
        install.TargetInteractionActionType = QuestInteractionActionType::InstallDynamite;
        install.QuestScene = SceneNames::SCENE_05;
        // Set before the quests are handed over and initialised, so the system starts at the
        // chosen one.
        QuestSystem::Data()->CurrentQuestNumber = installCurrent ? 1 : 0;
        quests->SetQuests({walk, install}, 2);
        quests->Initialize();
        quests->SetEnabled(false);
    }
    struct Site {
        AntennaDestructionController* antenna;
        AntennaDynamiteCharge* charge;
        AntennaDishFallController* dish;
    };
    // An antenna at the origin with its charge at (0, 1, 0), a dish 15 m up and a fallback 3 m
    // east on the ground.
    Site MakeSite(const std::string& saveID = "Mast", float dishAt = 15.0f) {
        GameObject* root = GameObject::Create("Antenna");
        auto child = [](const std::string& name, GameObject* parent, Vector3 at) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent(parent->transform(), false);
            go->transform()->SetLocalPosition(at);
            return go;
        };
        AntennaDestructionController::Parts parts;
        parts.intactBuilding = child("Intact", root, {});
        parts.destroyedBuilding = child("Ruin", root, {});
        // An antenna starts intact, with its ruin and its charge both hidden; installing and
        // blasting switch them.
        parts.destroyedBuilding->SetActive(false);
        GameObject* zone = child("Zone", root, {});
        parts.installTrigger = zone->AddComponent<engine::BoxCollider>();
        parts.installTrigger->SetIsTrigger(true);
        GameObject* chargeObject = child("Charge", root, {0, 1, 0});
        auto* hit = chargeObject->AddComponent<engine::BoxCollider>();
        auto* charge = chargeObject->AddComponent<AntennaDynamiteCharge>();
        charge->SetHitColliders({hit});
        chargeObject->SetActive(false);
        parts.installedDynamiteVisual = chargeObject;
        parts.dynamiteCharge = charge;
        parts.smokeFx = child("Smoke", root, {})->AddComponent<engine::ParticleSystem>();
        auto* antenna = root->AddComponent<AntennaDestructionController>();
        antenna->SetSaveID(saveID);
        antenna->SetDynamiteItem(dynamite);
        antenna->SetParts(parts);
        // The charge takes the hits but the antenna owns the state, so the charge must know which
        // antenna to set off.
        charge->SetController(antenna);

        // The dish is an object of its own and not a child of the antenna, so destroying the
        // antenna does not remove it.
        GameObject* dishObject = GameObject::Create("Dish");
        dishObject->transform()->SetPosition({0, dishAt, 0});
        AntennaDishFallController::Parts dishParts;
        dishParts.antenna = antenna;
        dishParts.rigidbody = dishObject->AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity, which keeps the dish up until the blast
        // releases it.
        dishParts.rigidbody->SetIsKinematic(true);
        dishParts.colliders = {dishObject->AddComponent<engine::BoxCollider>()};
        // The root stands at the origin, so this local position is also the world position the
        // tests compare with.
        dishParts.fallbackTransform = child("Fallback", root, {3, 0.3f, 0})->transform();
        dishParts.validationOrigin = root->transform();
        auto* dish = dishObject->AddComponent<AntennaDishFallController>();
        dish->SetParts(dishParts);
        Frame();
        return {antenna, charge, dish};
    }
    void Install(const Site& site) {
        // Exactly one dynamite, which the installation uses up.
        ASSERT_TRUE(inventory->Add(dynamite, 1, 100.0f));
        Story(true);
        site.antenna->TryInstallDynamite();
        ASSERT_EQ(site.antenna->State(), AntennaState::DynamiteInstalled);
    }
    void Shoot(const Site& site, WeaponTypes type) {
        ShotHitData shot(MakeWeapon(std::string(engine::EnumName(type)), type), player, {}, 50);
        site.charge->Hit(shot);
    }
    AntennaObjectsSaveSystem& Record() {
        // Made on first use, so tests can prepare records on a slot that has none yet.
        if (!Slot().AntennaObjects) Slot().AntennaObjects = std::make_shared<AntennaObjectsSaveSystem>();
        return *Slot().AntennaObjects;
    }

    QuestSystem* quests = nullptr;
    Misc* dynamite = nullptr;
    int blasts = 0;
};

TEST_F(AntennaTest, TheZoneInstallsTheChargeOnlyAtItsQuestAndOnlyWithDynamite) {
    Site site = MakeSite();
    Story(false);
    ASSERT_TRUE(inventory->Add(dynamite, 2, 100.0f));
    // Dynamite is in hand here, so only the quest can be what holds the installation back.
    site.antenna->TryInstallDynamite();
    EXPECT_EQ(site.antenna->State(), AntennaState::Intact);
    EXPECT_TRUE(thoughts.empty()) << "outside the quest nothing at all happens";

    Story(true);
    // Now the quest is right and the dynamite is gone, the reverse of the first attempt.
    inventory->Remove(dynamite, 2, false);
    site.antenna->TryInstallDynamite();
    site.antenna->TryInstallDynamite();
    EXPECT_EQ(thoughts, std::vector<std::string>(2, engine::Localized("Thought_AntennaNeedDynamite")))
        << "every entry without dynamite says so";
    EXPECT_EQ(saved, 0);

    ASSERT_TRUE(inventory->Add(dynamite, 2, 100.0f));
    site.antenna->TryInstallDynamite();
    EXPECT_EQ(site.antenna->State(), AntennaState::DynamiteInstalled);
    // One of the two is used.
    EXPECT_EQ(inventory->GetItemCount(dynamite), 1);
    EXPECT_EQ(reports, std::vector<std::string>{"InstallDynamite Dynamite"});
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(site.charge->gameObject()->activeSelf());
    EXPECT_TRUE(site.charge->IsShootable());
    // With the zone off, walking in again can't install a second charge.
    EXPECT_FALSE(site.antenna->InstallTrigger()->enabled());
}

TEST_F(AntennaTest, OnlyAFirearmShotAtTheInstalledChargeSetsItOff) {
    Site site = MakeSite();
    int hits = 0;
    // Counts hits the charge passes on, apart from whether they set it off: the early shot counts
    // nothing, while the arrow counts but leaves the charge in place.
    site.charge->OnHit.Add([&hits](HitData&) { ++hits; });
    Shoot(site, WeaponTypes::Pistol);
    EXPECT_EQ(hits, 0) << "a charge not yet installed takes no hits";
    Install(site);
    ProjectileShotHitData arrow(nullptr, MakeWeapon("Bow", WeaponTypes::Bow), player, {}, 50);
    site.charge->Hit(arrow);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(site.antenna->State(), AntennaState::DynamiteInstalled);
    for (WeaponTypes type : {WeaponTypes::Pistol, WeaponTypes::Rifle, WeaponTypes::Shotgun}) {
        ShotHitData shot(MakeWeapon("Gun", type), player, {}, 50);
        EXPECT_TRUE(AntennaDynamiteCharge::IsFirearmShot(shot));
    }
    // Clears what the installation reported and saved, so the checks below see the blast alone.
    reports.clear();
    saved = 0;
    Shoot(site, WeaponTypes::Rifle);
    EXPECT_EQ(site.antenna->State(), AntennaState::Destroyed);
    EXPECT_EQ(reports, std::vector<std::string>{"DetonateDynamite"});
    EXPECT_EQ(blasts, 1);
    // At least one, because more than one object may ask for a save during a blast.
    EXPECT_GE(saved, 1);
    EXPECT_TRUE(site.antenna->IsSmoking());
    EXPECT_TRUE(site.dish->IsFalling());
    site.antenna->Detonate({});
    EXPECT_EQ(blasts, 1) << "a second blast is ignored";
}

TEST_F(AntennaTest, ABlastStrictlyWithinTheSafeDistanceHurtsTheCloseStander) {
    struct Case {
        float distance, health, energyBefore;
        float healthAfter, energyAfter;
        bool hurt;
    };
    // At 19.9 m the stander is hurt, at exactly 20 m not. Health falls to 15 and energy to 0.1,
    // but values already below those stay, so 10 and 0.05 are unchanged while the clothes are
    // still lost.
    const Case cases[] = {{19.9f, 60, 0.5f, 15, 0.1f, true}, {20.0f, 60, 0.5f, 60, 0.5f, false}, {5.0f, 10, 0.05f, 10, 0.05f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Site site = MakeSite();
        Install(site);
        Cloth* coat = MakeCloth("Coat", ClothTypes::Body);
        ASSERT_TRUE(inventory->Add(coat, 1, 100.0f));
        // The coat has to be worn and not just carried, since the blast destroys what is worn.
        inventory->WearClothItem(InventoryManager::TryToGetContainableItem(inventory->Items(), coat, false, 0.0f), false, true);
        // Level with the charge, which hangs at height 1, so the distance between them is the x
        // value alone.
        player->transform()->SetPosition({c.distance, 1, 0});
        health->GetHealth().SetHealth(c.health);
        // Raised before it is reduced, because the case before may have left less energy than this
        // one starts with.
        energy->Change(1.0f);
        energy->ReduceNeedTo(c.energyBefore);
        int torn = 0;
        const int tear = ClothesHandler::OnDestroyClothes.Add([&torn](const Item*, int) { ++torn; });
        thoughts.clear();
        Shoot(site, WeaponTypes::Pistol);
        EXPECT_FLOAT_EQ(health->CurrentValue(), c.healthAfter);
        EXPECT_NEAR(energy->Value(), c.energyAfter, 1e-5f);
        // The handler refers to this round's `torn`, so it must be removed before the round ends.
        ClothesHandler::OnDestroyClothes.Remove(tear);
        EXPECT_EQ(torn, c.hurt ? 1 : 0) << "the blast destroys what is worn";
        EXPECT_EQ(thoughts.size(), c.hurt ? 1u : 0u);
        // Strips the coat left on by a case without harm, so the next one starts with nothing
        // worn. The handler is already removed, so this is not counted.
        inventory->ClothesHandler()->BreakEquippedClothes();
        engine::DestroyImmediate(site.antenna->gameObject());
        engine::DestroyImmediate(site.dish->gameObject());
    }
}

TEST_F(AntennaTest, ADishSavedFallingOrSettledOutOfBoundsComesBackAtTheFallback) {
    Site site = MakeSite();
    Install(site);
    Shoot(site, WeaponTypes::Pistol);
    ASSERT_TRUE(site.dish->IsFalling());
    auto* handler = GameObject::Create("Antennas")->AddComponent<AntennaObjectsHandler>();
    handler->SetObjects({site.antenna}, {site.dish});
    handler->Save(Record());
    const AntennaObjectStateData& entry = Record().GetObjects(SceneNames::SCENE_05).at(0);
    EXPECT_EQ(entry.State, AntennaState::Destroyed);
    EXPECT_EQ(entry.DishState, AntennaDishState::Falling);
    // A falling dish has no resting place yet, so the record says so and stores no pose.
    EXPECT_FALSE(entry.HasDishTransform);
    handler->Load(Record());
    // A fall is not resumed after a load: the dish is placed at the fallback and counts as
    // settled.
    EXPECT_EQ(site.dish->State(), AntennaDishState::Fixed);
    EXPECT_NEAR((site.dish->transform()->position() - Vector3{3, 0.3f, 0}).magnitude(), 0.0f, 1e-4f);

    EXPECT_TRUE(site.dish->IsValidPose({30, 0, 0}, {}));
    EXPECT_FALSE(site.dish->IsValidPose({85, 0, 0}, {})) << "85 m from the origin";
    EXPECT_FALSE(site.dish->IsValidPose({0, -20.5f, 0}, {}));
    // Comparisons with NaN are false, so a check that only asked whether a limit is passed would
    // let it through.
    EXPECT_FALSE(site.dish->IsValidPose({0, std::numeric_limits<float>::quiet_NaN(), 0}, {}));
}

TEST_F(AntennaTest, ADishThatSettlesTooFarIsFrozenAtTheFallbackAndSaved) {
    Site site = MakeSite();
    Install(site);
    Shoot(site, WeaponTypes::Pistol);
    // Thrown 85 m off and left there: the stable timer ends the fall, the pose fails the check.
    site.dish->transform()->SetPosition({85, 0, 0});
    auto* body = site.dish->GetComponent<engine::Rigidbody>();
    // Installing and blasting have saved already; from here only the settling dish should.
    saved = 0;
    // Gives the dish up to 4 seconds and stops as soon as it no longer falls. With gravity off,
    // speeds at zero and the position set again before each frame, it stays still long enough to
    // count as settled.
    for (int i = 0; i < 240 && site.dish->IsFalling(); ++i) {
        body->SetUseGravity(false);
        body->SetVelocity({});
        body->SetAngularVelocity({});
        site.dish->transform()->SetPosition({85, 0, 0});
        Frame();
    }
    EXPECT_EQ(site.dish->State(), AntennaDishState::Fixed);
    EXPECT_NEAR((site.dish->transform()->position() - Vector3{3, 0.3f, 0}).magnitude(), 0.0f, 1e-4f);
    // Kinematic again, so physics can't move it from the fallback.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(saved, 1);
}

TEST_F(AntennaTest, LoadsRestoreSilentlyAndTwoAntennasOfOneIdentifierShareTheFirstRecord) {
    Site site = MakeSite();
    const Vector3 start = site.dish->transform()->position();
    auto* handler = GameObject::Create("Antennas")->AddComponent<AntennaObjectsHandler>();
    handler->SetObjects({site.antenna}, {site.dish});
    // With no entry for this antenna, the load must leave it intact and the dish where it started.
    Record().GetObjects(SceneNames::SCENE_05).clear();
    Load();
    EXPECT_EQ(site.antenna->State(), AntennaState::Intact);
    EXPECT_EQ(site.dish->State(), AntennaDishState::Initial);
    EXPECT_NEAR((site.dish->transform()->position() - start).magnitude(), 0.0f, 1e-4f);

    AntennaObjectStateData destroyed("Mast", AntennaState::Destroyed);
    destroyed.DishState = AntennaDishState::Fixed;
    destroyed.HasDishTransform = true;
    // Different from the fallback at (3, 0.3, 0), so the check at the end can tell a restored pose
    // from a replaced one.
    destroyed.DishPosition = LightVector3(4, 0.5f, 1);
    // Two entries under one identifier that disagree, so it shows which one is read: the first,
    // destroyed.
    Record().GetObjects(SceneNames::SCENE_05) = {destroyed, AntennaObjectStateData("Mast", AntennaState::Intact)};
    Site twin = MakeSite("Mast");
    // Antennas and dishes are given as two lists in the same order, each dish at its antenna's
    // index.
    handler->SetObjects({site.antenna, twin.antenna}, {site.dish, twin.dish});
    warnings.clear();
    Load();
    EXPECT_EQ(Count("share the save identifier \"Mast\""), 1);
    for (const Site& s : {site, twin}) {
        EXPECT_EQ(s.antenna->State(), AntennaState::Destroyed) << "both read the first record";
        EXPECT_FALSE(s.antenna->IsSmoking()) << "restored without smoke";
        EXPECT_TRUE(s.antenna->transform()->Find("Ruin")->gameObject()->activeSelf());
    }
    EXPECT_EQ(site.dish->State(), AntennaDishState::Fixed);
    EXPECT_NEAR((site.dish->transform()->position() - Vector3{4, 0.5f, 1}).magnitude(), 0.0f, 1e-4f);
    // A load puts the destroyed state in place without announcing a blast, so listeners don't
    // react to it a second time.
    EXPECT_EQ(blasts, 0);
}

}  // namespace
