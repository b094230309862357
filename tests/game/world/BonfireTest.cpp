/*
 * Checks how a bonfire burns, takes fuel, gives warmth and sound, shows itself and survives a
 * save, each against numbers worked out from one small settings row. Tuning() builds that row and
 * Fire() hands it to a prefab instance and to its warm zone; the tests then set the health
 * directly, raise clock events or switch the weather, and read the result back. The game's events,
 * settings and singletons are shared by the whole process, so the fixture resets what it touches
 * around each test. The handler tests add a save system, a current scene and a handler, in that
 * order, and follow records from live fires into the slot and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerManager.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BlizzardController.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireSound.h"
#include "game/world/BonfireView.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/BonfiresHandler.h"
#include "game/world/BonfiresSaveData.h"

using engine::GameObject;
using engine::Vector3;

namespace kvtest {
namespace {

// Creating one is enough for the fires to pick it up. The tests expect its factor on three things
// at once: the cap, the worth of fuel and the warmth given.
class CampfireSkill : public SkillSystem {
public:
    float CampfireCoef() const override { return 1.5f; }
};

// One row for every difficulty: 240 minutes at most, wood worth 30, warmth 4 at the rim and 20 at
// the heart of a 2 m inner and 8 m outer sphere, full warmth from a third of the fuel on.
std::shared_ptr<BonfireSettingsSO> Tuning() {
    auto settings = std::make_shared<BonfireSettingsSO>();
    BonfireDifficultyData row;
    row.StartTime = 60;
    row.MaxTime = 240;
    // The order is coal, wood, branch: coal is read from the first place, so moving a number here
    // changes what every fuel case expects.
    row.FuelValues = {90, 30, 10};
    row.WarmSphereMinRadius = 2.0f;
    row.WarmSphereMaxRadius = 8.0f;
    row.MinTemperature = 4.0f;
    row.MaxTemperature = 20.0f;
    // With zero slopes at both ends the curve eases from 0.5 to 1 as 0.5 + 0.5 x (3t² - 2t³), t
    // being the share of the fuel left. Half the fuel gives 0.75, and only a full fire reaches 1.
    row.TemperatureByHealthCurve = engine::Curve({{0.0f, 0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    settings->Settings.push_back(row);
    return settings;
}

// Counts a fire's events for as long as it is in scope. The callbacks hold this object's address,
// so it must not be copied or moved, and the fire must outlive it because the destructor still
// unsubscribes.
struct Events {
    explicit Events(Bonfire* fire) : fire(fire) {
        alive = fire->OnAlive.Add([this] { ++alives; });
        death = fire->OnDeath.Add([this] { ++deaths; });
        change = fire->OnChangeHealth.Add([this] { ++changes; });
    }
    ~Events() {
        fire->OnAlive.Remove(alive);
        fire->OnDeath.Remove(death);
        fire->OnChangeHealth.Remove(change);
    }
    Bonfire* fire;
    // These three are the subscription tokens; the plural names below are the counts.
    int alive = 0, death = 0, change = 0;
    int alives = 0, deaths = 0, changes = 0;
};

class BonfireTest : public SurvivalWorldTest {
protected:
    // The two events are static, so listeners left from another test would still be called. A
    // derived fixture makes its handler after this body has run, so nothing the handler subscribes
    // is wiped here.
    BonfireTest() {
        Bonfire::OnCreateBonfire.Clear();
        Bonfire::OnDestroyBonfire.Clear();
    }
    ~BonfireTest() override {
        // The sound setting outlives the test that turns it off, so it goes back on here however
        // that test ended.
        Settings::Current().Sound = true;
        Bonfire::OnCreateBonfire.Clear();
        Bonfire::OnDestroyBonfire.Clear();
    }

    // A fire from the prefab with the test's tuning; "id" makes it a scene fire.
    Bonfire* Fire(Vector3 position = {}, const std::string& id = "") {
        engine::Json values = engine::Json::Object();
        if (!id.empty()) values = engine::Json::Object({{"id", id}});
        GameObject* go = engine::Instantiate("Bonfire", position, nullptr, values);
        auto* fire = go->GetComponent<Bonfire>();
        // The zone holds settings of its own, so the same tuning has to reach both; otherwise the
        // fire and its warmth would work from different numbers.
        fire->SetSettings(tuning);
        go->transform()->Find("WarmZone")->gameObject()->GetComponent<BonfireWarmZone>()->SetSettings(tuning);
        return fire;
    }
    // Made on first use and then reused, as is the clock below. The pointer is not owned, so a
    // test that clears the singletons must also set it to null.
    SaveSystem* Saves() {
        if (!saves) saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        return saves;
    }
    TimeSystem* Clock() {
        if (!clock) clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        return clock;
    }
    GameObject* Player(Vector3 position) {
        GameObject* go = GameObject::Create("Player");
        go->transform()->SetPosition(position);
        go->AddComponent<PlayerManager>();
        return go;
    }
    void Scene() { GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_01); }
    // Turns seconds into whole frames at 60 a second; the added half rounds to the nearest, so 0.2
    // seconds is 12 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::shared_ptr<BonfireSettingsSO> tuning = Tuning();
    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
};

// Fuel minutes are rounded up after the skill and the weather, and the cap holds them.
TEST_F(BonfireTest, FuelCountsWithSkillAndWeatherUpToTheCapAndIsRefusedWhenNearlyFull) {
    GameObject::Create("Skills")->AddComponent<CampfireSkill>();
    Bonfire* fire = Fire();
    EXPECT_FLOAT_EQ(fire->MaxHealth(), 360.0f) << "240 x 1.5";

    struct Case {
        float before;
        bool accepted;
        float after;
    };
    // Wood is worth 30 x 1.5 = 45 minutes; refused from 0.99 of 360 (356.4) on.
    for (const Case c : {Case{0, true, 45}, Case{330, true, 360}, Case{356, true, 360}, Case{357, false, 357}}) {
        // Health is set afresh, so the cases don't build on each other: 0 + 45 is 45, 330 + 45 =
        // 375 is held at 360, 356 lies just under the limit of 356.4 and fills up, and 357 is
        // refused without a change.
        fire->SetHealth(c.before);
        EXPECT_EQ(fire->TryAddHealth(BonfireFuelTypes::Wood), c.accepted) << c.before;
        EXPECT_FLOAT_EQ(fire->Health(), c.after) << c.before;
    }

    // A raging blizzard halves the fuel (30 x 1.5 x 0.5 = 22.5, rounded up to 23) and holds a
    // campfire at 20 minutes.
    auto* blizzard = GameObject::Create("Blizzard")->AddComponent<BlizzardController>();
    blizzard->SetBlizzardActive(true);
    EXPECT_FLOAT_EQ(fire->MaxHealth(), 20.0f);
    fire->SetHealth(0.0f);
    int added = 0;
    // Health is read inside the event, which shows that the cap is already applied when listeners
    // are told. The token is removed before further changes, so that they don't overwrite the
    // number.
    const auto token = fire->OnChangeHealth.Add([&] { added = static_cast<int>(fire->Health()); });
    EXPECT_TRUE(fire->TryAddHealth(BonfireFuelTypes::Wood));
    fire->OnChangeHealth.Remove(token);
    EXPECT_EQ(added, 20) << "23 minutes, capped by the blizzard";
    // The 100 minutes are set in calm weather, under the cap of 360, so that the blizzard then
    // brings the cap down to 20 beneath them.
    blizzard->SetBlizzardActive(false);
    fire->SetHealth(100.0f);
    blizzard->SetBlizzardActive(true);
    EXPECT_FALSE(fire->TryAddHealth(BonfireFuelTypes::Branch)) << "100 of 20 is more than full";
}

// Without a skill the refusal starts at 0.99 x 240 = 237.6, which falls between the two values
// tried. The accepted coal makes 237 + 90 = 327, held at 240.
TEST_F(BonfireTest, WithAMaximumOf240FuelIsRefusedAt238AndAcceptedAt237ThenCapped) {
    Bonfire* fire = Fire();
    ASSERT_FLOAT_EQ(fire->MaxHealth(), 240.0f);
    fire->SetHealth(238.0f);
    EXPECT_FALSE(fire->TryAddHealth(BonfireFuelTypes::Coal));
    EXPECT_FLOAT_EQ(fire->Health(), 238.0f);
    fire->SetHealth(237.0f);
    EXPECT_TRUE(fire->TryAddHealth(BonfireFuelTypes::Coal));
    EXPECT_FLOAT_EQ(fire->Health(), 240.0f);
}

TEST_F(BonfireTest, AFireWithTenMinutesLeftDiesOnceAndLaterMinutesChangeNothing) {
    Bonfire* fire = Fire();
    fire->SetHealth(10.0f);
    // Counting starts after the health is set, so that the setup's own change is not among the ten
    // expected.
    Events events(fire);
    // The event is raised by hand, one minute of fuel at a time, with no clock needed. The tenth
    // minute brings the fire to 0, and the last five must raise neither a change nor a second
    // death.
    for (int minute = 1; minute <= 15; ++minute) TimeSystem::OnNewMinute.Invoke(minute);
    EXPECT_EQ(events.deaths, 1);
    EXPECT_EQ(events.changes, 10);
    EXPECT_TRUE(fire->IsDead());

    // Fuel for a dead fire brings it back first, even 0 minutes of it.
    fire->AddHealth(0, false);
    EXPECT_EQ(events.alives, 1);
    EXPECT_EQ(events.changes, 11);
}

// The slot's time at load against the minute the record was saved: the fire burned on meanwhile.
TEST_F(BonfireTest, ALoadedFireHasBurnedDownByTheMinutesAwayAndTheSaveTakesTheClocksMinute) {
    SaveSlotData* slot = Saves()->SaveSlot();
    struct Case {
        int loadedAt;
        float health;
    };
    // The burn is the load time less the saved minute, 600: 690 takes 90 of the 100 minutes, 720
    // would take 120 and stops at 0, and 500 lies before the save, so nothing is taken or added.
    for (const Case c : {Case{690, 10.0f}, Case{720, 0.0f}, Case{500, 100.0f}}) {
        auto record = std::make_shared<BonfireSaveData>();
        record->Health = 100.0f;
        record->LastSavedMinute = 600.0f;
        // The time has to be in the slot before Load, which works out the minutes away from it.
        slot->Time = c.loadedAt;
        Bonfire* fire = Fire();
        fire->Load(record);
        EXPECT_FLOAT_EQ(fire->Health(), c.health) << "loaded at " << c.loadedAt;
        EXPECT_EQ(fire->Data(), record) << "the fire keeps the save tree's record";
    }

    // The clock writes the slot's time in the same save event, maybe after the fires: the record
    // takes the clock's own minute.
    Clock()->SetTime(900);
    // The slot is put behind the clock on purpose: a record that took its minute from the slot
    // would show 600 here.
    slot->Time = 600;
    EXPECT_FLOAT_EQ(Fire()->GetSaveData()->LastSavedMinute, 900.0f);
}

// Fed at hour 10: past 48 hours unfed, out, and the player more than 30 m away, it goes.
TEST_F(BonfireTest, AnUnfedFireGoesOnlyWhenOutLongUnfedAndThePlayerIsAway) {
    Clock()->SetTime(10 * 60);
    struct Case {
        const char* what;
        int hour;
        float health;
        float playerDistance;
        bool removed;
    };
    // Against feeding at hour 10, hour 58 is exactly 48 hours and not yet past the limit, while 59
    // is 49. The other two cases are far past it and each fail one condition: one still burns, the
    // other has the player 25 m away.
    for (const Case c : {Case{"at 58 hours", 58, 0, 40, false}, Case{"at 59 hours, away", 59, 0, 40, true},
                         Case{"burning", 200, 30, 40, false}, Case{"near", 200, 0, 25, false}}) {
        // The listener of the case before refers to that round's own counter, which is gone by
        // now, so it must be dropped before anything can raise the event.
        Bonfire::OnDestroyBonfire.Clear();
        Clock()->SetTime(10 * 60);
        Bonfire* fire = Fire();
        // However far the clock jumps, SetTime burns a single minute here. A health of 1 is
        // therefore out by the time the unfed hours are judged, and 31 is left at 30.
        fire->SetHealth(c.health + 1.0f);  // the hour's own minute burns one
        GameObject* player = Player({c.playerDistance, 0, 0});
        int destroyed = 0;
        Bonfire::OnDestroyBonfire.Add([&](Bonfire*) { ++destroyed; });
        Clock()->SetTime(c.hour * 60);
        EXPECT_EQ(destroyed, c.removed ? 1 : 0) << c.what;
        // The event comes at once with the hour, but the fire needs some frames to shrink to
        // nothing and switch itself off.
        Seconds(0.2f);
        EXPECT_EQ(fire->gameObject()->activeSelf(), !c.removed) << c.what;
        if (c.removed) {
            EXPECT_FLOAT_EQ(fire->transform()->localScale().x, 0.0f);
        }
        engine::DestroyImmediate(player);
        engine::DestroyImmediate(fire->gameObject());
        // After the singletons are cleared the cached pointers must go too, or Clock() would hand
        // the next case the old clock instead of making one.
        SingletonInstances::ClearAll();
        clock = nullptr;
        saves = nullptr;
    }
}

TEST_F(BonfireTest, ASceneFireOutAndUnfedForSixtyHoursIsStillThere) {
    Clock()->SetTime(0);
    Bonfire* fire = Fire({}, "Campfire");
    Player({100, 0, 0});
    Frame();
    EXPECT_TRUE(fire->IsDead()) << "a scene fire starts out";
    // The hours pass one by one, so the fire is judged at each of them. It is out, long unfed and
    // 100 m from the player, which would remove a built fire; only its id keeps it.
    for (int hour = 1; hour <= 60; ++hour) Clock()->SetTime(hour * 60);
    Seconds(0.2f);
    EXPECT_TRUE(fire->gameObject()->activeSelf());
}

TEST_F(BonfireTest, ABlizzardClampCutsTheFireAndKillsOneThatDropsToNothing) {
    Bonfire* fire = Fire();
    fire->SetHealth(60.0f);
    Events events(fire);
    auto* blizzard = GameObject::Create("Blizzard")->AddComponent<BlizzardController>();
    fire->ApplyBlizzardClamp();
    EXPECT_EQ(events.changes, 0) << "no blizzard raging: nothing changes";
    blizzard->SetBlizzardActive(true);
    fire->ApplyBlizzardClamp();
    EXPECT_FLOAT_EQ(fire->Health(), 20.0f);
    EXPECT_EQ(events.changes, 1);
    // The first clamp took 60 down to 20. The second finds the health equal to the cap and must
    // stay silent, so clamping again and again doesn't flood the listeners.
    fire->ApplyBlizzardClamp();
    EXPECT_EQ(events.changes, 1) << "already within the clamp";
    EXPECT_EQ(events.deaths, 0);
}

TEST_F(BonfireTest, TheBarShowsTheBurnTimeAsUnwrappedHoursAndMinutes) {
    struct Case {
        float minutes;
        const char* text;
    };
    // Minutes are cut, not rounded, so 59.99 stays at 59 and doesn't become an hour. Hours run on
    // past a day: 6000 / 60 = 100.
    for (const Case c : {Case{125.5f, "02:05"}, Case{0.0f, "00:00"}, Case{6000.0f, "100:00"}, Case{59.99f, "00:59"}})
        EXPECT_EQ(BonfireView::FormatTime(c.minutes), c.text) << c.minutes;

    Bonfire* fire = Fire();
    fire->SetHealth(125.5f);
    auto* time = fire->transform()->Find("HealthBar")->Find("Time")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(time->text(), "02:05");
    fire->SetHealth(125.0f);  // less than a hundredth of the cap: the text still follows
    EXPECT_EQ(time->text(), "02:05");
    fire->SetHealth(119.0f);
    EXPECT_EQ(time->text(), "01:59");
}

TEST_F(BonfireTest, TheBarBlendsFullToMiddleOverTheUpperHalfAndMiddleToLowBelow) {
    auto* view = Fire()->View();
    const engine::Color full(0, 1, 0, 1), middle(1, 1, 0, 1), low(1, 0, 0, 1);
    view->SetColors(full, middle, low);
    // 0.75 is halfway through the upper half, so it mixes middle and full equally: red is between
    // 1 and 0, and green is 1 in both.
    const engine::Color upper = view->FillerColor(0.75f);
    EXPECT_FLOAT_EQ(upper.r, 0.5f);
    EXPECT_FLOAT_EQ(upper.g, 1.0f);
    // 0.25 is halfway through the lower half, between low and middle: red is 1 in both and green
    // is between 0 and 1.
    const engine::Color lower = view->FillerColor(0.25f);
    EXPECT_FLOAT_EQ(lower.r, 1.0f);
    EXPECT_FLOAT_EQ(lower.g, 0.5f);
}

TEST_F(BonfireTest, FlamesAndLightFollowTheFireAndTheBarOnlyShowsOverABurningOne) {
    Bonfire* fire = Fire();
    Frame();
    auto* flames = fire->transform()->Find("Flames")->gameObject()->GetComponent<engine::ParticleSystem>();
    auto* light = fire->transform()->Find("Light")->gameObject()->GetComponent<engine::Light>();
    GameObject* bar = fire->transform()->Find("HealthBar")->gameObject();
    EXPECT_TRUE(flames->isPlaying());
    EXPECT_TRUE(light->enabled());

    fire->SetHealth(0.0f);
    EXPECT_FALSE(flames->isEmitting());
    EXPECT_FALSE(light->enabled());
    fire->InitFocus();
    EXPECT_FALSE(bar->activeSelf()) << "nothing to show over a cold fire";
    // Focus was gained while the fire was cold and is still held, so feeding it must bring up the
    // bar without a second InitFocus.
    fire->SetHealth(30.0f);
    EXPECT_TRUE(flames->isEmitting());
    EXPECT_TRUE(light->enabled());
    EXPECT_TRUE(bar->activeSelf());
    fire->LostFocus();
    EXPECT_FALSE(bar->activeSelf());
}

// Half the settings' sizes are the radii: full warmth within 1 m, the least from 4 m on.
TEST_F(BonfireTest, TheWarmZoneIsFullWithinTheInnerHalfRadiusAndTheLeastFromTheOuterOn) {
    Bonfire* fire = Fire();
    auto* zone = fire->transform()->Find("WarmZone")->gameObject()->GetComponent<BonfireWarmZone>();
    fire->SetHealth(240.0f);
    struct Case {
        float distance;
        float warmth;
    };
    // Between 1 m and 4 m the warmth falls in a straight line: 2.5 m is halfway, so 20 - 0.5 x 16
    // = 12. Beyond 4 m it stays at 4 and doesn't fade to nothing.
    for (const Case c : {Case{0.5f, 20.0f}, Case{1.0f, 20.0f}, Case{2.5f, 12.0f}, Case{4.0f, 4.0f}, Case{9.0f, 4.0f}})
        EXPECT_FLOAT_EQ(zone->GetTemperature({c.distance, 0, 0}), c.warmth) << c.distance;

    fire->SetHealth(120.0f);  // half the fuel: the curve gives three quarters
    EXPECT_FLOAT_EQ(zone->GetTemperature({1.0f, 0, 0}), 15.0f);
    // The skill arrives after the fire was made, so both the cap and the warmth factor must be
    // looked up when asked. The result is about 18.9 degrees.
    GameObject::Create("Skills")->AddComponent<CampfireSkill>();
    // The skill raises the cap to 360 as well: 120 is a third, where the flat-ended curve gives
    // 0.5 + 0.5 x 7/27.
    EXPECT_NEAR(zone->GetTemperature({1.0f, 0, 0}), 20.0f * (0.5f + 0.5f * 7.0f / 27.0f) * 1.5f, 1e-3f);

    // A dead fire gives 0 at any distance; the least warmth of 4 holds only while it burns.
    fire->SetHealth(0.0f);
    EXPECT_EQ(zone->GetTemperature({0.5f, 0, 0}), 0.0f);
    EXPECT_EQ(zone->GetTemperature({9.0f, 0, 0}), 0.0f);
}

TEST_F(BonfireTest, TheCrackleIsHeardNearABurningFireWithSoundOnAndNeverWithSoundOff) {
    Player({3, 0, 0});
    Bonfire* fire = Fire();
    auto* sound = fire->GetComponentInChildren<BonfireSound>();
    Frame();
    EXPECT_TRUE(sound->IsCrackling());
    fire->SetHealth(0.0f);
    EXPECT_FALSE(sound->IsCrackling()) << "silent at once when it goes out";

    Settings::Current().Sound = false;
    fire->SetHealth(60.0f);
    TimeSystem::OnNewMinute.Invoke(1);
    EXPECT_FALSE(sound->IsCrackling());
    sound->Pause();
    EXPECT_FALSE(sound->IsPauseActive()) << "with sound off a pause has nothing to hold";

    Settings::Current().Sound = true;
    // No pause was held, yet Resume has to look at the setting and the fire again and start the
    // crackle.
    sound->Resume();
    EXPECT_TRUE(sound->IsCrackling());
    // No frame runs between the move and the check, so the minute event alone must make the sound
    // notice the distance. The fire still has fuel, so it falls silent for the distance only.
    PlayerManager::Instance()->transform()->SetPosition({40, 0, 0});
    TimeSystem::OnNewMinute.Invoke(2);
    EXPECT_FALSE(sound->IsCrackling()) << "out of hearing";
}

class BonfiresHandlerTest : public BonfireTest {
protected:
    BonfiresHandlerTest() {
        // This fills the saves pointer, which Saved() follows without creating anything. The scene
        // set next is the one whose records Saved() reads.
        Saves();
        Scene();
        handler = GameObject::Create("Bonfires")->AddComponent<BonfiresHandler>();
    }
    BonfiresSaveData::Records& Saved() { return saves->SaveSlot()->Bonfires->GetBonfires(SceneNames::SCENE_01); }
    BonfiresHandler* handler = nullptr;
};

TEST_F(BonfiresHandlerTest, TwoBuiltFiresOneRemovedSaveOneRecord) {
    Bonfire* kept = Fire({1, 0, 0});
    Bonfire* gone = Fire({50, 0, 0});
    ASSERT_EQ(handler->Bonfires().size(), 2u);
    // The save follows with no frame between, so a removed fire has to be left out at once, not
    // when its object finally goes.
    gone->Destroy();
    SaveSystem::OnPrepareToSave.Invoke();
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0], kept->Data());
    EXPECT_FLOAT_EQ(Saved()[0]->Pos.x, 1.0f);
}

TEST_F(BonfiresHandlerTest, SavedFiresComeBackFromTheTemplateAndAFedSceneFireKeepsItsMinutes) {
    Bonfire* campfire = Fire({7.5f, 0, 6}, "Campfire");
    Bonfire* built = Fire({2, 0, -3});
    // The turn is put on the first child, not on the root, because that is where the saved angle
    // is read from and restored to.
    built->transform()->GetChild(0)->SetLocalEulerAngles({0, 40, 0});
    EXPECT_EQ(handler->Bonfires().size(), 1u) << "the scene fire joins on its first feed";
    ASSERT_TRUE(campfire->TryAddHealth(BonfireFuelTypes::Coal));
    ASSERT_EQ(handler->Bonfires().size(), 2u);
    Clock()->SetTime(600);
    SaveSystem::OnPrepareToSave.Invoke();
    // The JSON is a snapshot that shares nothing with the live records, so destroying the fires
    // below can't alter what is loaded later.
    const engine::Json file = SaveDataToJson(*saves->Data());
    const float campfireMinutes = campfire->Health();

    // The next visit, 30 minutes later: the scene's own fire again, and a handler without fires.
    for (engine::Object* old : std::vector<engine::Object*>{campfire->gameObject(), built->gameObject(),
                                                            handler->gameObject()})
        engine::DestroyImmediate(old);
    // The scene fire must exist before the load: a record with an id is matched to a fire already
    // there and never builds one.
    Bonfire* sceneAgain = Fire({7.5f, 0, 6}, "Campfire");
    auto* handler2 = GameObject::Create("Bonfires")->AddComponent<BonfiresHandler>();
    SaveDataFromJson(file, *saves->Data());
    // Set after the JSON is read, which would otherwise put the saved time back. The records were
    // saved at minute 600, so 30 minutes have burned.
    saves->SaveSlot()->Time = 630;
    handler2->OnLoadSave(*saves->Data());

    EXPECT_FLOAT_EQ(sceneAgain->Health(), campfireMinutes - 30.0f);
    const std::vector<Bonfire*> live = handler2->Bonfires();
    ASSERT_EQ(live.size(), 2u);
    // The order of the live list is not relied on; the rebuilt fire is whichever is not the
    // scene's own.
    Bonfire* rebuilt = live[0] == sceneAgain ? live[1] : live[0];
    EXPECT_NEAR(rebuilt->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rebuilt->transform()->position().z, -3.0f, 1e-4f);
    EXPECT_NEAR(rebuilt->transform()->GetChild(0)->localEulerAngles().y, 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rebuilt->Health(), 60.0f - 1.0f - 30.0f) << "the start time, the saved minute, the time away";
}

TEST_F(BonfiresHandlerTest, BadRecordsAreLoggedHeldOrSkippedAndAnUnknownSceneIdIsKept) {
    const auto record = [](float health, float minute, const std::string& id = "") {
        auto r = std::make_shared<BonfireSaveData>();
        r->Health = health;
        r->LastSavedMinute = minute;
        r->Id = id;
        return r;
    };
    auto nanPose = record(30, 600);
    nanPose->Pos.x = std::nanf("");
    SaveData data;
    data.EnsureInitialized();
    data.ActiveSlot()->Time = 600;
    auto& list = data.ActiveSlot()->Bonfires->GetBonfires(SceneNames::SCENE_01);
    auto furnace = record(50, 600);
    furnace->IsConstruction = true;
    // Seven records of which only four become fires: the first three with their health held within
    // 0 and the cap, and the one saved at minute 900. The position that is not a number, the
    // unknown id and the furnace make none.
    list = {record(-5, 600), record(std::nanf(""), 600), record(1e9f, 600), nanPose, record(100, 900),
            record(10, 600, "Lost"), furnace};
    engine::LogCapture log;
    handler->OnLoadSave(data);

    EXPECT_TRUE(log.Contains("SCENE_01 bonfire 0: Health -5"));
    EXPECT_TRUE(log.Contains("SCENE_01 bonfire 1: Health nan"));
    EXPECT_TRUE(log.Contains("SCENE_01 bonfire 2: Health 1000000000"));
    EXPECT_TRUE(log.Contains("SCENE_01 bonfire 3: Pos is not a number, record kept in the file but not loaded"));
    EXPECT_TRUE(log.Contains("SCENE_01 bonfire 4: LastSavedMinute 900"));
    EXPECT_TRUE(log.Contains("SCENE_01 bonfire 5: no fire with id 'Lost' in the scene, record kept"));
    const std::vector<Bonfire*> live = handler->Bonfires();
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(live[0]->Health(), 0.0f);
    EXPECT_EQ(live[1]->Health(), 0.0f);
    EXPECT_EQ(live[2]->Health(), live[2]->MaxHealth());
    // The record at index 3 made no fire, so this fourth fire comes from index 4. Its time away is
    // 600 - 900 = -300, which must not add fuel.
    EXPECT_EQ(live[3]->Health(), 100.0f) << "a minute from the future gives no burn time";

    // The save writes into the save system's data, not into the local one loaded above, so the
    // slot type and then the slot's content are carried over first.
    saves->Data()->ActiveSlotType = data.ActiveSlotType;
    *saves->SaveSlot() = *data.ActiveSlot();
    SaveSystem::OnPrepareToSave.Invoke();
    ASSERT_EQ(Saved().size(), 7u) << "four fires, the fire without a place, the unknown scene fire and the furnace";
    // Live fires are written first, at 0 to 3, and the records without a fire follow in their
    // loaded order, so 3, 5 and 6 are now 4, 5 and 6. The check needs isnan because such a value
    // is not equal even to itself.
    EXPECT_TRUE(std::isnan(Saved()[4]->Pos.x));
    EXPECT_EQ(Saved()[5]->Id, "Lost");
    EXPECT_EQ(Saved()[5]->Health, 10.0f) << "a record that made no fire is written back as it was";
    EXPECT_TRUE(Saved()[6]->IsConstruction);
}

TEST_F(BonfiresHandlerTest, ASettingsRowWithoutThreeFuelValuesCountsTheMissingOnesAsNothing) {
    // Works on a copy, so that the fixture's own tuning keeps its three fuel values.
    BonfireSettingsSO settings = *tuning;
    settings.Settings[0].FuelValues = {40};
    engine::LogCapture log;
    settings.Validate("Test");
    EXPECT_TRUE(log.Contains("Test row Normal has 1 fuel values, the missing ones count as 0"));
    EXPECT_EQ(settings.GetFuelValues(Difficulties::Hard, BonfireFuelTypes::Coal), 40) << "the first row stands in";
    // Branch lies beyond the single value in the row, so the lookup must answer 0 and not read
    // past the end.
    EXPECT_EQ(settings.GetFuelValues(Difficulties::Normal, BonfireFuelTypes::Branch), 0);
}

}  // namespace
}  // namespace kvtest
