/*
 * Checks two pieces of scenery that react to game events: a weather vane that swings at set hours,
 * and a quest smoke that lasts until the player walks into it. The vane's tests set the clock,
 * which announces the hours, then run frames and measure the arrow's angle, its sound and its
 * particles. The smoke's tests raise the mode and load events by hand and compare the effect with
 * the flag in the save slot. Clock and save system are created before the objects that depend on
 * them.
 */
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerManager.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/ContainerSmoke.h"
#include "game/world/DecorationObject.h"

using engine::GameObject;

namespace kvtest {
namespace {

// The hut's weather vane from its prefab, swinging for 30 s at 8 and 20, with a creak long
// enough to be heard the whole swing.
class DecorationTest : public SurvivalWorldTest {
protected:
    DecorationTest() {
        ::Settings::Current().Sound = true;
        clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        // The clock stands at 7 before the vane exists, so the vane takes its first pose from that
        // hour and the swing at 8 is still to come.
        clock->SetTime(7 * 60);
        GameObject* go = engine::Instantiate("WeatherVane", {0, 0, 0}, nullptr,
                                             engine::Json::Object({{"seconds", 30}}));
        vane = go->GetComponent<DecorationObject>();
        creak = go->GetComponent<engine::AudioSource>();
        // 44100 * 40 samples at 44100 a second make 40 s, longer than the 30 s swing. When the
        // creak stops, the vane has stopped it and the clip has not simply run out.
        creak->SetClip(engine::AudioClip::Create("Creak", 44100 * 40, 1, 44100));
        fx = GameObject::Create("Sparkle")->AddComponent<engine::ParticleSystem>();
        // Stopped before the vane gets it, so that any later emission is the vane's doing.
        fx->Stop();
        vane->SetFx({fx});
        // Runs past the first second, after which the vane turns to the pose of the current hour.
        Frames(70);
    }
    // The settings are shared by the whole program, so sound is put back on for the tests that
    // follow.
    ~DecorationTest() override { ::Settings::Current().Sound = true; }
    // The arrow's turn from its hour-angle pose, degrees.
    float OffFrom(float degrees) const {
        return engine::Quaternion::Angle(vane->WhatToRotate()->localRotation(), engine::Quaternion::Euler({0, 0, degrees}));
    }
    // The extra frame carries the run past the moment asked for, where rounding could leave it
    // just short.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }

