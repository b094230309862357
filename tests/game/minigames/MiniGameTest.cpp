// The mini games over a small scene: when a game may be entered, what entering and leaving switch,
// the story's calls, the padlock's levels and the battery box's drags.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/Consumable.h"
#include "game/minigames/BatteryMiniGame.h"
#include "game/minigames/LockpickingMiniGame.h"
#include "game/minigames/QuestSaveableObject.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/IPausable.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

// Counts the pauses the game controller hands out.
class FakePausable : public engine::Behaviour, public IPausable {
public:
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

// A mini game that plays by the base's rules only, so entry and closing are seen bare.
class PlainMiniGame : public MiniGame {
public:
    // Runs the closing steps that a real game takes from its own exit path. The public wrapper
    // lets a test end a session without the rules of a padlock or battery box.
    void Leave() {
        SetInteractionColliderEnabled(true);
        ClearMiniGameProgress();
        CloseMiniGameSession();
    }
};

// Counts Initialize calls, so a test can tell one activation from a repeated notification about
// the same quest.
class SaveableProbe : public QuestSaveableObject {
public:
    void Initialize() override { ++initialized; }
    int initialized = 0;
};

// Builds the overlay prefab for either game. Both branches are cast to MiniGameUI because the two
// sides of the conditional need one common type. Only the battery overlay gets an exit button,
// which it slides away and back during a drag.
engine::GameObject* BuildOverlay(engine::PrefabContext& ctx, bool lock) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    MiniGameUI* ui = lock ? static_cast<MiniGameUI*>(go->AddComponent<LockpickingMiniGameUI>())
                          : static_cast<MiniGameUI*>(go->AddComponent<BatteryMiniGameUI>());
    if (!lock) {
        auto* button = engine::GameObject::Create("Exit", ctx.world());
        button->transform()->SetParent(go->transform(), false);
        button->transform()->SetLocalPosition({500, 40, 0});
        static_cast<BatteryMiniGameUI*>(ui)->SetExitButton(button->transform());
    }
    return go;
}

