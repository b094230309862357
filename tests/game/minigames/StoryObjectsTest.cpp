// The story's works over small scenes: the thawing object's minutes by a fire, and the checkpoint
// gate's button, slide, free play and first load.
#include <gtest/gtest.h>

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
#include "game/minigames/GateData.h"
#include "game/minigames/GateKPP.h"
#include "game/minigames/HeatableData.h"
#include "game/minigames/HeatableObject.h"
#include "game/player/PlayerManager.h"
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

class StoryObjectsTest : public kvtest::InventoryManagerTest {
protected:
    StoryObjectsTest() {
        SaveSystem::OnSave.Add([this](bool) { ++saved; });
        HeatableObject::OnUpdateHeatTime.Add([this](int left, int full) { announced.emplace_back(left, full); });
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Warning) warnings.push_back(e.message);
        });
        Settings::Current().Sound = true;
        // Saves are the game's only with a player in the scene.
        GameObject::Create("Player")->AddComponent<PlayerManager>();
    }
    ~StoryObjectsTest() override {
        engine::Log::RemoveSink(sink);
        HeatableObject::OnUpdateHeatTime.Clear();
        GakeKPPButton::OnPressGateButton.Clear();
        PlaymodeWindow::OnSetMode.Clear();
    }
    SaveSlotData& Slot() { return *saves->SaveSlot(); }
    void Load() { SaveSystem::OnLoadSave.Invoke(*saves->Data()); }
    void SetCurrentQuest(int number) {
        if (!Slot().Quests) Slot().Quests = std::make_shared<QuestSystemPlayerData>();
        Slot().Quests->CurrentQuestNumber = number;
    }

    // The ice on its mesh with one blend shape, at quest 7, `hours` to thaw, its record `left`
    // (none: a slot that never met it).
    HeatableObject* Ice(int hours, int left = -2) {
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
        mesh->AddScaleBlendShape("Melt", {0.5f, 0.5f, 0.5f}, {0, 0, 0});
        renderer->SetMesh(mesh);
        auto* sensor = go->AddComponent<engine::BoxCollider>();
        auto* ice = go->AddComponent<HeatableObject>();
        ice->SetTargetQuestNumber(7);
        ice->SetThaw(100.0f, 1, hours);
        ice->SetParts({renderer, sensor});
        Frame();
        Load();
        ice->OnNewQuest(nullptr, 7);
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
        GameObject* zone = GameObject::Create("WarmZone");
        zone->transform()->SetParent(go->transform(), false);
        zone->AddComponent<BonfireWarmZone>()->SetBonfire(fire);
        auto* sphere = zone->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        return sphere;
    }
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
        parts.gateSource->SetClip(engine::AudioClip::Create("Rumble", 44100 * 5, 1, 44100));
        GameObject* buttonObject = child("Button", 2.5f);
        auto* button = buttonObject->AddComponent<GakeKPPButton>();
        button->SetParts(buttonObject->AddComponent<engine::Light>(), buttonObject->AddComponent<engine::SphereCollider>());
        parts.button = button;
        auto* gate = root->AddComponent<GateKPP>();
        gate->SetTargetQuestNumber(7);
        gate->SetMovingTime(4.0f);
        gate->SetParts(parts);
        Frame();
        return {gate, button, parts.gateSource, parts.leftPart, parts.rightPart};
    }
    static bool LeavesOpen(const Gate& g) {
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
        for (const auto& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }

    int saved = 0;
    int sink = 0;
    std::vector<std::pair<int, int>> announced;
    std::vector<std::string> warnings;
};

using Announced = std::vector<std::pair<int, int>>;

// ----- thawing -----------------------------------------------------------------------------------

