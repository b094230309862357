/*
 * Raises the game's sound events, or calls the handlers directly, and checks which clip came out,
 * how loud and how often. The first fixture reads the one-shots recorded by an AudioSource,
 * recognising clips by name. The second renders real samples from a loopback device and reads the
 * mixer's mute flags. Time matters in both directions: footsteps, jumps and eating sounds have
 * quiet periods, which the tests step through in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/audio/SoundPrefabs.h"
#include "game/inventory/CraftWindow.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/SurfaceHandler.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/wildlife/Arrow.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/Bonfire.h"
#include "ShellTest.h"

using engine::AudioClip;
using engine::GameObject;
using Clip = SoundSystem::Clip;

namespace {

// A mono clip of 441 samples at 44100 Hz, 10 ms long. The tests look at its name and not at its
// content.
Clip Named(const std::string& name) { return AudioClip::Create(name, 441, 1, 44100); }
// Numbers the names from 0: a stem "step" with n = 3 gives step0, step1 and step2, and n = 0 gives
// an empty set.
SoundSystem::Clips NamedSet(const std::string& stem, int n) {
    SoundSystem::Clips set;
    for (int i = 0; i < n; ++i) set.push_back(Named(stem + std::to_string(i)));
    return set;
}

class SoundSystemTest : public kvtest::ShellTest {
protected:
    SoundSystemTest() {
        // The settings exist before the sound system is created, and the tests switch sound on and
        // off through this object.
        settings = GameObject::Create("Settings")->AddComponent<Settings>();
        auto* go = GameObject::Create("SoundSystem");
        source = go->AddComponent<engine::AudioSource>();
        sounds = go->AddComponent<SoundSystem>();
        sounds->SetPlayerAudioSource(source);
        SoundSystem::ClipSet c;
        c.footsteps = NamedSet("step", 3);
        c.hurts = NamedSet("hurt", 3);
        c.addFuel = NamedSet("fuel", 2);
        c.click = Named("click");
        c.openInventory = Named("open");
        c.closeInventory = Named("close");
        c.inventoryTrashItem = Named("trash");
        c.onWearCloth = Named("wear");
        c.bowStartAim = Named("bowAim");
        c.rifleStartAim = Named("rifleAim");
        c.rifleShot = NamedSet("rifle", 2);
        c.pistolShot = NamedSet("pistol", 2);
        c.bowShot = NamedSet("bow", 2);
        c.shotgunShot = NamedSet("shotgun", 2);
        c.rifleBulletHit = Named("bullet");
        c.bowBulletHit = Named("arrow");
        c.inventoryRepairTool = Named("repairTool");
        c.inventoryRepairWeapon = Named("repairWeapon");
        c.inventoryRepairCloth = Named("repairCloth");
        sounds->SetClips(std::move(c));
    }
    // Footsteps are held back during the first second after a scene load.
    void PastTheLoad() { Frames(61); }

    // Gives an empty string when nothing has played yet. After a silent call it still names the
    // previous clip, so silence has to be checked through Played().
    std::string Last() const {
        return source->recentOneShots().empty() ? "" : source->recentOneShots().back().clip->name();
    }
    // Needs at least one recorded one-shot, since back() on an empty list is undefined.
    float LastVolume() const { return source->recentOneShots().back().volumeScale; }
    int Played() const { return source->oneShotCount(); }

    Settings* settings = nullptr;
    engine::AudioSource* source = nullptr;
    SoundSystem* sounds = nullptr;
};

TEST_F(SoundSystemTest, WithSoundOffNothingPlaysButTheCursorsStillMove) {
    // Gets the hold after a load out of the way, so that the silence below comes from the setting
    // alone.
    PastTheLoad();
    settings->UpdateSound(false);
    for (int i = 0; i < 2; ++i) {
        sounds->OnFootStep({});
        sounds->OnGettingOutsideDamage();
        Bonfire::OnAddingFuel.Invoke();
    }
    SoundSystem::TryToClick();
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(sounds->footstepNumber(), 2);
    EXPECT_EQ(sounds->hurtNumber(), 2);
    EXPECT_EQ(sounds->addFuelNumber(), 0);  // two clips: 1, then back to 0

    settings->UpdateSound(true);
    // The cursor moves first and the clip is played after: from 2 it wraps to 0 among three hurt
    // clips, and fuel goes from 0 to 1.
    sounds->OnGettingOutsideDamage();
    EXPECT_EQ(Last(), "hurt0");
    EXPECT_FLOAT_EQ(LastVolume(), 0.5f);
    Bonfire::OnAddingFuel.Invoke();
    EXPECT_EQ(Last(), "fuel1");
}

TEST_F(SoundSystemTest, AnnouncementsPlayTheirClipsAtTheirVolumes) {
    // One row pairs a way to raise a sound with the clip and volume it must give. Neighbouring
    // rows use different clips, so a row that stayed silent would leave the wrong name behind.
    struct Case {
        std::function<void()> raise;
        std::string clip;
        float volume;
    };
    const Case cases[] = {
        {[] { SoundSystem::TryToClick(); }, "click", 1.0f},
        {[] { InventoryView::OnOpenInventory.Invoke(); }, "open", 0.2f},
        {[] { InventoryView::OnCloseInventory.Invoke(); }, "close", 0.2f},
        {[] { InventoryManager::OnAddToTrash.Invoke(); }, "trash", 1.0f},
        {[] { InventoryManager::OnWearCloth.Invoke(); }, "wear", 1.0f},
        {[] { ShootHandler::OnStartAim.Invoke(WeaponTypes::CompoundBow); }, "bowAim", 1.0f},
        {[] { ShootHandler::OnStartAim.Invoke(WeaponTypes::Shotgun); }, "rifleAim", 1.0f},
        {[this] { sounds->OnRepair(ItemFilterType::Instrument); }, "repairTool", 1.0f},
        {[this] { sounds->OnRepair(ItemFilterType::Weapon); }, "repairWeapon", 1.0f},
        {[this] { sounds->OnRepair(ItemFilterType::Cloth); }, "repairCloth", 1.0f},
    };
    for (const Case& c : cases) {
        c.raise();
        EXPECT_EQ(Last(), c.clip);
        EXPECT_FLOAT_EQ(LastVolume(), c.volume) << c.clip;
    }
    // A knife and a food repair have no sound of their own. The play count is compared because the
    // last clip's name would not change.
    const int before = Played();
    ShootHandler::OnStartAim.Invoke(WeaponTypes::Knife);
    ShootHandler::OnShoot.Invoke(WeaponTypes::Knife);
    sounds->OnRepair(ItemFilterType::Food);
    EXPECT_EQ(Played(), before);

    for (auto [type, stem] : {std::pair{WeaponTypes::Pistol, "pistol"}, std::pair{WeaponTypes::Rifle, "rifle"},
                              std::pair{WeaponTypes::Shotgun, "shotgun"}, std::pair{WeaponTypes::Bow, "bow"},
                              std::pair{WeaponTypes::CompoundBow, "bow"}}) {
        ShootHandler::OnShoot.Invoke(type);
        // rfind with position 0 is a prefix test. The shots have two clips per set, and either one
        // is accepted; both bow types share one set.
        EXPECT_EQ(Last().rfind(stem, 0), 0u) << Last();
    }
}

TEST_F(SoundSystemTest, TwoFoodsWithinASecondPlayOneEatingSound) {
    Food food;
    food.ConsumeSound = "Eat";
    sounds->OnConsumeItem(&food);
    // Half a second after the first sound, so the next call is swallowed.
    Frames(30);
    sounds->OnConsumeItem(&food);
    EXPECT_EQ(Played(), 1);
    EXPECT_EQ(Last(), "eat");
    // 61 frames after the sound that played but only 31 after the swallowed call: the second is
    // counted from the last sound heard, and a refused call does not extend it.
    Frames(31);
    sounds->OnConsumeItem(&food);
    EXPECT_EQ(Played(), 2);
    // A name that climbs out of its folder plays nothing. The 61 frames that follow rule out the
    // one-second hold as the cause.
    food.ConsumeSound = "../eat";
    Frames(61);
    sounds->OnConsumeItem(&food);
    EXPECT_EQ(Played(), 2);
}

TEST_F(SoundSystemTest, ACraftPlaysItsRecipesSoundWhenItHasOne) {
    Receipt recipe;
    recipe.CraftSound = "craft";
    // Passes the recipe by pointer, so the later changes to its CraftSound are seen by the next
    // invocations.
    CraftWindow::OnStartCraftProcess.Invoke(&recipe);
    EXPECT_EQ(Played(), 1);
    EXPECT_EQ(Last(), "craft");
    // None, or a name that would leave the audio folder: silence.
    recipe.CraftSound = "";
    CraftWindow::OnStartCraftProcess.Invoke(&recipe);
    recipe.CraftSound = "../craft";
    CraftWindow::OnStartCraftProcess.Invoke(&recipe);
    EXPECT_EQ(Played(), 1);
}

// The expected volumes fit 50 / distance², capped at 1: 50 / 100 = 0.5 at 10, 50 / 49 capped to 1
// at 7, and 50 / 10000 = 0.005 at 100. A distance of 0 must give full volume and not a division by
// zero. The two events use different axes, so x and z both count.
TEST_F(SoundSystemTest, HitsFadeWithTheSquaredDistance) {
    for (auto [distance, volume] : {std::pair{10.0f, 0.5f}, std::pair{7.0f, 1.0f}, std::pair{0.0f, 1.0f},
                                    std::pair{100.0f, 0.005f}}) {
        ShootHandler::OnRifleBulletHit.Invoke({distance, 0, 0});
        EXPECT_EQ(Last(), "bullet");
        EXPECT_NEAR(LastVolume(), volume, 1e-6) << distance;
        Arrow::OnHit.Invoke({0, 0, distance});
        EXPECT_EQ(Last(), "arrow");
        EXPECT_NEAR(LastVolume(), volume, 1e-6) << distance;
    }
}

TEST_F(SoundSystemTest, TheFirstSecondAfterALoadAndJumpsAreSilent) {
    sounds->OnFootStep({});
    EXPECT_EQ(Played(), 0);
    PastTheLoad();
    sounds->OnFootStep({});
    EXPECT_EQ(Played(), 1);
    EXPECT_FLOAT_EQ(LastVolume(), 0.5f);

    // A jump of 0.5 s silences steps at once and still does after 20 frames (0.33 s). After 35
    // frames (0.58 s) it is over.
    sounds->OnJump(0.5f);
    sounds->OnFootStep({});
    Frames(20);
    sounds->OnFootStep({});
    EXPECT_EQ(Played(), 1);
    Frames(15);
    EXPECT_FALSE(sounds->isJumping());
    sounds->OnFootStep({});
    EXPECT_EQ(Played(), 2);
}

// The player's own events reach it: a step is heard, and a jump silences the steps after it.
TEST_F(SoundSystemTest, ThePlayersStepsAndJumpsAreHeardFromTheirEvents) {
    PastTheLoad();
    FirstPersonCharacter::OnFootStep.Invoke({});
    EXPECT_EQ(Played(), 1);
    EXPECT_EQ(Last().rfind("step", 0), 0u);
    // The input event carries the jump's length, so the step raised right after it falls inside
    // the quiet time and the count stays at 1.
    FirstPersonCharacterInput::OnJump.Invoke(0.5f);
    FirstPersonCharacter::OnFootStep.Invoke({});
    EXPECT_EQ(Played(), 1);
}

TEST_F(SoundSystemTest, ASurfaceOrderIsOneShuffledCycleRepeatedUntilTheNextChange) {
    for (int n = 1; n <= 6; ++n) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // Seeding makes each of the 240 combinations of size and seed repeatable, and the
            // failure message names the pair.
            engine::Random::InitState(seed);
            sounds->OnChangeSurface(NamedSet("s", n));
            const std::vector<int>& order = sounds->footstepsRandomOrder();
            // Fatal on a mismatch, because the walk below uses the entries as indices.
            ASSERT_EQ(static_cast<int>(order.size()), n);
            // Following the order from 0 visits every place before coming back: one cycle.
            std::set<int> seen;
            int at = 0;
            for (int k = 0; k < n; ++k) {
                seen.insert(at);
                // Each entry is read as the next place to go. For n = 3, {1, 2, 0} walks 0, 1, 2
                // and returns to 0, while {1, 0, 2} swaps 0 and 1 for ever and would end at 1 with
                // two places seen.
                at = order[static_cast<size_t>(at)];
            }
            EXPECT_EQ(at, 0);
            EXPECT_EQ(static_cast<int>(seen.size()), n) << "n " << n << " seed " << seed;
        }
    }
    // One clip: always that one. More: the first step plays the order's place 1, then repeats.
    PastTheLoad();
    SurfaceHandler::OnChangeSurface.Invoke(NamedSet("only", 1));  // as the player's surface trigger announces it
    for (int i = 0; i < 3; ++i) {
        sounds->OnFootStep({});
        EXPECT_EQ(Last(), "only0");
    }
    sounds->OnChangeSurface(NamedSet("s", 3));
    const std::vector<int> order = sounds->footstepsRandomOrder();
    // Playing reads the order as a list and does not follow it as links. With {1, 2, 0} the steps
    // play s2, s0, s1 and then the same three again, because the place for step i is i % 3.
    for (int i = 1; i <= 6; ++i) {
        sounds->OnFootStep({});
        EXPECT_EQ(Last(), "s" + std::to_string(order[static_cast<size_t>(i % 3)]));
    }
    // With an empty set a step must do nothing, since there is no entry to index.
    sounds->OnChangeSurface({});
    const int before = Played();
    sounds->OnFootStep({});
    EXPECT_EQ(Played(), before);
}

// Through the sound device itself: what the player would hear.
class SoundLoopbackTest : public kvtest::ShellTest {
protected:
    static constexpr int kRate = 44100;
    SoundLoopbackTest() {
        // The mixer's state is static and shared by the whole process, so it is reset before the
        // test as well as after it.
        engine::AudioMixer::Reset();
        device = engine::AudioDevice::OpenLoopback(kRate);
        systemId = engine::AudioSystem::Install(*world, false);
        // The prefab registry also outlives a test, hence the check before registering.
        if (!engine::PrefabRegistry::Has("SoundSystem")) RegisterSoundPrefabs();
        saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        engine::Instantiate("Settings");
        engine::Instantiate("SoundSystem");
        Frames(2);
    }
    ~SoundLoopbackTest() override {
        // This body runs before the base destructors, so the world is still there to remove the
        // system from.
        world->RemoveSystem(systemId);
        engine::AudioMixer::Reset();
    }
    // Plays a click, lets one frame pass, then asks the device for 4410 samples, a tenth of a
    // second, and returns the largest absolute value. Exact silence gives 0.
    float PeakOfClick() {
        SoundSystem::TryToClick();
        Frames(1);
        float peak = 0;
        for (float s : device->Render(kRate / 10)) peak = std::max(peak, std::fabs(s));
        return peak;
    }

    std::unique_ptr<engine::AudioDevice> device;
    int systemId = 0;
    SaveSystem* saves = nullptr;
};

TEST_F(SoundLoopbackTest, AButtonClickIsHeardAndSilentWithSoundOff) {
    // PeakOfClick dereferences the device, so the test stops here if none could be opened.
    ASSERT_NE(device, nullptr);
    EXPECT_GT(PeakOfClick(), 0.1f);
    // Written straight into the save data without a call to Settings, so the sound system has to
    // look at the current value when it plays.
    saves->Data()->Settings->Sound = false;
    EXPECT_EQ(PeakOfClick(), 0.0f);
    // Switching back on shows that the silence came from the switch and not from a click that can
    // be heard once.
    saves->Data()->Settings->Sound = true;
    EXPECT_GT(PeakOfClick(), 0.1f);
}

// Scene ambience and music follow the options too, wherever they were switched.
TEST_F(SoundLoopbackTest, TheMixFollowsTheSoundAndMusicSwitches) {
    using engine::AudioGroup;
    using engine::AudioMixer;
    struct Case {
        bool sound, music, soundMuted, musicMuted;
    };
    // The sound switch mutes both groups, while the music switch mutes music alone: with sound off
    // and music on, both flags are still true.
    for (const Case& c : {Case{true, true, false, false}, Case{true, false, false, true}, Case{false, true, true, true},
                          Case{false, false, true, true}}) {
        saves->Data()->Settings->Sound = c.sound;
        saves->Data()->Settings->Music = c.music;
        // The switches reach the mixer during a frame, not at the moment they are written.
        Frames(1);
        EXPECT_EQ(AudioMixer::muted(AudioGroup::Sound), c.soundMuted) << c.sound << c.music;
        EXPECT_EQ(AudioMixer::muted(AudioGroup::Music), c.musicMuted) << c.sound << c.music;
    }
}

}  // namespace