    TimeSystem* clock = nullptr;
    DecorationObject* vane = nullptr;
    engine::AudioSource* creak = nullptr;
    engine::ParticleSystem* fx = nullptr;
};

TEST_F(DecorationTest, AtItsHoursItSwingsToTheHoursQuarterWithItsEffectsThenFallsQuiet) {
    EXPECT_LT(OffFrom(60), 0.1f) << "set to 7 o'clock's position a second after the start";
    clock->SetTime(8 * 60);
    EXPECT_TRUE(vane->IsActive());
    EXPECT_TRUE(creak->isPlaying());
    EXPECT_TRUE(fx->isEmitting());
    Seconds(15);
    // The swing goes from 60 to 120 degrees in 30 s. After 15 s the arrow is near 90, which is 30
    // short of the end.
    EXPECT_NEAR(OffFrom(120), 30.0f, 2.0f) << "half way through the swing";
    Seconds(15.5f);
    EXPECT_LT(OffFrom(120), 0.1f);
    EXPECT_FALSE(vane->IsActive());
    EXPECT_FALSE(creak->isPlaying());
    EXPECT_FALSE(fx->isEmitting());

    clock->SetTime(20 * 60);
    Seconds(31);
    EXPECT_LT(OffFrom(300), 0.1f);
}

TEST_F(DecorationTest, AnHourInTheFirstSecondSwingsFromTheHourBeforeThroughTheStartUpTurn) {
    // A game loaded at 07:59: 08:00 comes before the start-up turn to the hour.
    clock->SetTime(7 * 60 + 59);
    vane = engine::Instantiate("WeatherVane", {5, 0, 0}, nullptr, engine::Json::Object({{"seconds", 30}}))
               ->GetComponent<DecorationObject>();
    // Half a second, so the hour strikes while the start-up turn is still pending.
    Frames(30);
    clock->SetTime(8 * 60);
    EXPECT_TRUE(vane->IsActive());
    EXPECT_LT(OffFrom(60), 1.0f) << "the swing starts where the vane stood at 7";
    Seconds(1.0f);  // past the start-up turn
    // After a second of the swing the arrow has moved about 60 / 30 = 2 degrees, so it is about 58
    // from its goal. Had the start-up turn set a pose outright, one of these two checks would
    // fail.
    EXPECT_GT(OffFrom(60), 1.0f);
    EXPECT_GT(OffFrom(120), 50.0f) << "the start-up turn left the swing running";
    Seconds(30);
    EXPECT_LT(OffFrom(120), 0.1f);
}

TEST_F(DecorationTest, APauseSilencesItAtOnceAndHoldsTheEffectsUntilItEnds) {
    clock->SetTime(8 * 60);
    Seconds(10);
    vane->Pause();
    EXPECT_FALSE(creak->isPlaying());
    // With the 10 s before the pause this is more than the swing's 30 s, so the swing is over
    // while the vane is still held active.
    Seconds(30);
    EXPECT_TRUE(vane->IsActive()) << "the activation waits out the pause";
    EXPECT_TRUE(vane->IsWaitingToDeactivate());
    vane->Resume();
    EXPECT_FALSE(creak->isPlaying()) << "a finished swing does not creak again";
    // The end of the activation is noticed within about a second of resuming, not in the same
    // call.
    Seconds(1.1f);
    EXPECT_FALSE(vane->IsActive());

    clock->SetTime(20 * 60);
    Seconds(5);
    vane->Pause();
    vane->Resume();
    EXPECT_TRUE(creak->isPlaying()) << "a swing still running creaks again";
}

TEST_F(DecorationTest, HoursSleptThroughNeverActivateIt) {
    TimeSystem::OnStartSkipping.Invoke();
    // The clock has to pass 8 between the two events; outside them the same call would start a
    // swing.
    clock->SetTime(8 * 60);
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_FALSE(vane->IsActive());
}

TEST_F(DecorationTest, AStoppedDecorationNeverMovesAgain) {
    clock->SetTime(8 * 60);
    Seconds(5);
    vane->StopDecorationActivity();
    EXPECT_FALSE(creak->isPlaying());
    const engine::Quaternion held = vane->WhatToRotate()->localRotation();
    clock->SetTime(20 * 60);
    // Both calls could plausibly wake the vane again, and so could the hour of 20 before them. A
    // stop outlasts all three, for longer than a full swing.
    vane->Initialize();
    vane->Resume();
    Seconds(31);
    EXPECT_FALSE(vane->IsActive());
    EXPECT_LT(engine::Quaternion::Angle(vane->WhatToRotate()->localRotation(), held), 0.01f);
    EXPECT_FALSE(creak->isPlaying());
}

// The quest smoke from its prefab with the slot's quest record.
class ContainerSmokeTest : public SurvivalWorldTest {
protected:
    ContainerSmokeTest() {
        saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        player = GameObject::Create("Player");
        // PlayerManager marks this object as the player; the collider beside it is what the tests
        // hand to the smoke's trigger.
        player->AddComponent<PlayerManager>();
        playerBody = player->AddComponent<engine::BoxCollider>();
        smoke = engine::Instantiate("ContainerSmoke", {0, 0, 0}, nullptr)->GetComponent<ContainerSmoke>();
        Frame();
    }
    // Looks the record up through the slot at each call, so it sees what the code under test has
    // just written.
    bool Flag() { return saves->SaveSlot()->Quests->Scene03ContainerSmokeIsActive; }

    SaveSystem* saves = nullptr;
    GameObject* player = nullptr;
    engine::BoxCollider* playerBody = nullptr;
    ContainerSmoke* smoke = nullptr;
};

TEST_F(ContainerSmokeTest, StoryModeShowsItUntilThePlayerWalksInAndFreeModeClearsIt) {
    ASSERT_TRUE(Flag()) << "a new slot's smoke is lit";
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Story);
    EXPECT_TRUE(smoke->Fx()->activeSelf());
    smoke->OnTriggerEnter(*playerBody);
    EXPECT_FALSE(Flag());
    EXPECT_FALSE(smoke->Fx()->activeSelf());

    // Walking in has cleared both the flag and the effect. Both are lit again, or the checks for
    // free mode would pass without it doing anything.
    saves->SaveSlot()->Quests->Scene03ContainerSmokeIsActive = true;
    smoke->Fx()->SetActive(true);
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Free);
    EXPECT_FALSE(Flag());
    EXPECT_FALSE(smoke->Fx()->activeSelf());
}

TEST_F(ContainerSmokeTest, ASmokeClearedBeforeStaysOutAfterALoad) {
    // Raises the load event with the data held in memory; no file is read here. A lit flag has to
    // survive a load before the cleared one is tried.
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_TRUE(smoke->Fx()->activeSelf());
    saves->SaveSlot()->Quests->Scene03ContainerSmokeIsActive = false;
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_FALSE(smoke->Fx()->activeSelf());
}

}  // namespace
}  // namespace kvtest
