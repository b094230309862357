/*
 * Checks when ambient sounds may be heard: the hour windows, the validation of configs, the choice
 * of clip and source, and the sound switch. The first tests ask configs and loops directly, hour
 * by hour or value by value. The others share a handler with its bed, its emitters and a night
 * loop, and call OnNewMinute themselves instead of waiting for the clock. What a check did is read
 * from which source is playing, so sources are stopped and a frame is passed before the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/player/PlayerManager.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/PauseUI.h"
#include "game/world/AmbientNatureSoundHandler.h"
#include "game/world/TimedLoopAudioSource.h"

using engine::GameObject;

namespace kvtest {
namespace {

// 44100 samples in one channel at 44100 Hz make one second, long enough for a source to be still
// playing a frame after it starts.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Create(name, 44100, 1, 44100); }

class AmbientSoundWindowTest : public SurvivalWorldTest {};

TEST_F(AmbientSoundWindowTest, ConfigWindowsIncludeTheirEndHourAndLoopWindowsDoNot) {
    struct Case {
        int start, end;
        std::set<int> config, loop;
    };
    std::set<int> allDay;
    for (int h = 0; h < 24; ++h) allDay.insert(h);
    // Three shapes of window: 22 to 4 runs over midnight, and hour 4 belongs to the config but not
    // to the loop; 5 to 5 is one hour for the config and nothing for the loop; 0 to 24 is the
    // whole day for both.
    for (const Case& c : {Case{22, 4, {22, 23, 0, 1, 2, 3, 4}, {22, 23, 0, 1, 2, 3}},
                          Case{5, 5, {5}, {}},
                          Case{0, 24, allDay, allDay}}) {
        AmbientSoundConfig config;
        config.StartHour = c.start;
        config.EndHour = c.end;
        TimedLoopAudioSource* loop = GameObject::Create("Loop")->AddComponent<TimedLoopAudioSource>();
        loop->SetHours(c.start, c.end);
        std::set<int> configHours, loopHours;
        for (int h = 0; h < 24; ++h) {
            if (config.IsHourAllowed(h)) configHours.insert(h);
            if (loop->IsWithinActiveTime(h)) loopHours.insert(h);
        }
        EXPECT_EQ(configHours, c.config) << c.start << "-" << c.end;
        EXPECT_EQ(loopHours, c.loop) << c.start << "-" << c.end;
    }
}

TEST_F(AmbientSoundWindowTest, ConfigsThatCannotPlayAreSkippedAndBadValuesHeld) {
    engine::LogCapture log;
    AmbientSoundConfig silent;
    silent.Name = "Silent";
    // Without a clip there is nothing to play, so validation fails, and the log names the config.
    EXPECT_FALSE(silent.Validate("Nature"));
    AmbientSoundConfig odd;
    odd.Name = "Odd";
    // The clip makes this config playable, so the bad numbers below are corrected and do not cause
    // it to be rejected.
    odd.Sounds = {Clip("Owl")};
    odd.SoundChance = -0.5f;
    odd.MinDelaySeconds = -3;
    odd.EndHour = 30;
    EXPECT_TRUE(odd.Validate("Nature"));
    // Validate changes the config in place: a chance of -0.5 and a delay of -3 are raised to 0,
    // and hour 30 is lowered to 24.
    EXPECT_FLOAT_EQ(odd.SoundChance, 0.0f);
    EXPECT_FLOAT_EQ(odd.MinDelaySeconds, 0.0f);
    EXPECT_EQ(odd.EndHour, 24);
    EXPECT_TRUE(log.Contains("config Silent has no clip"));
    EXPECT_TRUE(log.Contains("hour 30 is outside 0..24"));
}

// A nature handler with its bed and five sources (only four are the pool), the player and the
// clock at noon, and a night-wind loop from 22 to 4.
class AmbientSoundTest : public SurvivalWorldTest {
protected:
    AmbientSoundTest() {
        // Clips are picked at random; a fixed seed makes a failure repeatable.
        engine::Random::InitState(11);
        ::Settings::Current().Sound = true;
        clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        GameObject::Create("Player")->AddComponent<PlayerManager>();
        GameObject* go = GameObject::Create("Nature");
        bed = go->AddComponent<engine::AudioSource>();
        bed->SetClip(Clip("Wind"));
        for (int i = 0; i < 5; ++i) {
            GameObject* emitter = GameObject::Create("Emitter" + std::to_string(i));
            sources.push_back(emitter->AddComponent<engine::AudioSource>());
        }
        handler = go->AddComponent<AmbientNatureSoundHandler>();
        // Bed and pool are handed over before the first Frame below, so the handler has both when
        // it begins to run.
        handler->SetBackgroundSource(bed);
        handler->SetSpatialEmitterPool(sources);
        GameObject* night = GameObject::Create("NightWind");
        nightWind = night->AddComponent<engine::AudioSource>();
        nightWind->SetClip(Clip("NightWind"));
        nightWind->SetLoop(true);
        night->AddComponent<TimedLoopAudioSource>()->SetHours(22, 4);
        // Noon lies outside 22 to 4, so the night wind has no reason to play until a test moves
        // the clock.
        clock->SetTime(12 * 60);
        Frame();
    }
    // The settings are shared by the whole process, so a test that turned the sound off must not
    // pass that on to the next.
    ~AmbientSoundTest() override { ::Settings::Current().Sound = true; }

    AmbientSoundConfig Config(std::vector<std::string> clips, float minDelay = 0) {
        AmbientSoundConfig config;
        config.Name = "Birds";
        for (const auto& c : clips) config.Sounds.push_back(Clip(c));
        // A chance of 1 makes each permitted check play, which leaves the clip choice, the free
        // sources and the delay to decide the outcome.
        config.SoundChance = 1.0f;
        config.MinDelaySeconds = minDelay;
        return config;
    }
    // One check a frame later, with every source free again; the clip it played, or "".
    std::string Check() {
        // Sources are freed first, since a busy pool would also give "" and hide the reason under
        // test.
        for (auto* s : sources) s->Stop();
        Frame();
        handler->OnNewMinute(3);
        for (auto* s : sources)
            if (s->isPlaying()) return s->clip()->name();
        return "";
    }

    TimeSystem* clock = nullptr;
    engine::AudioSource* bed = nullptr;
    engine::AudioSource* nightWind = nullptr;
    std::vector<engine::AudioSource*> sources;
    AmbientNatureSoundHandler* handler = nullptr;
};

TEST_F(AmbientSoundTest, OneClipPlaysEveryTimeAndTwoAlternate) {
    handler->SetConfigs({Config({"Tit"})});
    EXPECT_EQ(Check(), "Tit");
    // With a single clip the rule against repeats has to give way, or the config would fall silent
    // after its first sound.
    EXPECT_EQ(Check(), "Tit");
    handler->SetConfigs({Config({"Tit", "Finch"})});
    const std::string first = Check();
    // Each pass makes two checks, first the other clip and then the first one again, so eleven
    // checks in a row alternate strictly.
    for (int i = 0; i < 5; ++i) {
        const std::string next = Check();
        EXPECT_NE(next, "");
        EXPECT_NE(next, first) << "never the same clip twice in a row";
        EXPECT_EQ(Check(), first);
    }
}

TEST_F(AmbientSoundTest, FourBusySourcesGiveNothingThoughAFifthIsFree) {
    handler->SetConfigs({Config({"Tit"})});
    for (int i = 0; i < 4; ++i) {
        sources[static_cast<std::size_t>(i)]->SetClip(Clip("Busy"));
        sources[static_cast<std::size_t>(i)]->Play();
    }
    Frame();
    // Called directly because Check would stop the four sources that are meant to stay busy.
    handler->OnNewMinute(3);
    EXPECT_FALSE(sources[4]->isPlaying());
    // The entry for the one config is still -1: a check that found no source must not count as
    // having played a clip.
    EXPECT_EQ(handler->LastSounds().front(), -1);
}

TEST_F(AmbientSoundTest, ASkipPlaysAtMostOneSoundPerConfigPerDelay) {
    handler->SetConfigs({Config({"Tit", "Finch"}, 20)});
    int played = 0;
    // Minutes 0, 3, 6 up to 177 make sixty checks, but at one frame each barely a second passes.
    // Against a delay of 20 s that allows one sound, however far the clock jumps.
    for (int minute = 0; minute < 180; minute += 3) {
        // Freeing the sources each time makes the delay the sole reason for the silence.
        for (auto* s : sources) s->Stop();
        Frame();
        handler->OnNewMinute(minute);
        for (auto* s : sources) played += s->isPlaying() ? 1 : 0;
    }
    EXPECT_EQ(played, 1) << "sixty checks in one game second";
}

TEST_F(AmbientSoundTest, SoundOffInTheMenuSilencesAllUntilItIsOnAgain) {
    handler->SetConfigs({Config({"Tit"})});
    // Hour 23 is inside the loop's window, so there is a night wind to silence.
    clock->SetTime(23 * 60);
    ASSERT_TRUE(bed->isPlaying());
    ASSERT_TRUE(nightWind->isPlaying());

    // The switch is thrown inside the pause and the menu is left afterwards, to show that leaving
    // it does not bring the sound back by itself.
    PauseUI::OnEnterPause.Invoke();
    ::Settings::Current().Sound = false;
    PauseUI::OnChangeSound.Invoke();
    PauseUI::OnExitPause.Invoke();
    EXPECT_FALSE(bed->isPlaying());
    EXPECT_FALSE(nightWind->isPlaying());
    EXPECT_TRUE(sources[0]->mute()) << "the pool stays muted after the menu";
    EXPECT_EQ(Check(), "") << "and plays nothing";

    ::Settings::Current().Sound = true;
    // This time the switch is announced outside the pause; bed, loop and pool must all return on
    // this event alone.
    PauseUI::OnChangeSound.Invoke();
    EXPECT_TRUE(bed->isPlaying());
    EXPECT_TRUE(nightWind->isPlaying());
    EXPECT_FALSE(sources[0]->mute());
    EXPECT_EQ(Check(), "Tit");
}

}  // namespace
}  // namespace kvtest