TEST_F(StoryObjectsTest, ANewSlotThawsFromTheFullTimeAndTheFirstMinuteAnnounces) {
    HeatableObject* ice = Ice(5);
    EXPECT_EQ(ice->LeftTime(), 300);
    EXPECT_TRUE(Slot().Heatable->IsInitialized);
    EXPECT_FLOAT_EQ(ice->CurrentWeight(), 0.0f) << "frozen through";
    engine::Collider* zone = Zone("Fire", 60);
    ice->OnTriggerEnter(*zone);
    ice->OnNewMinute(0);
    EXPECT_EQ(ice->LeftTime(), 299);
    EXPECT_EQ(announced, (Announced{{5, 5}}));
    EXPECT_NEAR(ice->CurrentWeight(), 100.0f / 300.0f, 1e-4f);

    // Saved as the slot's own record.
    SaveSystem::OnPrepareToSave.Invoke();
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
    EXPECT_EQ(announced.size(), 1u);

    // The fire burns out: a dead fire counts as none and the time goes back up.
    FireOf(zone)->SetHealth(0);
    ice->OnNewMinute(2);
    ice->OnNewMinute(3);
    EXPECT_EQ(ice->LeftTime(), 61);
    EXPECT_EQ(announced, (Announced{{1, 5}, {2, 5}}));
    EXPECT_NEAR(ice->CurrentWeight(), 100.0f - 100.0f * 61.0f / 300.0f, 1e-4f);
}

TEST_F(StoryObjectsTest, AwayFromFireAtTheFullTimeNothingChangesAfterTheFirstAnnouncement) {
    HeatableObject* ice = Ice(5);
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
    EXPECT_EQ(announced, (Announced{{1, 5}, {0, 5}}));
    EXPECT_FLOAT_EQ(ice->CurrentWeight(), 100.0f);
    ice->OnTriggerExit(*zone);
    ice->OnNewMinute(1);
    EXPECT_EQ(ice->LeftTime(), 0) << "finished: no fire puts time back";
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(StoryObjectsTest, OnlyTheRememberedZoneLeavingClearsIt) {
    HeatableObject* ice = Ice(5, 200);
    engine::Collider* first = Zone("First", 60);
    engine::Collider* second = Zone("Second", 60);
    ice->OnTriggerEnter(*first);
    ice->OnTriggerEnter(*second);
    ice->OnTriggerExit(*first);
    EXPECT_EQ(ice->CurrentWarmZone(), second->GetComponent<BonfireWarmZone>());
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
    for (const Case& c : {Case{-1, -1, false}, Case{-7, 0, true}, Case{301, 300, true}, Case{120, 120, false}}) {
        SCOPED_TRACE(c.saved);
        warnings.clear();
        HeatableObject* ice = Ice(5, c.saved);
        EXPECT_EQ(ice->LeftTime(), c.loaded);
        EXPECT_EQ(Count("[HeatableObject] Ice: saved time left"), c.logged ? 1 : 0);
        engine::DestroyImmediate(ice->gameObject());
    }

    warnings.clear();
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
    SetCurrentQuest(7);
    Gate g = MakeGate(Record(true, false));
    Load();
    g.gate->OnNewQuest(nullptr, 7);
    Frames(15);
    EXPECT_TRUE(g.button->IsLit());
    EXPECT_FALSE(g.gate->IsOpen());
    EXPECT_FALSE(LeavesOpen(g));

    g.button->Interact();
    EXPECT_TRUE(g.gate->IsOpen());
    EXPECT_TRUE(Slot().Gate->IsOpen);
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(g.button->IsLit());
    EXPECT_TRUE(g.source->isPlaying());
    Frames(120);
    EXPECT_NEAR(g.right->localPosition().x, 1.75f, 0.05f) << "half way after half the time";
    Frames(125);
    EXPECT_TRUE(LeavesOpen(g));
    EXPECT_FALSE(g.source->enabled()) << "the rumble is switched off after the slide";

    g.gate->OnPressGateButton();
    EXPECT_EQ(saved, 1) << "a second press does nothing";
}

TEST_F(StoryObjectsTest, OutsideItsQuestTheButtonIsDarkAndTheRecordDecides) {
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
        ASSERT_TRUE(Slot().Gate);
        EXPECT_TRUE(Slot().Gate->IsInitialized);
        EXPECT_EQ(Slot().Gate->IsOpen, c.open);
        EXPECT_EQ(LeavesOpen(g), c.open) << "at their open places at once";
        EXPECT_EQ(g.button->IsLit(), c.current == 7);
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
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Story);
    EXPECT_FALSE(g.gate->IsOpen());
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Free);
    EXPECT_TRUE(g.gate->IsOpen());
    EXPECT_TRUE(LeavesOpen(g)) << "no slide";
    EXPECT_FALSE(g.source->isPlaying());
    EXPECT_EQ(saved, 0);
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
    Frames(250);
    EXPECT_TRUE(LeavesOpen(g));
    EXPECT_TRUE(g.source->enabled());
}

}  // namespace