class MiniGameTest : public kvtest::InventoryManagerTest {
protected:
    MiniGameTest() {
        // Both names are registered together, so checking the first one covers both. gtest builds
        // a new fixture for each test while the registry is reached statically, so this
        // constructor can run again with the names already present.
        if (!engine::PrefabRegistry::Has("TestLockOverlay")) {
            engine::PrefabRegistry::Register("TestLockOverlay", [](engine::PrefabContext& c) { return BuildOverlay(c, true); });
            engine::PrefabRegistry::Register("TestBatteryOverlay",
                                             [](engine::PrefabContext& c) { return BuildOverlay(c, false); });
        }
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        time = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        engine::GameObject::Create("Player")->AddComponent<PlayerManager>()->SetParts(parts);
        pausable = engine::GameObject::Create("Pausable")->AddComponent<FakePausable>();
        battery = Def<Consumable>("Battery", ItemFilterType::Other, true);
        knife = Def<Consumable>("Knife");
        // Keeps warnings from the mini games only. Calling rfind with position 0 can match only at
        // the start of the text, which makes it a prefix test. The open-ended "[Lockpicking" tag
        // also takes in "[LockpickingMiniGame]". Warnings from the inventory or other systems
        // therefore do not disturb the exact counts that tests expect.
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            const bool ours = e.message.rfind("[MiniGame]", 0) == 0 || e.message.rfind("[Lockpicking", 0) == 0 ||
                              e.message.rfind("[BatteryMiniGame]", 0) == 0;
            if (e.level == engine::LogLevel::Warning && ours) warnings.push_back(e.message);
        });
        MiniGame::OnStartMiniGame.Add([this](MiniGameTypes) { events.push_back("start"); });
        // The suffix records whether the overlay still existed at the moment of the call. A test
        // can then check the order of closing and reporting by comparing strings, for example
        // "finish closed".
        MiniGame::OnFinishMiniGame.Add([this](MiniGameTypes) {
            events.push_back(std::string("finish") + (overlayGone() ? " closed" : " open"));
        });
        LockpickingMiniGame::OnCompleteMiniGame.Add([this](QuestActionTypes t) {
            events.push_back("complete " + std::string(engine::EnumName(t)) + (overlayGone() ? " closed" : " open"));
        });
        BatteryMiniGame::OnCompleteMiniGame.Add(
            [this](QuestActionTypes t) { events.push_back("complete " + std::string(engine::EnumName(t))); });
        // Starts from a hidden cursor, so a visible one after entry can only come from what the
        // test did.
        engine::Cursor::visible = false;
    }
    ~MiniGameTest() override {
        // The sink and the listeners capture this fixture, while the log and the events are static
        // and outlive it. Left in place, they would run in a later test on a destroyed object.
        engine::Log::RemoveSink(sink);
        MiniGame::OnStartMiniGame.Clear();
        MiniGame::OnFinishMiniGame.Clear();
        LockpickingMiniGame::OnCompleteMiniGame.Clear();
        BatteryMiniGame::OnCompleteMiniGame.Clear();
        QuestSystem::OnNewQuest.Clear();
        QuestSystem::OnLoadQuestSystem.Clear();
        QuestSystem::OnCompleteAllQuests.Clear();
        // Drops pointer state, so a press left unreleased by one test, such as the edge drag, does
        // not reach the next.
        engine::Input::Reset();
    }

    // The parts every game shares: a close-up camera, the light's animator and the focus collider.
    template <class T>
    T* MakeGame(const std::string& overlay) {
        auto* go = engine::GameObject::Create("Game");
        auto* camObject = engine::GameObject::Create("CloseUp");
        camObject->transform()->SetParent(go->transform(), false);
        MiniGame::Parts parts;
        parts.camera = camObject->AddComponent<engine::VirtualCamera>();
        parts.closeUpLightAnimator = go->AddComponent<engine::Animator>();
        parts.interactionCollider = go->AddComponent<engine::BoxCollider>();
        // Starts switched off, so a test can see that EnableMiniGame is what turns it on.
        parts.interactionCollider->SetEnabled(false);
        parts.miniGameUITemplate = overlay;
        T* game = go->AddComponent<T>();
        game->SetParts(parts);
        // The event listeners look at the overlay of the game made last. With several games in one
        // test, the "open" and "closed" suffixes speak of the newest one only.
        current = game;
        return game;
    }
    // Reads true both before an overlay is created and after it is destroyed, and false while no
    // game has been made.
    bool overlayGone() const { return current && !current->UIObject(); }
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but carries
    // on.
    void Hold(const Item* item, int count) { ASSERT_TRUE(inventory->Add(item, count, 1.0f)); }

    TimeSystem* time = nullptr;
    FakePausable* pausable = nullptr;
    Consumable* battery = nullptr;
    Consumable* knife = nullptr;
    MiniGame* current = nullptr;
    int sink = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> events;
};

// --- base ------------------------------------------------------------------------------------

