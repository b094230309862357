/*
 * Follows a blizzard from the growing chance of one to its end, and checks what it does to fog,
 * wind, snow, fires, animals and the player, and how it comes back from a save. The fixture keeps
 * the controller's announcements in an ordered log and exposes the saved record for tests to write
 * into directly. Tests reach a storm in three ways: by moving the clock, by calling StartBlizzard,
 * or by filling the record and loading it. Game time is counted in minutes, whereas fades run over
 * frames, so a test moves the clock for the one and runs frames for the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "game/player/PlayerManager.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/PauseUI.h"
#include "game/world/BlizzardController.h"
#include "game/world/Bonfire.h"

using engine::GameObject;

namespace kvtest {
namespace {

constexpr int kDay = 1440;

// SCENE_01 with the clock, the save system and a controller on the default settings, its driving
// snow and its wind.
class BlizzardTest : public SurvivalWorldTest {
protected:
    BlizzardTest() {
        // Durations and starts are rolled at random; the seed makes each run the same.
        engine::Random::InitState(7);
        // Fog is global state, so it is reset here and again in the destructor to keep one test's
        // storm out of the next.
        engine::RenderSettings::Reset();
        saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        controller = GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetScene(SceneNames::SCENE_01);
        clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        GameObject* go = GameObject::Create("Blizzard");
        // The snow is an object apart from the controller's, so hiding it does not switch the
        // controller off.
        snow = GameObject::Create("Snow");
        wind = go->AddComponent<engine::AudioSource>();
        wind->SetClip(engine::AudioClip::Create("BlizzardWind", 44100, 1, 44100));
        // The full strength of the wind in these tests; expected volumes are fractions of this
        // 0.8.
        wind->SetVolume(0.8f);
        blizzard = go->AddComponent<BlizzardController>();
        blizzard->SetSettings(std::make_shared<BlizzardSettingsSO>());
        blizzard->SetVisualRoot(snow->transform());
        blizzard->SetAudioSource(wind);
        // The order matters: the destructor takes tokens[0] for the start and tokens[1] for the
        // end.
        for (auto* e : {&BlizzardController::OnBlizzardStarted, &BlizzardController::OnBlizzardEnded})
            tokens.push_back(e->Add([this, e] { log.push_back(e == &BlizzardController::OnBlizzardStarted ? "started" : "ended"); }));
        activityToken = BlizzardController::OnBlizzardActivityChanged.Add(
            [this](bool on) { log.push_back(on ? "activity on" : "activity off"); });
        thoughtToken = BlizzardController::OnCallThought.Add([this](const std::string& t) { log.push_back(t); });
        // The game controller loads the slot on its first frame; the tests' own loads come after.
        Frame();
        log.clear();
    }
    // The events are static and the lambdas hold this, so each subscription is removed by its
    // token before the fixture is gone.
    ~BlizzardTest() override {
        BlizzardController::OnBlizzardStarted.Remove(tokens[0]);
        BlizzardController::OnBlizzardEnded.Remove(tokens[1]);
        BlizzardController::OnBlizzardActivityChanged.Remove(activityToken);
        BlizzardController::OnCallThought.Remove(thoughtToken);
        engine::RenderSettings::Reset();
    }

    // Gives the live record in the slot, not a copy. What a test assigns here is what the next
    // Load restores, and what the controller writes can be read back at once.
    BlizzardSaveData& Record() { return *saves->SaveSlot()->Blizzard; }
    // Sets the slot's time, in minutes, and passes the save to the blizzard alone. Fill the record
    // first: the controller judges it against this time.
    void Load(int time) {
        saves->SaveSlot()->Time = time;
        blizzard->OnLoadSave(*saves->Data());
    }
    // Works on a copy of the current settings and then installs it, so earlier changes in the same
    // test are kept and the object in use is not altered underneath the controller.
    void Tune(auto change) {
        auto own = std::make_shared<BlizzardSettingsSO>(blizzard->Settings());
        change(*own);
        blizzard->SetSettings(own);
    }

    SaveSystem* saves = nullptr;
    GameController* controller = nullptr;
    TimeSystem* clock = nullptr;
    BlizzardController* blizzard = nullptr;
    GameObject* snow = nullptr;
    engine::AudioSource* wind = nullptr;
    std::vector<std::string> log;
    std::vector<int> tokens;
    int activityToken = 0, thoughtToken = 0;
};

TEST_F(BlizzardTest, TheChanceGrowsOnlyFromHour96AndAStartRollsADurationAndACooldown) {
    // So small a rate keeps the sum near zero while the growth is measured, so that a storm
    // starting by chance is very unlikely to disturb it.
    Tune([](BlizzardSettingsSO& s) { s.ChanceIncreasePerMinute = 0.00001f; });
    Load(0);
    log.clear();
    for (int m = 95 * 60; m < 96 * 60; m += 10) clock->SetTime(m);
    EXPECT_FLOAT_EQ(Record().AccumulatedChance, 0.0f) << "hour 95";
    // Minutes 96:00 to 96:04 give five steps, 0.00005 in total. The clock reached 96:00 with a
    // jump of ten minutes, which adds one step and not ten.
    for (int m = 96 * 60; m < 96 * 60 + 5; ++m) clock->SetTime(m);
    EXPECT_NEAR(Record().AccumulatedChance, 5 * 0.00001f, 1e-7f);

    // A full chance makes the next roll certain, so the start can be tied to minute 6000.
    Record().AccumulatedChance = 1.0f;
    clock->SetTime(100 * 60);
    ASSERT_TRUE(blizzard->IsActive());
    EXPECT_EQ(Record().StartMinute, 100 * 60);
    const int duration = Record().EndMinute - Record().StartMinute;
    // Between 4 and 8 hours. The cooldown counts from the end and not from the start: a storm from
    // 6000 to 6300 would block the next until 7020.
    EXPECT_GE(duration, 240);
    EXPECT_LE(duration, 480);
    EXPECT_EQ(Record().CooldownEndMinute, Record().EndMinute + 720);
    EXPECT_EQ(log, (std::vector<std::string>{"activity on", "started", "Thought_BlizzardComing"}));

    log.clear();
    // The end minute itself is already calm.
    clock->SetTime(Record().EndMinute);
    EXPECT_FALSE(blizzard->IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"activity off", "ended", "Thought_BlizzardFinishing"}));
    // Even a certain chance must not start a storm one minute before the cooldown is over.
    Record().AccumulatedChance = 1.0f;
    clock->SetTime(Record().CooldownEndMinute - 1);
    EXPECT_FALSE(blizzard->IsActive()) << "still cooling down";
}

TEST_F(BlizzardTest, AFixedDurationRangeGivesItsMinutesAndNeverLessThanATenthOfAnHour) {
    Load(200 * 60);
    struct Case {
        float x, y;
        int minutes;
    };
    // 4 hours give 240 minutes; 0.001 hours is raised to a tenth of an hour, 6 minutes; in the
    // reversed range 5 to 2 the first value wins, giving 300.
    for (const Case c : {Case{4, 4, 240}, Case{0.001f, 0.001f, 6}, Case{5, 2, 300}}) {
        Tune([c](BlizzardSettingsSO& s) { s.DurationHoursRange = {c.x, c.y}; });
        // Starts directly, without a roll. From the second case on this happens within the
        // cooldown of the storm before, which does not hold back a direct call.
        blizzard->StartBlizzard();
        EXPECT_EQ(Record().EndMinute - Record().StartMinute, c.minutes) << c.x << ", " << c.y;
        blizzard->FinishBlizzard(false);
    }
}

TEST_F(BlizzardTest, IntensityRisesToTheMiddleOfTheStormAndTheColdFollowsIt) {
    Load(0);
    // A fixed 300 minutes puts the middle at 150, from which the values below follow: half
    // strength at 75, full at 150, none at 300.
    Tune([](BlizzardSettingsSO& s) { s.DurationHoursRange = {5, 5}; });
    clock->SetTime(200 * 60);
    blizzard->StartBlizzard();
    struct Case {
        int after;
        float intensity;
    };
    for (const Case c : {Case{0, 0}, Case{75, 0.5f}, Case{150, 1}, Case{300, 0}}) {
        clock->SetTime(200 * 60 + c.after);
        EXPECT_NEAR(blizzard->GetCurrentIntensity(), c.intensity, 0.01f) << c.after;
        if (c.after == 150) {
            // The cold is at its worst, 10 degrees, just when the intensity is 1.
            EXPECT_NEAR(blizzard->CurrentTemperaturePenalty(), -10.0f, 0.01f);
        }
    }
}

// Outdoors, in a closed scene and in a closed room the player built, the same blizzard.
TEST_F(BlizzardTest, ClosedScenesAndClosedRoomsShelterWhatTheyShelter) {
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<PlayerManager>();
    Bonfire* campfire = engine::Instantiate("Bonfire", {0, 0, 0}, nullptr)->GetComponent<Bonfire>();
    struct Case {
        const char* where;
        SceneNames scene;
        bool room;
        bool snowShown;
        bool fogged;
        float windFactor;
        bool body;
        bool fires;
    };
    for (const Case c : {Case{"outdoors", SceneNames::SCENE_01, false, true, true, 1.0f, true, true},
                         Case{"closed scene", SceneNames::SCENE_02, false, false, false, 0.5f, false, false},
                         Case{"closed room", SceneNames::SCENE_01, true, false, true, 0.35f, false, true}}) {
        controller->SetScene(c.scene);
        // The last four values are the chance, the start, the end and the cooldown's end; at
        // minute 12000 the storm has run for 100 of its 400 minutes.
        Record() = {true, false, 0.0f, 11900, 12300, 13000};
        Load(12000);
        if (c.room) blizzard->OnEnterClosedRoom();
        // Twelve seconds, so that fog and wind have settled from the previous case before they are
        // measured.
        Frames(12 * 60);
        EXPECT_EQ(snow->activeSelf(), c.snowShown) << c.where;
        // A scene without fog of its own has none again once the storm's has lifted.
        EXPECT_EQ(engine::RenderSettings::fog(), c.fogged) << c.where;
        if (c.fogged) {
            EXPECT_NEAR(engine::RenderSettings::fogEndDistance(), 15.0f, 0.5f) << c.where;
        }
        // The wind comes to 0.8 outdoors, 0.4 in the closed scene and 0.28 in the closed room.
        EXPECT_NEAR(blizzard->WindVolume(), 0.8f * c.windFactor, 0.01f) << c.where;
        EXPECT_EQ(blizzard->IsGameplayEffectActiveForPlayer(), c.body) << c.where;
        EXPECT_FLOAT_EQ(blizzard->GetClothesWearMultiplier(), c.body ? 2.0f : 1.0f) << c.where;
        // The same in all three cases: animals perceive at half the distance even while the player
        // is sheltered.
        EXPECT_FLOAT_EQ(BlizzardController::AnimalPerceptionDistanceMultiplier(), 0.5f) << c.where;
        EXPECT_EQ(blizzard->ShouldAffectBonfire(campfire), c.fires) << c.where;
        // Leaves the room again, so that its shelter does not carry over into a case added after
        // it.
        if (c.room) blizzard->OnExitClosedRoom();
    }
}

TEST_F(BlizzardTest, AScenesOwnFogClosesInWithTheStormAndIsGivenBackAfterIt) {
    // The scene's fog is in place before the load, so the storm has something to close in from and
    // to give back.
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogStartDistance(15.0f);
    engine::RenderSettings::SetFogEndDistance(140.0f);
    Load(12000);
    Frames(60);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 140.0f) << "calm: the sky's fog is left alone";

    Record() = {true, false, 0.0f, 11900, 12300, 13000};
    Load(12000);
    Frames(11 * 60);
    EXPECT_NEAR(engine::RenderSettings::fogEndDistance(), 15.0f, 0.01f);
    // The start shrinks in the same proportion as the end, from 140 to 15, so 15 becomes about
    // 1.6.
    EXPECT_NEAR(engine::RenderSettings::fogStartDistance(), 15.0f * 15.0f / 140.0f, 0.01f)
        << "the clear start closes in with the end";

    blizzard->FinishBlizzard(false);
    Frames(11 * 60);
    EXPECT_TRUE(engine::RenderSettings::fog());
    // Compared exactly, not approximately: the scene's own values return, not something the fade
    // came close to.
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 15.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 140.0f);
}

TEST_F(BlizzardTest, ARunningBlizzardIsRestoredAtLoadWithoutItsStartAndTheFiresAreClampedAgain) {
    Bonfire* fire = engine::Instantiate("Bonfire", {0, 0, 0}, nullptr)->GetComponent<Bonfire>();
    Record() = {true, false, 0.0f, 5000, 5300, 6020};
    // Gives the new fire a frame before its health is set, so that its own first frame cannot
    // overwrite the 60.
    Frame();
    fire->SetHealth(60.0f);
    Load(5100);
    EXPECT_TRUE(blizzard->IsActive());
    // Loading resumes the storm, so the activity is announced but neither the start nor its
    // thought.
    EXPECT_EQ(log, (std::vector<std::string>{"activity on"}));
    // The fire is brought down from 60 to 20 by the load alone, without a new start.
    EXPECT_FLOAT_EQ(fire->Health(), 20.0f);
}

TEST_F(BlizzardTest, ABlizzardEndedBeforeTheSavedTimeFinishesAtLoadWithoutItsEndEvent) {
    Record() = {true, false, 0.0f, 5000, 5300, 6020};
    // Minute 5400 is past the end at 5300 but still within the cooldown, which lasts until 6020.
    Load(5400);
    EXPECT_FALSE(blizzard->IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"activity off", "Thought_BlizzardFinishing"}));
    log.clear();
    Frames(20);
    EXPECT_TRUE(log.empty()) << "the clock applying the saved time ends nothing more";
}

TEST_F(BlizzardTest, TheSoundSwitchFadesTheWindOutAndInAgain) {
    Record() = {true, false, 0.0f, 11900, 12300, 13000};
    Load(12000);
    // 150 frames are 2.5 s, longer than the 2 s fade, so the wind has reached its full 0.8.
    Frames(150);
    ASSERT_NEAR(blizzard->WindVolume(), 0.8f, 0.01f);
    ::Settings::Current().Sound = false;
    PauseUI::OnChangeSound.Invoke();
    Frames(60);
    EXPECT_NEAR(wind->volume(), 0.4f, 0.05f) << "half way through the 2 s fade";
    // With these the fade has had 130 frames, a little over 2 s; by then the source must have
    // stopped, not merely gone quiet.
    Frames(70);
    EXPECT_FALSE(wind->isPlaying());
    ::Settings::Current().Sound = true;
    PauseUI::OnChangeSound.Invoke();
    Frames(130);
    EXPECT_NEAR(blizzard->WindVolume(), 0.8f, 0.01f);
}

TEST_F(BlizzardTest, AnImpossibleSavedRecordIsLoggedAndTreatedAsEnded) {
    // Three impossible values at once: a chance of 3, an end before the start and a negative
    // cooldown. Each has to be logged, so the first finding must not cut the checks short.
    Record() = {true, false, 3.0f, 6000, 5000, -4};
    engine::LogCapture capture;
    Load(5500);
    EXPECT_TRUE(capture.Contains("AccumulatedChance 3.000000 is outside 0..1"));
    EXPECT_TRUE(capture.Contains("CooldownEndMinute -4 is negative"));
    EXPECT_TRUE(capture.Contains("EndMinute 5000 is before StartMinute 6000"));
    EXPECT_FALSE(blizzard->IsActive());
    // The record is replaced by a calm one whose cooldown begins at the loaded minute: 5500 and
    // 720 give 6220.
    EXPECT_EQ(Record().CooldownEndMinute, 5500 + 720) << "calm, the cooldown from now";
    EXPECT_FLOAT_EQ(Record().AccumulatedChance, 0.0f);
}

}  // namespace
}  // namespace kvtest
