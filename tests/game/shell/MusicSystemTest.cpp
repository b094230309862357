/*
 * Drives the music component through the game's static events for hours, time skips, sound
 * settings and attackers, and watches two audio sources: one for the day's music, one for attack
 * music. Playback is judged by the number and names of the one-shots started and by volume, mute
 * and enabled state. The one-shot counts are running totals, so each expectation includes the
 * tracks started earlier in the same test. Time passes only when a test steps frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/shell/audio/MusicSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/PauseUI.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "ShellTest.h"

using engine::AudioClip;
using engine::GameObject;

namespace {

// At 1000 samples a second, the sample count is the length in milliseconds: 30 s become 30000
// samples.
std::shared_ptr<AudioClip> Track(const std::string& name, float seconds) {
    return AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
}

class MusicSystemTest : public kvtest::ShellTest {
protected:
    // The volumes have to be set before the first frame, because that is when the component takes
    // them as the levels to fade back to. The settings object is also in place before the
    // component exists.
    MusicSystemTest() {
        settings = GameObject::Create("Settings")->AddComponent<Settings>();
        auto* go = GameObject::Create("Music");
        musicSource = GameObject::Create("MusicSource")->AddComponent<engine::AudioSource>();
        attackSource = GameObject::Create("AttackSource")->AddComponent<engine::AudioSource>();
        musicSource->SetVolume(0.6f);
        attackSource->SetVolume(0.8f);
        music = go->AddComponent<MusicSystem>();
        music->SetSources(musicSource, attackSource);
        // Row indices used by the tests: 0 is morning from 6, 1 is noon from 12, and 2 is night
        // from 20.
        music->SetMusicData(Rows({{6, "morning"}, {12, "noon"}, {20, "night"}}));
        music->SetAttackerData({std::make_shared<AttackerMusicData>(
            AttackerMusicData{AnimalConfig::Find("Wolf"), Track("danger", 10)})});
        Frames(1);  // Start: the default volumes are taken
    }
    MusicSystem::MusicRows Rows(std::initializer_list<std::pair<int, const char*>> rows) {
        MusicSystem::MusicRows out;
        for (auto [hour, name] : rows)
            out.push_back(std::make_shared<DailyMusicData>(DailyMusicData{hour, Track(name, 30)}));
        return out;
    }
    // Adding 0.5 rounds to the nearest frame, so 10.1 s gives 606 frames even if the float product
    // falls just short of it.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int Tracks() const { return musicSource->oneShotCount(); }
    std::string LastTrack() const {
        return musicSource->recentOneShots().empty() ? "" : musicSource->recentOneShots().back().clip->name();
    }
    int AttackPieces() const { return attackSource->oneShotCount(); }

    Settings* settings = nullptr;
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* attackSource = nullptr;
    MusicSystem* music = nullptr;
};

// Hours before the first row belong to the last row of the day before, so 0 and 3 both give row 2,
// which starts at 20.
TEST_F(MusicSystemTest, TheTrackOfAnHourIsTheLatestStartedAtOrBeforeIt) {
    for (auto [hour, row] : {std::pair{3, 2}, std::pair{6, 0}, std::pair{11, 0}, std::pair{12, 1}, std::pair{19, 1},
                             std::pair{20, 2}, std::pair{23, 2}, std::pair{0, 2}})
        EXPECT_EQ(music->GetMusicIndexForHour(hour), row) << hour;

    // Equal hours: the last of them in the day, the first of them for the night before. Missing
    // rows are skipped.
    auto rows = Rows({{8, "a"}, {8, "b"}, {21, "c"}, {21, "d"}});
    // The rows are now a, null, b, c, d. The empty one keeps its place in the numbering: hour 9
    // gives 2 for b, the later of the two eights, and hour 5 gives 3 for c, the first of the two
    // at 21.
    rows.insert(rows.begin() + 1, nullptr);
    music->SetMusicData(rows);
    EXPECT_EQ(music->GetMusicIndexForHour(9), 2);
    EXPECT_EQ(music->GetMusicIndexForHour(5), 3);
    music->SetMusicData({});
    EXPECT_EQ(music->GetMusicIndexForHour(12), -1);
}

// Tracks last 30 s. Morning starts 10 s into noon without waiting for it. After 25 s more it is
// still playing and isn't started again; 6 s later it is over, so the third start is allowed.
// Indices outside the rows are ignored.
TEST_F(MusicSystemTest, ATrackIsNotRestartedOverItselfButAgainAfterItsEnd) {
    music->PlayMusic(1);
    Seconds(10);
    music->PlayMusic(1);
    EXPECT_EQ(Tracks(), 1);
    music->PlayMusic(0);  // another track overlaps
    EXPECT_EQ(LastTrack(), "morning");
    Seconds(25);
    music->PlayMusic(0);
    EXPECT_EQ(Tracks(), 2);
    Seconds(6);
    music->PlayMusic(0);
    EXPECT_EQ(Tracks(), 3);
    for (int bad : {-1, 3}) music->PlayMusic(bad);
    EXPECT_EQ(Tracks(), 3);
}

TEST_F(MusicSystemTest, AnHourWithARowStartsItsTrackWithinTenSecondsAndSkipsAreSilent) {
    TimeSystem::OnNewHour.Invoke(13);  // no row: the running track plays out
    EXPECT_FALSE(music->isMusicPlaybackPending());
    TimeSystem::OnNewHour.Invoke(12);
    // The start may come at any moment of a ten-second wait, so the test goes slightly past it.
    Seconds(10.1f);
    EXPECT_EQ(LastTrack(), "noon");

    auto* clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
    TimeSystem::OnNewHour.Invoke(20);
    // Skipping cancels the start still waiting for hour 20 and mutes the source, so the 11 s that
    // follow add no track.
    TimeSystem::OnStartSkipping.Invoke();
    EXPECT_FALSE(music->isMusicPlaybackPending());
    EXPECT_TRUE(musicSource->mute());
    Seconds(11);
    EXPECT_EQ(Tracks(), 1);
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_FALSE(musicSource->mute());
    Seconds(10.1f);
    // Confirms that the clock's current hour also belongs to the night row, which is what makes
    // "night" the right track after the skip.
    EXPECT_EQ(music->GetMusicIndexForHour(clock->ActiveHour()), 2);
    EXPECT_EQ(LastTrack(), "night");

    // Hour 6 has a row, so the unchanged count is due to the music switch alone.
    settings->Data().Music = false;
    TimeSystem::OnNewHour.Invoke(6);
    Seconds(11);
    EXPECT_EQ(Tracks(), 2);
}

// The source is enabled only while both switches are on: turning off Sound silences the music even
// with Music on. The event carries no values, so the settings have to be changed before it is
// invoked.
TEST_F(MusicSystemTest, TheMusicSwitchOfThePauseMenuDisablesTheSourceAtOnce) {
    settings->Data().Music = false;
    PauseUI::OnChangeSound.Invoke();
    EXPECT_FALSE(musicSource->enabled());
    settings->Data().Music = true;
    settings->Data().Sound = false;
    PauseUI::OnChangeSound.Invoke();
    EXPECT_FALSE(musicSource->enabled());
    settings->Data().Sound = true;
    PauseUI::OnChangeSound.Invoke();
    EXPECT_TRUE(musicSource->enabled());
}

TEST_F(MusicSystemTest, AttackMusicComesOncePerKindAndFifteenSecondsAfterAClear) {
    const AnimalConfig* wolf = AnimalConfig::Find("Wolf");
    PlayerDamageSenseTargetSupplier::OnSetAttacker.Invoke(wolf);
    EXPECT_EQ(AttackPieces(), 1);
    // Just past the cross-fade: the day's music is down to 0 and the attack source is up at its
    // own default of 0.8.
    Seconds(2.1f);
    EXPECT_NEAR(musicSource->volume(), 0.0f, 1e-4);
    EXPECT_NEAR(attackSource->volume(), 0.8f, 1e-4);
    Seconds(15.1f);  // the day's music comes back
    EXPECT_NEAR(musicSource->volume(), 0.6f, 1e-4);
    EXPECT_NEAR(attackSource->volume(), 0.0f, 1e-4);

    PlayerDamageSenseTargetSupplier::OnSetAttacker.Invoke(wolf);  // same kind: nothing
    EXPECT_EQ(AttackPieces(), 1);
    // A clear alone doesn't allow the next piece. At 10 s a new attacker is ignored, and at 15.1 s
    // the same call plays, which also shows that the ignored call didn't start the wait again.
    PlayerDamageSenseTargetSupplier::OnClearAttacker.Invoke();
    Seconds(10);
    PlayerDamageSenseTargetSupplier::OnSetAttacker.Invoke(wolf);  // too soon after the clear
    EXPECT_EQ(AttackPieces(), 1);
    Seconds(5.1f);
    PlayerDamageSenseTargetSupplier::OnSetAttacker.Invoke(wolf);
    EXPECT_EQ(AttackPieces(), 2);
}

// A kind without attack music leaves the day's music alone; fading it out would silence it for
// good, since nothing would fade it back.
TEST_F(MusicSystemTest, AKindWithoutAttackMusicKeepsTheDaysMusic) {
    PlayerDamageSenseTargetSupplier::OnSetAttacker.Invoke(AnimalConfig::Find("Rabbit"));
    // A null attacker is handled like a kind without music: nothing is played or faded.
    PlayerDamageSenseTargetSupplier::OnSetAttacker.Invoke(nullptr);
    Seconds(20);
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.6f);
    EXPECT_EQ(AttackPieces(), 0);

    settings->Data().Sound = false;
    // Sixteen seconds is longer than the fifteen-second gap, so the gap can't be what keeps the
    // wolf's music from playing; the Sound switch is.
    Seconds(16);
    PlayerDamageSenseTargetSupplier::OnSetAttacker.Invoke(AnimalConfig::Find("Wolf"));
    EXPECT_EQ(AttackPieces(), 0);
}

}  // namespace
