/*
 * Shoots, saves and flickers the lamps of the game. The first fixture has a breakable tube, a
 * player and a wolf: hits go straight to the tube, and its state passes through the slot's list of
 * destroyed ids when the save and load events are raised. The second has a lamp whose animator and
 * buzz run for a short flicker and follow the pause menu. Both fixtures rely on the shared sound
 * setting being on and put it back when they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/ui/PauseUI.h"
#include "game/world/DestructibleFluorescentLamp.h"
#include "game/world/Lamp.h"

using engine::GameObject;

namespace kvtest {
namespace {

// The store room's tube from its prefab, the player and a wolf to shoot or bite it.
class LampTest : public SurvivalWorldTest {
protected:
    LampTest() {
        ::Settings::Current().Sound = true;
        saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        player = GameObject::Create("Player");
        // Only the player gets this component. The wolf lacks it, which is the difference between
        // the two that a shot's origin can show.
        player->AddComponent<PlayerManager>();
        wolf = GameObject::Create("Wolf");
        tube = engine::Instantiate("FluorescentLamp", {0, 2.4f, 0}, nullptr,
                                   engine::Json::Object({{"saveId", "StoreTube"}}))
                   ->GetComponent<DestructibleFluorescentLamp>();
        // Counts the hits the tube accepts, not the calls to Hit; a refused blow leaves the number
        // alone.
        tube->OnHit.Add([this](HitData&) { ++hits; });
        Frame();
    }
    ~LampTest() override { ::Settings::Current().Sound = true; }

    static std::shared_ptr<Weapon> Armed(WeaponTypes type) {
        auto weapon = std::make_shared<Weapon>();
        weapon->WeaponType = type;
        return weapon;
    }
    void Shoot(WeaponTypes type, GameObject* by) {
        // The shot takes a bare pointer, so the weapon has to stay alive in this variable until
        // Hit has returned.
        const auto weapon = Armed(type);
        ShotHitData shot(weapon.get(), by, {0, 2.4f, 0}, 10);
        tube->Hit(shot);
    }
    engine::ParticleSystem* Burst() const { return tube->transform()->Find("Shards")->gameObject()->GetComponent<engine::ParticleSystem>(); }
    // Returns the slot's own list by reference, so a test can assign to it and thereby change what
    // the next load reads.
    std::vector<std::string>& Ids() { return saves->SaveSlot()->DestroyedFluorescentLampIds; }
    void SaveAndLoad() {
        // The order matters: the first event makes the lamps write their ids into the slot, the
        // second makes them read the same data back from memory.
        SaveSystem::OnPrepareToSave.Invoke();
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
    }

    SaveSystem* saves = nullptr;
    GameObject* player = nullptr;
    GameObject* wolf = nullptr;
    DestructibleFluorescentLamp* tube = nullptr;
    int hits = 0;
};

TEST_F(LampTest, OnlyThePlayersBowOrFirearmShotBreaksTheTube) {
    // In rows that are not shots the weapon field goes unused, as a plain HitData carries no
    // weapon.
    struct Case {
        const char* what;
        bool shot;
        WeaponTypes weapon;
        bool byPlayer;
    };
    for (const Case c : {Case{"a knife strike", true, WeaponTypes::Knife, true},
                         Case{"an animal's arrow", true, WeaponTypes::Bow, false},
                         Case{"a bite", false, WeaponTypes::Knife, false},
                         Case{"a blow without a weapon", false, WeaponTypes::Knife, true}}) {
        if (c.shot) {
            Shoot(c.weapon, c.byPlayer ? player : wolf);
        } else {
            // The blow without a weapon comes from the player, so being the player is not enough
            // to break the tube.
            HitData blow(c.byPlayer ? player : wolf, {0, 2.4f, 0}, 10);
            tube->Hit(blow);
        }
        EXPECT_TRUE(tube->IsAlive()) << c.what;
    }
    EXPECT_EQ(hits, 0);

    // A compound bow counts as a bow, though it is a weapon type of its own.
    Shoot(WeaponTypes::CompoundBow, player);
    EXPECT_FALSE(tube->IsAlive());
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(tube->Lights().front()->enabled());
    EXPECT_FALSE(tube->Hum()->enabled());
    EXPECT_TRUE(Burst()->isPlaying());

    // The first burst is still playing. It has to be cleared, or the check after the second shot
    // could not tell an old burst from a new one.
    Burst()->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Shoot(WeaponTypes::Rifle, player);
    EXPECT_EQ(hits, 1) << "a broken tube takes no second shot";
    EXPECT_FALSE(Burst()->isPlaying()) << "and bursts no second time";
}

TEST_F(LampTest, TheSlotKeepsABrokenTubeOnceAndForgetsItWhenWhole) {
    Ids() = {"StoreTube", "StoreTube", "Elsewhere"};
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_TRUE(tube->IsDestroyed()) << "an id saved twice reads as one broken lamp";
    SaveSystem::OnPrepareToSave.Invoke();
    // The tube's two entries became one, placed after the id that belongs to another lamp. Ids of
    // lamps that aren't in the scene have to survive a save.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Elsewhere", "StoreTube"}));

    // The slot no longer names the tube, so the load has to mend it. A load sets the state both
    // ways, not just to broken.
    Ids() = {"Elsewhere"};
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_TRUE(tube->IsAlive());
    Shoot(WeaponTypes::Pistol, player);
    SaveAndLoad();
    EXPECT_TRUE(tube->IsDestroyed()) << "kept across a save and a load";
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Elsewhere", "StoreTube"}));
}

TEST_F(LampTest, ATubeWithoutAnIdBreaksButIsWholeAgainAfterALoad) {
    engine::LogCapture log;
    // An id of blanks is treated like no id: it is logged, and nothing is written to the slot for
    // it.
    tube->SetSaveId("  ");
    DestructibleFluorescentLamp::ValidateScene({tube});
    EXPECT_TRUE(log.Contains("no save id"));
    Shoot(WeaponTypes::Shotgun, player);
    ASSERT_TRUE(tube->IsDestroyed());
    // Since the save kept no id for this tube, the load finds none and makes it whole.
    SaveAndLoad();
    EXPECT_TRUE(Ids().empty());
    EXPECT_TRUE(tube->IsAlive());
}

TEST_F(LampTest, TwoTubesSharingAnIdAreNamedInOneLogLine) {
    auto* other = engine::Instantiate("FluorescentLamp", {3, 2.4f, 0}, nullptr,
                                      engine::Json::Object({{"saveId", "StoreTube"}}))
                      ->GetComponent<DestructibleFluorescentLamp>();
    // Both objects come from one prefab, so they are given names to tell them apart in the log.
    // The line lists them in the order they are passed.
    other->gameObject()->name = "HallTube";
    tube->gameObject()->name = "StoreTube";
    engine::LogCapture log;
    DestructibleFluorescentLamp::ValidateScene({tube, other});
    EXPECT_TRUE(log.Contains("StoreTube and HallTube share the save id"));
}

// The hut's flickering lamp with a buzz long enough to be caught playing.
class FlickerTest : public SurvivalWorldTest {
protected:
    FlickerTest() {
        ::Settings::Current().Sound = true;
        lamp = engine::Instantiate("Lamp", {0, 2.3f, 0}, nullptr)->GetComponent<Lamp>();
        // 44100 * 3 samples are 3 s of sound, more than the 2 s flicker, so the buzz can't run out
        // by itself while a test looks at it.
        lamp->SetAudio(lamp->LampAudioSource(), engine::AudioClip::Create("Buzz", 44100 * 3, 1, 44100));
        Frame();
    }
    ~FlickerTest() override { ::Settings::Current().Sound = true; }
    engine::AudioSource* Buzz() const { return lamp->LampAudioSource(); }

    Lamp* lamp = nullptr;
};

TEST_F(FlickerTest, AFlickerRunsTheAnimatorForTwoSecondsWithItsBuzz) {
    lamp->Blink();
    EXPECT_TRUE(lamp->LampAnimator()->enabled());
    EXPECT_TRUE(Buzz()->isPlaying());
    // Two seconds at 60 frames each, and two frames more for the timer to end.
    Frames(2 * 60 + 2);
    EXPECT_FALSE(lamp->LampAnimator()->enabled());
}

TEST_F(FlickerTest, ThePauseMenuPausesTheBuzzAndResumesItOnlyWithSoundOn) {
    lamp->Blink();
    PauseUI::OnEnterPause.Invoke();
    EXPECT_TRUE(Buzz()->isPaused());
    PauseUI::OnExitPause.Invoke();
    EXPECT_TRUE(Buzz()->isPlaying());

    PauseUI::OnEnterPause.Invoke();
    ::Settings::Current().Sound = false;
    // The sound is switched off inside the pause menu, while the buzz is paused. Leaving the menu
    // must then not resume it, and the source itself ends up disabled.
    PauseUI::OnChangeSound.Invoke();
    PauseUI::OnExitPause.Invoke();
    EXPECT_FALSE(Buzz()->isPlaying());
    EXPECT_FALSE(Buzz()->enabled());
}

TEST_F(FlickerTest, ALampThatDoesNotFlickerStillGoesDarkWhenBroken) {
    lamp->SetBlinked(false);
    lamp->SetDestroyedState(false);
    // 40 s is long enough for a lamp that flickers by itself to have done so at least once.
    Frames(40 * 60);
    EXPECT_FALSE(lamp->LampAnimator()->enabled()) << "no flicker in 40 s";
    lamp->SetDestroyedState(true);
    // A direct call to Blink has no effect on a broken lamp either; its animator and its buzz both
    // stay off.
    lamp->Blink();
    EXPECT_FALSE(lamp->LampAnimator()->enabled());
    EXPECT_FALSE(Buzz()->enabled());
}

}  // namespace
}  // namespace kvtest
