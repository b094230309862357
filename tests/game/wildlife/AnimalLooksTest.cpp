/*
 * Checks what a player sees and hears of an animal: its animations, its sounds and the
 * completeness of the species templates. The animation tests replace the movement source with an
 * event and a value of their own, so they decide when a state changes and what the animator finds
 * when it is enabled. The sound tests use generated clips whose names tell which cue is playing,
 * and run frames to let clips end and loops time out. The last test walks through all species and
 * makes sure that each template has the parts and states the components ask for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationPrefabs.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/services/Settings.h"
#include "game/wildlife/AIAnimator.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/AISoundController.h"
#include "game/wildlife/AIVision.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/SoundEvent.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "support/TestWorld.h"

namespace {

// One name stands for each set of prefabs. The checks let all fixtures call this, since the
// registry is shared between tests.
void RegisterLooks() {
    if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
    if (!engine::PrefabRegistry::Has("Model")) engine::RegisterAnimationPrefabs();
    if (!engine::PrefabRegistry::Has("Wolf")) RegisterWildlifePrefabs();
}

class AnimalLooksTest : public kvtest::WorldTest {
protected:
    AnimalLooksTest() { RegisterLooks(); }
    ~AnimalLooksTest() override {
        world.reset();
        SingletonInstances::ClearAll();
    }
};

// ----- animation ---------------------------------------------------------------------------------

class AnimalAnimationTest : public AnimalLooksTest {
protected:
    // The wolf's template, its movement announced by the test.
    AnimalAnimationTest() {
        wolf = engine::Instantiate("Wolf")->GetComponent<AIController>();
        look = wolf->GetComponent<AIAnimator>();
        // Switched off before the source is replaced, so nothing plays until a test enables it and
        // sees the first state chosen.
        look->SetEnabled(false);
        look->SetMovementSource(&moved, [this] { return current; });
        wolf->Create();
    }
    // The animator unsubscribes from `moved` as the world goes: the world goes first.
    ~AnimalAnimationTest() override { world.reset(); }
    // Sets the value before raising the event, so the animator gets the same answer whether it
    // listens or asks.
    void Move(AIMovementStates state) {
        current = state;
        moved.Invoke(state);
    }
    std::string Playing() const { return look->GetAnimator()->currentStateName(0); }
    // A leg deep in the model, whose rotation changes with the pose and so shows whether the
    // animation is moving.
    engine::Transform* Leg() const { return wolf->transform()->Find("Model/Body/Pivot/LegFL"); }

    AIController* wolf = nullptr;
    AIAnimator* look = nullptr;
    // Being a member of this class, it is destroyed before the base destructor runs, so the world
    // reset there would come too late for the animator to unsubscribe.
    engine::Event<AIMovementStates> moved;
    AIMovementStates current = AIMovementStates::Run;
};

// No frame passes between enabling and the check, so the state has to be started directly. Running
// plays at 1.2 and walking at 1.0.
TEST_F(AnimalAnimationTest, AnAnimalEnabledWhileRunningShowsItsRunAtOnceAtTheTablesSpeed) {
    look->SetEnabled(true);
    EXPECT_EQ(Playing(), "Run");
    EXPECT_FLOAT_EQ(look->GetAnimator()->speed(), 1.2f);
    Move(AIMovementStates::Walk);
    EXPECT_EQ(Playing(), "Walk");
    EXPECT_FLOAT_EQ(look->GetAnimator()->speed(), 1.0f);
    // Switched off and on again while it walks: the walk at once, no waiting for a change.
    look->SetEnabled(false);
    // Changed without raising the event, so Attack can only come from asking the source when the
    // animator is enabled.
    current = AIMovementStates::Attack;
    look->SetEnabled(true);
    EXPECT_EQ(Playing(), "Attack");
}

// The animal dies while running, so the speed stays at 1.2. Movement is ignored from then on, but
// a landing still takes over from the death animation.
TEST_F(AnimalAnimationTest, AfterDeathMovementPlaysNothingWhileEveryLandingStillPlays) {
    look->SetEnabled(true);
    wolf->Health()->GetHealth().DecreaseHealth(1000.0f);
    EXPECT_EQ(Playing(), "Death");
    EXPECT_FLOAT_EQ(look->GetAnimator()->speed(), 1.2f) << "the death runs at the last movement's speed";
    Move(AIMovementStates::Walk);
    EXPECT_EQ(Playing(), "Death");
    look->OnHitGround();
    EXPECT_EQ(Playing(), "HitGround");
    // Moves the landing on from its start, without which the zero time below would not prove a
    // restart.
    Frames(10);
    look->OnHitGround();
    EXPECT_EQ(Playing(), "HitGround");
    EXPECT_FLOAT_EQ(look->GetAnimator()->currentNormalizedTime(0), 0.0f) << "each landing starts it again";
}

TEST_F(AnimalAnimationTest, APauseFreezesThePoseAndResumeGoesOnFromIt) {
    look->SetEnabled(true);
    // A few frames first, so the pose that is frozen lies somewhere within the run.
    Frames(7);
    look->Pause();
    const engine::Quaternion frozen = Leg()->localRotation();
    Frames(10);
    EXPECT_EQ(Leg()->localRotation(), frozen);
    look->Resume();
    Frames(3);
    EXPECT_NE(Leg()->localRotation(), frozen);
}

TEST_F(AnimalLooksTest, ARepeatedOrMissingMovementStateIsLoggedAndTheFirstRowKept) {
    // Set up before the table is filled, because the warning about the double row comes from
    // SetStates.
    engine::LogCapture logs;
    auto* object = engine::GameObject::Create("Hare", *world);
    auto* look = object->AddComponent<AIAnimator>();
    auto* animator = object->AddComponent<engine::Animator>();
    look->SetAnimator(animator);
    look->SetStates({{AIMovementStates::Walk, {"Hop", 1.0f}}, {AIMovementStates::Walk, {"Skip", 2.0f}}}, "Death", "", "Rabbit");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Rabbit: movement state Walk is in the table twice"));
    ASSERT_NE(look->Entry(AIMovementStates::Walk), nullptr);
    EXPECT_EQ(look->Entry(AIMovementStates::Walk)->Name, "Hop");
    // Asked for twice on purpose: a missing state is logged the first time and then passed over in
    // silence.
    look->OnStateChanged(AIMovementStates::Run);
    look->OnStateChanged(AIMovementStates::Run);
    EXPECT_EQ(logs.Count("Rabbit: no animation for movement state Run"), 1);
}

// ----- sounds ------------------------------------------------------------------------------------

std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
    return engine::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1, 8000);
}

class AnimalSoundTest : public AnimalLooksTest {
protected:
    AnimalSoundTest() {
        // The settings are shared by the whole program, so the old value is kept and put back in
        // the destructor.
        soundWas = Settings::Current().Sound;
        Settings::Current().Sound = true;
        idle = Event("idle", 1, 2.0f);
        spotted = Event("spotted", 2, 2.0f);
        bite = Event("bite", 1, 2.0f);
        growl = Event("growl", 2, 1.0f, true);
        howl = Event("howl", 1, 1.0f, true);
        death = Event("death", 4, 1.5f);
        silent.Priority = 1;
        // Two types alone are listed, so a request for any other finds nothing. The remaining cues
        // are played by pointer and need no entry.
        registry.SoundList = {{AISoundEventType::Idle, idle}, {AISoundEventType::Death, death}};
        registry.Build("Wolf");
        object = engine::GameObject::Create("Wolf", *world);
        source = object->AddComponent<engine::AudioSource>();
        voice = object->AddComponent<AISoundController>();
        voice->SetAudioSource(source);
        voice->SetRegistry(&registry);
    }
    ~AnimalSoundTest() override { Settings::Current().Sound = soundWas; }

    static Sound::SoundEvent Event(const char* name, int priority, float seconds, bool looped = false) {
        Sound::SoundEvent e;
        e.Priority = priority;
        e.IsLooped = looped;
        e.SetAudioClips({Clip(name, seconds)});
        return e;
    }
    // A clip that has ended or was stopped counts as nothing, even if the source still holds it.
    std::string Heard() const { return source->isPlaying() && source->clip() ? source->clip()->name() : "nothing"; }
    // Steps of 0.05 s, rounded to the nearest count, so 0.5 s gives 10 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 20.0f + 0.5f), 0.05f); }

    bool soundWas = true;
    Sound::SoundEvent idle, spotted, bite, growl, howl, death, silent;
    Sound::SoundEventRegistry registry;
    engine::GameObject* object = nullptr;
    engine::AudioSource* source = nullptr;
    AISoundController* voice = nullptr;
};

// The clips last 2 s, so after 0.5 s the first is still playing and after 2.5 s it is over. Idle
// and bite both have priority 1, and a tie goes to the one already playing.
TEST_F(AnimalSoundTest, APlayingCueGivesWayOnlyToAStrictlyHigherPriority) {
    struct Case {
        const char* what;
        Sound::SoundEvent* first;
        Sound::SoundEvent* second;
        float between;
        const char* heard;
    };
    const std::vector<Case> cases = {
        {"a spotted victim cuts the idle call", &idle, &spotted, 0.5f, "spotted"},
        {"an idle call during a bite of its priority is refused", &bite, &idle, 0.5f, "bite"},
        {"a lower cue is refused", &spotted, &idle, 0.5f, "spotted"},
        {"once the first has ended anything plays", &spotted, &idle, 2.5f, "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        voice->PlayEvent(c.first);
        Seconds(c.between);
        voice->PlayEvent(c.second);
        EXPECT_EQ(Heard(), c.heard);
        // Stopping the source and letting time pass keeps one case's cue from blocking the next.
        source->Stop();
        Seconds(2.5f);
    }
}

TEST_F(AnimalSoundTest, ALoopRequestedEveryFrameStopsAfterItsTimeAndStartsAgainOnTheNextRequest) {
    voice->PlayEvent(&growl);
    EXPECT_EQ(Heard(), "growl");
    for (int frame = 0; frame < 104; ++frame) {
        voice->PlayEvent(&growl);
        Frame(0.05f);
        if (frame == 98) {
            EXPECT_EQ(Heard(), "growl") << "still within its 5 s";
        }
    }
    // Past 5 s it was stopped once, and the request of the next frame started it again.
    EXPECT_EQ(Heard(), "growl");
    EXPECT_LT(voice->LoopTime(), 1.0f);
}

// A loop cut short by a higher cue leaves its gathered time behind: the next loop gets its full 5 s.
TEST_F(AnimalSoundTest, ANewLoopGetsItsFullTimeAfterAnEarlierLoopWasCutShort) {
    voice->PlayEvent(&howl);
    Seconds(3.0f);
    // Still above the howl's 1, so the death cue cuts it off, and its 1.5 s are over before the
    // growl is asked for.
    death.Priority = 3;
    voice->PlayEvent(&death);
    EXPECT_EQ(Heard(), "death");
    Seconds(2.0f);
    voice->PlayEvent(&growl);
    EXPECT_EQ(Heard(), "growl");
    // If the howl's 3 s were carried over, the growl would stop after 2 s and be silent here. It
    // lasts past 4.8 s and is gone by 5.2 s.
    Seconds(4.8f);
    EXPECT_EQ(Heard(), "growl");
    Seconds(0.4f);
    EXPECT_EQ(Heard(), "nothing");
    EXPECT_EQ(voice->CurrentEvent(), nullptr);
}

TEST_F(AnimalSoundTest, TheSoundSettingTheRegistryAndEmptyEventsDecideWhatStarts) {
    // With the setting off nothing starts, and what plays goes on.
    voice->PlayEvent(&idle);
    Settings::Current().Sound = false;
    // Its priority of 2 would beat the idle call, so the refusal comes from the setting alone.
    voice->PlayEvent(&spotted);
    EXPECT_EQ(Heard(), "idle");
    source->Stop();
    voice->PlayEvent(&spotted);
    EXPECT_EQ(Heard(), "nothing");
    Settings::Current().Sound = true;

    // A type the registry lacks plays nothing; an event without clips is silence, yet current.
    voice->PlayEvent(AISoundEventType::Whining);
    EXPECT_EQ(Heard(), "nothing");
    voice->PlayEvent(&silent);
    EXPECT_EQ(voice->CurrentEvent(), &silent);
    EXPECT_EQ(source->clip(), nullptr);
    // The silent event has the same priority of 1 and is current, but as it plays nothing it does
    // not hold back the next cue.
    voice->PlayEvent(AISoundEventType::Idle);
    EXPECT_EQ(voice->CurrentEvent(), registry.GetSoundEvent(AISoundEventType::Idle));
}

// The death sound has priority 4 and cuts the idle call. From then on nothing else may start, not
// even once it has finished.
TEST_F(AnimalSoundTest, AfterDeathOnlyTheDeathSoundIsHeardToItsEnd) {
    auto* hub = object->AddComponent<AIController>();
    auto* health = object->AddComponent<AIHealthHandler>();
    health->SetController(hub);
    hub->SetParts(health, nullptr, nullptr);
    voice->SetController(hub);
    hub->Create();
    voice->PlayEvent(AISoundEventType::Idle);
    health->GetHealth().DecreaseHealth(1000.0f);
    EXPECT_EQ(Heard(), "death");
    voice->PlayEvent(&spotted);
    Seconds(1.0f);
    // A second request for the death sound leaves it running: after 1 s the source stands past 0.9
    // s, where a restart would put it near zero.
    voice->PlayEvent(AISoundEventType::Death);
    EXPECT_EQ(Heard(), "death");
    EXPECT_GT(source->time(), 0.9f) << "not restarted";
    // Brings the total to 1.7 s, past the clip's 1.5 s.
    Seconds(0.7f);
    EXPECT_EQ(Heard(), "nothing");
    voice->PlayEvent(&idle);
    EXPECT_EQ(Heard(), "nothing");
}

TEST_F(AnimalSoundTest, TheTimedCallComesAfterAWholeNumberOfSecondsDrawnAnewEachTime) {
    // A fixed seed makes the drawn intervals the same in every run.
    engine::Random::InitState(7);
    auto* timed = object->AddComponent<AITimedSoundController>();
    timed->SetSoundController(voice);
    timed->SetSoundEvent(&idle);
    // The upper bound is left out: whole seconds from 5 to 9 can be drawn.
    timed->SetTimeToPlay(5, 10);
    Frame(0.05f);  // its first frame draws the first interval
    std::set<float> drawn;
    for (int i = 0; i < 12; ++i) {
        timed->ResetTimer();
        const float t = timed->RandomTime();
        EXPECT_GE(t, 5.0f);
        EXPECT_LE(t, 9.0f);
        EXPECT_EQ(t, static_cast<float>(static_cast<int>(t)));
        drawn.insert(t);
    }
    // Twelve draws from five values must give at least two different ones, or the interval is not
    // being drawn again.
    EXPECT_GT(drawn.size(), 1u);

    // It plays once its interval has passed, then waits out a fresh one.
    timed->ResetTimer();
    const float wait = timed->RandomTime();
    // Stops 0.2 s short of the interval; the next 0.4 s carry the timer past it, and the 2 s call
    // is still sounding when it is checked.
    Seconds(wait - 0.2f);
    EXPECT_EQ(Heard(), "nothing");
    Seconds(0.4f);
    EXPECT_EQ(Heard(), "idle");
}

// Reading files at the first bite would fall in the middle of play. The clips are given by path
// here, unlike the generated ones, so loading can be told apart from building the registry.
TEST_F(AnimalSoundTest, TheSpeciesVoiceIsReadWhenItsFirstAnimalStartsNotAtTheFirstCall) {
    Sound::SoundEventRegistry fromFiles;
    Sound::SoundEvent bites;
    bites.Clips = {"audio/wolf_bite_1.wav", "audio/wolf_bite_2.wav"};
    fromFiles.SoundList = {{AISoundEventType::Attack, bites}};
    fromFiles.Build("Wolf");
    engine::GameObject* wolf = engine::GameObject::Create("Wolf2", *world);
    wolf->AddComponent<engine::AudioSource>();
    auto* voiceOfFiles = wolf->AddComponent<AISoundController>();
    voiceOfFiles->SetRegistry(&fromFiles);
    const Sound::SoundEvent* event = fromFiles.GetSoundEvent(AISoundEventType::Attack);
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(event->IsLoaded());
    // The component's start falls in this first frame, after the registry has been set.
    Frame();
    EXPECT_TRUE(event->IsLoaded()) << "read at the start, before any bite is heard";
    EXPECT_NE(event->AudioClip(), nullptr);
}

// ----- content -----------------------------------------------------------------------------------

TEST_F(AnimalLooksTest, EverySpeciesTemplateHasItsZonesEyeAndAModelForEveryMovementState) {
    // Walks the enum itself, so a new species is tested as soon as it is added. Its template has
    // to be registered under the enumerator's name. A failed ASSERT ends the whole test, leaving
    // later species unchecked.
    for (AITypes type : engine::EnumMembers<AITypes>()) {
        const std::string name(engine::EnumName(type));
        SCOPED_TRACE(name);
        // Created anew for each species, so a warning is counted against the template that caused
        // it.
        engine::LogCapture logs;
        engine::GameObject* animal = engine::Instantiate(name);
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->GetComponentsInChildren<AIHittableCollider>().size(), 3u);
        EXPECT_NE(animal->transform()->Find("Eye"), nullptr);
        auto* look = animal->GetComponent<AIAnimator>();
        ASSERT_NE(look, nullptr);
        engine::Animator* animator = look->GetAnimator();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->runtimeAnimatorController(), nullptr) << "its controller loads";
        for (AIMovementStates state : engine::EnumMembers<AIMovementStates>()) {
            const AnimationStateData* entry = look->Entry(state);
            ASSERT_NE(entry, nullptr) << engine::EnumName(state);
            // A row in the table is not enough: the controller must also have a state of that name
            // on layer 0, or there would be nothing to play.
            EXPECT_TRUE(animator->HasState(0, engine::Animator::StringToHash(entry->Name))) << entry->Name;
        }
        // Death and landing are played outside the movement table, so the loop above does not
        // cover them.
        EXPECT_TRUE(animator->HasState(0, engine::Animator::StringToHash("Death")));
        EXPECT_TRUE(animator->HasState(0, engine::Animator::StringToHash("HitGround")));
        EXPECT_NE(animal->GetComponent<AISoundController>(), nullptr);
        EXPECT_FALSE(logs.Contains(engine::LogLevel::Warning, "")) << "the template builds without a warning";
    }
}

}  // namespace