TEST_F(MiniGameTest, EntryFollowsSolvedItemsAndHours) {
    struct Case {
        const char* what;
        bool solved;
        int held;            // batteries in the inventory
        bool itemCheck;      // the need is 2 batteries
        bool emptyItems;     // the check is on with nothing listed
        bool timeCheck;
        int start, end, hour;
        bool enters;
    };
    // Both ends of the hour window count as open: with 8 to 18, the hours 8 and 18 enter while 7
    // and 19 do not. A window does not wrap around midnight, so with 22 to 4 neither 23 nor 2
    // enters. An enabled item check with an empty list asks for nothing.
    const Case cases[] = {
        {"solved", true, 2, true, false, false, 0, 0, 12, false},
        {"items short", false, 1, true, false, false, 0, 0, 12, false},
        {"items held", false, 2, true, false, false, 0, 0, 12, true},
        {"empty item list", false, 0, true, true, false, 0, 0, 12, true},
        {"opening hour", false, 0, false, false, true, 8, 18, 8, true},
        {"closing hour", false, 0, false, false, true, 8, 18, 18, true},
        {"before the window", false, 0, false, false, true, 8, 18, 7, false},
        {"after the window", false, 0, false, false, true, 8, 18, 19, false},
        {"window past midnight", false, 0, false, false, true, 22, 4, 23, false},
        {"window past midnight, early", false, 0, false, false, true, 22, 4, 2, false},
        {"checks off", false, 0, false, false, false, 8, 18, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one inventory, so the batteries of the previous case must go first. The
        // "solved" case holds 2; without this, "items short" would have 3 instead of 1 and would
        // enter.
        if (int n = inventory->GetItemCount(battery)) inventory->Remove(battery, n, false);
        if (c.held) Hold(battery, c.held);
        // The clock is set in minutes of the day, so hour 18 becomes 1080.
        time->SetTime(c.hour * 60);
        auto* game = MakeGame<PlainMiniGame>("");
        MiniGameItemNeeds needs;
        if (!c.emptyItems) {
            needs.Items = {battery};
            needs.Counts = {2};
        }
        game->SetItemsToCheck(c.itemCheck, needs);
        game->SetTimeNeed(c.timeCheck, {c.start, c.end});
        game->EnableMiniGame();
        if (c.solved) game->LoadOpenState();
        // Forgets the start and finish events of earlier cases, so the checks below see only this
        // attempt.
        events.clear();
        // The pausable lives through the whole table and its counter keeps growing, so only the
        // difference across the attempt says anything. The collider is likewise compared with its
        // state just before, since a refusal must leave it as the setup put it.
        const int pausesBefore = pausable->pauses;
        const bool colliderBefore = game->InteractionCollider()->enabled();
        EXPECT_EQ(game->TryToEnterMiniGame(), c.enters);
        if (!c.enters) {
            EXPECT_TRUE(events.empty());
            EXPECT_FALSE(game->Camera()->enabled());
            EXPECT_EQ(game->InteractionCollider()->enabled(), colliderBefore);
            EXPECT_FALSE(engine::Cursor::visible);
            EXPECT_EQ(pausable->pauses, pausesBefore);
        } else {
            EXPECT_EQ(events, std::vector<std::string>{"start"});
            EXPECT_TRUE(game->Camera()->enabled());
            EXPECT_FALSE(game->InteractionCollider()->enabled());
            EXPECT_EQ(game->CurrentState(), MiniGame::State::Open);
            // Ends the session, so the next case does not begin with this game still open.
            game->Leave();
        }
        // Nothing is taken at entry.
        EXPECT_EQ(inventory->GetItemCount(battery), c.held);
    }
}

TEST_F(MiniGameTest, BadNeedsAreLoggedAndReadSafely) {
    auto* game = MakeGame<PlainMiniGame>("");
    Hold(battery, 1);
    MiniGameItemNeeds needs;
    needs.Items = {battery, knife};
    // One count for two items. The list is padded with 1 for the missing entry, giving {1, 1}, and
    // the mismatch is logged once with the game object's name.
    needs.Counts = {1};
    game->SetItemsToCheck(true, needs);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Game'"), std::string::npos);
    EXPECT_EQ(game->ItemsToCheck().Counts, (std::vector<int>{1, 1}));
    EXPECT_FALSE(game->TryToEnterMiniGame());  // the knife's count reads 1
    // Both hours are out of range, yet the pair adds a single warning, taking the total from 1 to
    // 2.
    game->SetTimeNeed(true, {-1, 25});
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(MiniGameTest, EntryPausesOnceAndLeavingResumesAndReopensTheGame) {
    auto* game = MakeGame<PlainMiniGame>("TestLockOverlay");
    game->EnableMiniGame();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    EXPECT_EQ(pausable->pauses, 1);
    EXPECT_TRUE(engine::Cursor::visible);
    EXPECT_TRUE(game->UIObject());
    EXPECT_TRUE(game->GetComponent<engine::Animator>()->GetBool("Appear"));
    game->Leave();
    EXPECT_EQ(pausable->resumes, 1);
    EXPECT_FALSE(engine::Cursor::visible);
    EXPECT_FALSE(game->UIObject());
    EXPECT_FALSE(game->GetComponent<engine::Animator>()->GetBool("Appear"));
    // "finish closed" shows that the overlay is already gone when OnFinishMiniGame fires, so its
    // listeners must not count on finding it.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finish closed"}));
    EXPECT_EQ(game->CurrentState(), MiniGame::State::Ready);
    // A closed but unsolved game is Ready, so it can be entered again without another
    // EnableMiniGame.
    EXPECT_TRUE(game->TryToEnterMiniGame());
}

TEST_F(MiniGameTest, LoadOpenStateSolvesAGameNeverOpened) {
    auto* game = MakeGame<PlainMiniGame>("");
    EXPECT_EQ(game->CurrentState(), MiniGame::State::Waiting);
    // Goes from Waiting straight to Solved, as a loaded save does, with no start or finish event
    // and without switching on the camera.
    game->LoadOpenState();
    EXPECT_EQ(game->CurrentState(), MiniGame::State::Solved);
    EXPECT_FALSE(game->Camera()->enabled());
    EXPECT_FALSE(game->InteractionCollider()->enabled());
    // Enabling a solved game does turn its collider back on, but the state stays Solved, so entry
    // is still refused.
    game->EnableMiniGame();
    EXPECT_TRUE(game->InteractionCollider()->enabled());
    EXPECT_FALSE(game->TryToEnterMiniGame());
    EXPECT_TRUE(events.empty());
}

TEST_F(MiniGameTest, QuestSaveableObjectWakesAtItsQuestOnly) {
    for (bool withCollider : {true, false}) {
        SCOPED_TRACE(withCollider ? "with collider" : "without collider");
        auto* go = engine::GameObject::Create("Saveable");
        auto* collider = go->AddComponent<engine::BoxCollider>();
        auto* probe = go->AddComponent<SaveableProbe>();
        probe->SetTargetQuestNumber(5);
        if (withCollider) probe->SetCollider(collider);
        // The match is exact: the object is awake at 5 and asleep again at 6. In the pass without
        // SetCollider, the object's own collider is left alone and stays enabled throughout.
        for (int number : {4, 5, 6}) {
            QuestSystem::OnNewQuest.Invoke(nullptr, number);
            EXPECT_EQ(probe->IsActive(), number == 5) << number;
            EXPECT_EQ(collider->enabled(), withCollider ? number == 5 : true) << number;
        }
        // The first pass's probe is not destroyed and would go on listening during the second. The
        // events are static, so they are emptied by hand.
        QuestSystem::OnNewQuest.Clear();
        QuestSystem::OnLoadQuestSystem.Clear();
        QuestSystem::OnCompleteAllQuests.Clear();
        SaveSystem::OnPrepareToSave.Clear();
        SaveSystem::OnLoadSave.Clear();
    }
}

TEST_F(MiniGameTest, QuestSaveableObjectSubscribesOnceAndGivesOneStateInAnyLoadOrder) {
    auto* go = engine::GameObject::Create("Saveable");
    auto* collider = go->AddComponent<engine::BoxCollider>();
    auto* probe = go->AddComponent<SaveableProbe>();
    probe->SetTargetQuestNumber(5);
    probe->SetCollider(collider);
    // While disabled, the probe does not hear the events, so its own quest number leaves it
    // inactive.
    probe->SetEnabled(false);
    QuestSystem::OnNewQuest.Invoke(nullptr, 5);
    EXPECT_FALSE(probe->IsActive());
    auto counts = [] {
        return std::vector<std::size_t>{QuestSystem::OnNewQuest.ListenerCount(),
                                        QuestSystem::OnLoadQuestSystem.ListenerCount(),
                                        QuestSystem::OnCompleteAllQuests.ListenerCount(),
                                        SaveSystem::OnPrepareToSave.ListenerCount(),
                                        SaveSystem::OnLoadSave.ListenerCount()};
    };
    // The baseline is taken with the probe disabled, so it holds other listeners only. After on,
    // off and on again each event must have exactly one more; a missed unsubscription or a double
    // subscription would give two.
    std::vector<std::size_t> expected = counts();
    for (auto& n : expected) ++n;
    probe->SetEnabled(true);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    EXPECT_EQ(counts(), expected);

    SaveData data;
    auto state = [&] { return std::make_pair(probe->IsActive(), collider->enabled()); };
    // Restored quest, then its start, after the object's load...
    SaveSystem::OnLoadSave.Invoke(data);
    QuestSystem::OnLoadQuestSystem.Invoke(nullptr, 5);
    QuestSystem::OnNewQuest.Invoke(nullptr, 5);
    const auto twice = state();
    // ...and once, before it.
    QuestSystem::OnNewQuest.Invoke(nullptr, 4);
    QuestSystem::OnNewQuest.Invoke(nullptr, 5);
    SaveSystem::OnLoadSave.Invoke(data);
    EXPECT_EQ(state(), twice);
    EXPECT_EQ(state(), std::make_pair(true, true));
    // Matches one Initialize for each of the two activations. The repeated quest 5 in the first
    // order and the load at the end of the second add none.
    EXPECT_EQ(probe->initialized, 2);
}

// --- padlock ---------------------------------------------------------------------------------

class LockTest : public MiniGameTest {
protected:
    // Three levels with their zones at the given world Z angles.
    LockpickingMiniGame* MakeLock(std::vector<float> zones, int points = -1, int pins = -1) {
        // A negative points or pins means as many as there are zones. MakeLock({300, 240, 190})
        // therefore gives three of each, while passing 4 and 5 gives 4 points, 3 zones and 5 pins
        // to test uneven arrays.
        auto* game = MakeGame<LockpickingMiniGame>("TestLockOverlay");
        LockpickingMiniGame::LockParts parts;
        parts.knife = engine::GameObject::Create("Knife");
        parts.knife->transform()->SetParent(game->transform(), false);
        parts.lockedDoor = engine::GameObject::Create("Door")->transform();
        const int levels = static_cast<int>(zones.size());
        for (int i = 0; i < (points < 0 ? levels : points); ++i) {
            auto* p = engine::GameObject::Create("Point" + std::to_string(i))->transform();
            p->SetPosition({0.05f * i, 0, 0});
            parts.knifePoints.push_back(p);
        }
        for (int i = 0; i < levels; ++i) {
            auto* z = engine::GameObject::Create("Zone" + std::to_string(i));
            // The zones have no parent, so their local angles are also their world angles.
            z->transform()->SetLocalEulerAngles({0, 0, zones[static_cast<std::size_t>(i)]});
            // Zones begin hidden, and the game itself shows the one that belongs to the current
            // level.
            z->SetActive(false);
            parts.holeZones.push_back(z->transform());
        }
        for (int i = 0; i < (pins < 0 ? levels : pins); ++i) {
            auto* h = engine::GameObject::Create("Pin" + std::to_string(i))->transform();
            h->SetLocalPosition({0.05f * i, 0, 0});
            parts.holes.push_back(h);
        }
        game->SetLockParts(parts);
        game->SetType(MiniGameTypes::Lockpick);
        game->EnableMiniGame();
        Frame();  // the start hook stores the pins and the door
        return game;
    }
    // Holds the pick with its pin set at `pinAngle` (and the knife turned as far) and lets go.
    void ReleaseAt(LockpickingMiniGame* game, float pinAngle) {
        // The angles are written after the start and no frame runs before the stop, so turning
        // over time adds nothing and the judge reads exactly pinAngle. The pin is looked up before
        // the release, since OnStopRotate may change the current level.
        game->OnStartRotate();
        game->Holes()[static_cast<std::size_t>(game->CurrentLevel())]->SetLocalEulerAngles({0, 0, pinAngle});
        game->Knife()->transform()->SetLocalEulerAngles({0, 0, pinAngle});
        game->OnStopRotate();
    }
};

TEST_F(LockTest, JudgeTakesTheShortestTurnBetweenPinAndZone) {
    struct Case {
        const char* what;
        float zone, pin;
        bool continueOnLess;
        int level;  // after the release, from level 0
    };
    // The margin is 20 degrees either way, ends included: against a zone at 300, both 320 and 280
    // pass and 320.5 fails. For a zone at 10 and a pin at 355 the plain difference is 345, but the
    // shortest turn is 15, so it passes. An expected level of 0 means the release did not advance
    // the lock.
    const Case cases[] = {
        {"20 degrees off", 300.0f, 320.0f, false, 1},
        {"20.5 degrees off", 300.0f, 320.5f, false, 0},
        {"20 degrees past", 300.0f, 280.0f, false, 1},
        {"a notch across zero", 10.0f, 355.0f, false, 1},
        {"released short with forgiveness", 300.0f, 340.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three levels, so that a pass moves on to level 1 instead of finishing the lock and
        // closing the game.
        auto* game = MakeLock({c.zone, 200.0f, 100.0f});
        game->SetContinueOnLess(c.continueOnLess);
        ASSERT_TRUE(game->TryToEnterMiniGame());
        ReleaseAt(game, c.pin);
        EXPECT_EQ(game->CurrentLevel(), c.level);
        EXPECT_FALSE(game->IsRotateActive());
        game->UI()->OnExitMiniGameButtonPress();
    }
    EXPECT_TRUE(LockpickingMiniGame::IsInsideZone(10.0f, 355.0f));
    // From 349 to 10 is 21 degrees across zero, just outside the margin.
    EXPECT_FALSE(LockpickingMiniGame::IsInsideZone(10.0f, 349.0f));
}

TEST_F(LockTest, LevelsAreTheShortestArrayAndNoneRefusesEntry) {
    auto* game = MakeLock({300, 240, 190}, 4, 5);
    // The shortest of 4, 3 and 5 sets the number of levels, so an index below Levels() is valid in
    // all three arrays.
    EXPECT_EQ(game->Levels(), 3);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("4 knife points, 3 zones and 5 pins"), std::string::npos);

    warnings.clear();
    auto* none = MakeLock({300, 240, 190}, 3, 0);
    EXPECT_EQ(none->Levels(), 0);
    // Drops what building the uneven lock logged, so the one warning counted below comes from the
    // refused entry.
    warnings.clear();
    EXPECT_FALSE(none->TryToEnterMiniGame());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "[LockpickingMiniGame] Некорректный индекс уровня 0 для 'Game'. Доступно уровней: 0.");
    EXPECT_FALSE(none->Camera()->enabled());
}

TEST_F(LockTest, WrongReleaseGoesBackOneLevelNeverBelowZero) {
    auto* game = MakeLock({300, 240, 190});
    ASSERT_TRUE(game->TryToEnterMiniGame());
    // 100 is far from the zone at 300, so this is a miss at level 0, and there is no lower level
    // to fall to.
    ReleaseAt(game, 100.0f);
    EXPECT_EQ(game->CurrentLevel(), 0);
    ReleaseAt(game, 300.0f);
    ReleaseAt(game, 240.0f);
    ASSERT_EQ(game->CurrentLevel(), 2);
    // Gives the pin time to finish moving. A solved pin ends 1 unit further along z than its
    // stored home position.
    Frames(30);
    EXPECT_NEAR(game->Holes()[1]->localPosition().z, game->HolesPositions()[1].z + 1.0f, 1e-4);
    // 90 degrees off the zone at 190. Falling back from level 2 to 1 also returns pin 1 to its
    // stored position, because that level has to be played again.
    ReleaseAt(game, 100.0f);
    EXPECT_EQ(game->CurrentLevel(), 1);
    Frames(30);
    EXPECT_NEAR(game->Holes()[1]->localPosition().z, game->HolesPositions()[1].z, 1e-4);
    // Only the zone of the level being played shows.
    EXPECT_FALSE(game->HoleZones()[2]->gameObject()->activeSelf());
    EXPECT_TRUE(game->HoleZones()[1]->gameObject()->activeSelf());
}

TEST_F(LockTest, HoldingTurnsThePinAtSixtyDegreesASecond) {
    auto* game = MakeLock({300, 240, 190});
    ASSERT_TRUE(game->TryToEnterMiniGame());
    // Goes through the pointer input instead of ReleaseAt. With frames of a sixtieth of a second,
    // 60 of them turn the pin from 0 back to 300, the middle of the first zone. The 20 degree
    // margin accepts a turn of roughly 40 to 80 degrees.
    engine::Input::PointerDown(0, {640, 360});
    Frames(60);
    engine::Input::PointerUp(0, {640, 360});
    Frame();
    EXPECT_EQ(game->CurrentLevel(), 1);
}

TEST_F(LockTest, LastLevelOpensTheDoorAndReportsAfterTheOverlayClosed) {
    auto* game = MakeLock({300, 240, 190});
    ASSERT_TRUE(game->TryToEnterMiniGame());
    ReleaseAt(game, 300.0f);
    ReleaseAt(game, 240.0f);
    // Lets the movements from the earlier levels end before the last pin's position is taken as
    // the reference.
    Frames(30);
    const engine::Vector3 lastPin = game->Holes()[2]->localPosition();
    events.clear();
    ReleaseAt(game, 190.0f);
    // The finish event comes first and the completion second, both with the overlay already
    // destroyed, so a story listener can open its own interface at once.
    EXPECT_EQ(events, (std::vector<std::string>{"finish closed", "complete Lockpicking closed"}));
    EXPECT_EQ(game->CurrentState(), MiniGame::State::Solved);
    Frames(30);
    EXPECT_NEAR(game->Holes()[2]->localPosition().z, lastPin.z, 1e-4);  // not pushed
    Frames(100);
    const engine::Quaternion open = engine::Quaternion::Euler({-90, 90, 90});
    // A quaternion and its negative describe the same rotation, hence the absolute value. A dot
    // product above 0.9999 allows an error of about 1.6 degrees.
    EXPECT_GT(std::fabs(engine::Quaternion::Dot(game->LockedDoor()->localRotation(), open)), 0.9999f);
    EXPECT_FALSE(game->TryToEnterMiniGame());
}

// --- battery box -----------------------------------------------------------------------------

class BatteryTest : public MiniGameTest {
protected:
    BatteryTest() {
        // A fixed size makes the pixel checks predictable; a quarter of the width is 320.
        engine::Screen::SetSize(1280, 720);
        game = MakeGame<BatteryMiniGame>("TestBatteryOverlay");
        game->SetType(MiniGameTypes::Battery);
        auto* cam = engine::GameObject::Create("InputCamera");
        camera = cam->AddComponent<engine::Camera>();
        BatteryMiniGame::BoxParts parts;
        parts.cameraToInput = camera;
        parts.batteriesPanel = engine::GameObject::Create("Panel")->transform();
        parts.batteriesPanel->SetPosition({0, 0, 1});
        for (int i = 0; i < 3; ++i) {
            auto* b = engine::GameObject::Create("Battery" + std::to_string(i));
            b->transform()->SetParent(parts.batteriesPanel, false);
            // With the panel at z 1, the batteries lie at x -0.2, 0 and 0.2 in the same depth
            // plane as the slots, each 0.25 below its own.
            b->transform()->SetLocalPosition({-0.2f + 0.2f * i, -0.1f, 0});
            auto* collider = b->AddComponent<engine::BoxCollider>();
            collider->SetSize({0.08f, 0.08f, 0.08f});
            b->SetLayer(12);
            Battery* battery = b->AddComponent<Battery>();
            // The index ties a battery to the slot at the same place in targetPoints, and a drop
            // is judged against that slot only.
            battery->SetParts(game, collider, nullptr, i);
            parts.batteries.push_back(battery);
            auto* slot = engine::GameObject::Create("Slot" + std::to_string(i))->transform();
            slot->SetPosition({-0.2f + 0.2f * i, 0.15f, 1});
            parts.targetPoints.push_back(slot);
        }
        // Compared with a squared distance, so 0.0025 means a radius of 0.05. Slots stand 0.2
        // apart, so a drop on a neighbouring slot is well outside it.
        parts.distanceToApply = 0.0025f;
        parts.offLight = engine::GameObject::Create("Off");
        parts.onLight = engine::GameObject::Create("On");
        parts.onLight->SetActive(false);
        game->SetBoxParts(parts);
        game->EnableMiniGame();
        Frame();
    }
    Battery* B(int i) const { return game->Batteries().Batteries[static_cast<std::size_t>(i)].Get(); }
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Press(engine::Vector2 p) {
        // Each pointer helper runs a frame after its event, so press, move and release are handled
        // one at a time and in order.
        engine::Input::PointerDown(0, p);
        Frame();
    }
    void Move(engine::Vector2 p) {
        engine::Input::PointerMove(0, p);
        Frame();
    }
    void Release(engine::Vector2 p) {
        engine::Input::PointerUp(0, p);
        Frame();
    }
    void Enter() {
        ASSERT_TRUE(game->TryToEnterMiniGame());
        // At 60 frames a second this is about 2.2 seconds, a little more than the two during which
        // batteries cannot be picked up.
        Frames(130);  // past the lock-out
    }
    // Drags battery i from where it lies to `to` (world).
    void DragTo(int i, engine::Vector3 to) {
        // The press is aimed at the battery's present position projected to the screen, so it must
        // not still be sliding when the drag begins.
        Press(Screen(B(i)->transform()->position()));
        Move(Screen(to));
        Release(Screen(to));
    }
    BatteryMiniGame* game = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(BatteryTest, NoPickUpInTheFirstTwoSecondsNorASecondWhileOneIsCarried) {
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Frames(20);
    Press(Screen(B(0)->transform()->position()));
    EXPECT_FALSE(game->IsDragged());
    // Lifts the pointer from the ignored press, so it is not still held down when the lock-out
    // ends.
    Release({0, 0});
    Frames(120);
    // Calls the game directly because a single pointer cannot press two batteries. The first call
    // takes battery 0 in hand, which makes the second return false.
    EXPECT_TRUE(game->OnBatteryPressed(0));
    EXPECT_FALSE(game->OnBatteryPressed(1));
}

TEST_F(BatteryTest, OnlyACloseDropOnItsOwnSlotSeatsABattery) {
    Enter();
    auto* slot1 = game->Batteries().TargetPoints[1].Get();
    // On another battery's slot: back to the panel.
    DragTo(0, slot1->position());
    Frames(30);
    EXPECT_EQ(B(0)->transform()->parent(), game->Batteries().Batteries[0]->transform()->parent());
    EXPECT_NE(B(0)->transform()->parent(), slot1);
    // TargetCount is the number of batteries still to be seated, so a drop on the wrong slot
    // leaves it at 3.
    EXPECT_EQ(game->TargetCount(), 3);
    // Exactly at the threshold: not seated, the test is strictly greater.
    EXPECT_FALSE(BatteryMiniGame::IsCloseEnough(0.25f, {0, 0, 0}, {0.5f, 0, 0}));
    EXPECT_TRUE(BatteryMiniGame::IsCloseEnough(0.2501f, {0, 0, 0}, {0.5f, 0, 0}));
    // A drop near its own slot seats it.
    DragTo(0, game->Batteries().TargetPoints[0]->position() + engine::Vector3{0.02f, 0, 0});
    Frames(30);
    EXPECT_EQ(B(0)->transform()->parent(), game->Batteries().TargetPoints[0].Get());
    EXPECT_EQ(game->TargetCount(), 2);
}

TEST_F(BatteryTest, TheFingerAtTheLeftEdgeHoldsTheBatteryAtAQuarter) {
    Enter();
    Press(Screen(B(0)->transform()->position()));
    ASSERT_TRUE(game->IsDragged());
    Move({0, 360});
    // The finger is at x 0, but the carried battery stops at x 320, so it cannot be dragged out of
    // sight with the finger.
    EXPECT_NEAR(camera->WorldToScreenPoint(B(0)->transform()->position()).x, 1280 * 0.25f, 0.5f);
}

TEST_F(BatteryTest, ExitButtonComesBackAfterADropThatLeavesBatteries) {
    Enter();
    auto* ui = static_cast<BatteryMiniGameUI*>(game->UI());
    const engine::Vector3 home = ui->DefaultExitButtonPos();
    Press(Screen(B(0)->transform()->position()));
    Frames(30);
    // Picking up a battery moves the exit button 1000 units to the right of its stored home
    // position, out of the way of the drag.
    EXPECT_NEAR(ui->ExitButton()->localPosition().x, home.x + 1000.0f, 1.0f);
    DragTo(0, game->Batteries().TargetPoints[0]->position());
    // Seated at 0.3 s; the button is asked back 0.3 s later and slides in 0.3 s.
    Frames(60);
    EXPECT_EQ(game->TargetCount(), 2);
    EXPECT_NEAR(ui->ExitButton()->localPosition().x, home.x, 1.0f);
}

TEST_F(BatteryTest, TheLastBatteryPowersTheMachineAndReportsOnce) {
    Enter();
    // Forgets the start event, so the final comparison covers only what seating the batteries
    // sends.
    events.clear();
    for (int i = 0; i < 3; ++i) {
        DragTo(i, game->Batteries().TargetPoints[static_cast<std::size_t>(i)]->position());
        // Leaves time for the battery to slide into place before the next one is picked up.
        Frames(40);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"finish closed", "complete InsertItems"}));
    EXPECT_TRUE(game->OnLight()->activeSelf());
    EXPECT_FALSE(game->OffLight()->activeSelf());
    EXPECT_EQ(game->CurrentState(), MiniGame::State::Solved);
    Frames(30);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(B(i)->transform()->parent(), game->Batteries().TargetPoints[static_cast<std::size_t>(i)].Get());
}

TEST_F(BatteryTest, BatteriesWithoutASlotAreLeftOutOfTheCount) {
    BatteryMiniGame::BoxParts parts;
    parts.batteries = {B(0), B(1), B(2)};
    // Two slots for three batteries: the unpaired third is logged once and not counted. Otherwise
    // the count could not reach zero and the box could not be solved. Calling SetBoxParts again
    // also replaces the count of 3 set by the fixture.
    parts.targetPoints = {game->Batteries().TargetPoints[0].Get(), game->Batteries().TargetPoints[1].Get()};
    parts.cameraToInput = camera;
    warnings.clear();
    game->SetBoxParts(parts);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(game->TargetCount(), 2);
}

}  // namespace
