/*
 * Applies hits to animals built from their templates and checks the result codes, the order of
 * events, the effects shown and the bleeding that follows. Hits enter either at a zone, which
 * scales the damage and passes it on, or directly at the health handler. The fixture writes the
 * health events into one list, so their order can be compared, and keeps the zone's hit event in
 * another. The bleeding tests add a clock and raise its minute event themselves, since bleeding
 * takes health by the game minute while its duration runs on frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/dog/DogActor.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AIBleedingComponent.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "support/TestWorld.h"

namespace {

class AnimalHealthTest : public kvtest::WorldTest {
protected:
    // The player object carries a PlayerManager and serves as the attacker in most hits, which is
    // what makes them count as the player's.
    AnimalHealthTest() {
        if (!engine::PrefabRegistry::Has("Wolf")) RegisterWildlifePrefabs();
        player = engine::GameObject::Create("Player", *world);
        player->AddComponent<PlayerManager>();
        tokens.push_back({&AIHealthHandler::OnPlayerDamageAccepted,
                          AIHealthHandler::OnPlayerDamageAccepted.Add([this] { events.push_back("PlayerDamage"); })});
        weaponToken = AIHealthHandler::OnPlayerWeaponDamageAccepted.Add([this](const IWeapon*) { events.push_back("Weapon"); });
        // Kept out of `events`, so the expected sequences there hold health events alone.
        hitToken = AIHittableCollider::OnAnimalHit.Add([this](const AnimalConfig* c) { animalHits.push_back(c); });
    }
    // The static events would otherwise keep lambdas that point into a destroyed fixture. They are
    // removed while the world still stands.
    ~AnimalHealthTest() override {
        for (auto& [event, token] : tokens) event->Remove(token);
        AIHealthHandler::OnPlayerWeaponDamageAccepted.Remove(weaponToken);
        AIHittableCollider::OnAnimalHit.Remove(hitToken);
        world.reset();
        SingletonInstances::ClearAll();
    }

    // Subscribes after Create, so whatever Create itself raises is not recorded. No tokens are
    // kept for these two, because the world and its animals are reset while `events` still exists.
    AIController* Animal(const char* species) {
        engine::GameObject* go = engine::Instantiate(species, engine::Vector3{0, 0, 0});
        auto* controller = go->GetComponent<AIController>();
        controller->Create();
        AIHealthHandler* health = controller->Health();
        health->OnChangeHealthEvent.Add([this](float) { events.push_back("Change"); });
        health->OnDieEvent.Add([this] { events.push_back("Die"); });
        return controller;
    }
    // The name has to be a child of the template, such as Head, Body or Legs, because the result
    // of Find is used without a check.
    AIHittableCollider* Zone(AIController* animal, const char* name) {
        return animal->gameObject()->transform()->Find(name)->gameObject()->GetComponent<AIHittableCollider>();
    }

    engine::GameObject* player = nullptr;
    std::vector<std::string> events;
    std::vector<const AnimalConfig*> animalHits;
    std::vector<std::pair<engine::Event<>*, int>> tokens;
    int weaponToken = 0;
    int hitToken = 0;
};

// The cases share one wolf and their order matters: it starts with 100 points, two hits of 30
// leave 40, the shot of 500 kills it, and the last case then finds it dead. The animal's own
// events come before the player's, and the weapon event comes last.
TEST_F(AnimalHealthTest, EachOutcomeRaisesItsEventsInOrder) {
    Weapon rifle;
    struct Case {
        const char* what;
        float damage;
        bool weapon;
        AnimalDamageResult result;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"accepted", 30.0f, false, AnimalDamageResult::Accepted, {"Change", "PlayerDamage"}},
        {"a shot", 30.0f, true, AnimalDamageResult::Accepted, {"Change", "PlayerDamage", "Weapon"}},
        {"no damage", 0.0f, false, AnimalDamageResult::InvalidDamage, {}},
        {"killing", 500.0f, true, AnimalDamageResult::Accepted, {"Change", "Die", "PlayerDamage", "Weapon"}},
        {"dead", 30.0f, false, AnimalDamageResult::Dead, {}},
    };
    AIController* wolf = Animal("Wolf");
    for (const Case& c : cases) {
        events.clear();
        // Without a weapon the shot still counts as the player's damage but raises no weapon
        // event.
        ShotHitData shot(c.weapon ? &rifle : nullptr, player, {}, c.damage);
        EXPECT_EQ(wolf->Health()->TryApplyDamage(&shot), c.result) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
    }
    EXPECT_TRUE(wolf->Health()->WasLastKilledByPlayer());

    AIController* deer = Animal("Deer");
    events.clear();
    EXPECT_EQ(deer->Health()->TryApplyDamage(nullptr), AnimalDamageResult::InvalidHitData);
    // Paused health refuses a valid hit with its own result, different from that of a dead animal,
    // and neither refusal raises an event or costs a point.
    deer->Health()->GetHealth().Pause();
    HitData bite(player, {}, 10.0f);
    EXPECT_EQ(deer->Health()->TryApplyDamage(&bite), AnimalDamageResult::HealthInactive);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(deer->GetNormalizedHealth(), 1.0f);
}

// The zone writes the scaled damage back into the hit: 10 on the head becomes 20, and the wolf
// drops from 100 to 80.
TEST_F(AnimalHealthTest, AZoneScalesTheDamageTheHealthSeesAndTheDeadBodyTakesNoMoreHits) {
    AIController* wolf = Animal("Wolf");
    AIHittableCollider* head = Zone(wolf, "Head");
    ASSERT_FLOAT_EQ(head->DamageModifier(), 2.0f);
    HitData hit(player, {}, 10.0f);
    head->Hit(hit);
    EXPECT_FLOAT_EQ(hit.Damage, 20.0f);
    EXPECT_FLOAT_EQ(wolf->GetAbsoluteHealth(), 80.0f);

    HitData kill(player, {}, 100.0f);
    Zone(wolf, "Body")->Hit(kill);
    EXPECT_FALSE(wolf->IsAlive());
    // Death switches off the colliders of all three zones, so later blows have nothing to strike.
    for (const char* zone : {"Head", "Body", "Legs"}) EXPECT_FALSE(Zone(wolf, zone)->ZoneCollider()->enabled()) << zone;
}

// The zone reports the hit before damage matters: a strike of 0 raises the event and leaves the
// health full. The attacker must be the player's object itself, so a child of it is not counted
// even with real damage.
TEST_F(AnimalHealthTest, APlayerStrikeOfNoDamageStillCountsAsAnAnimalHitButOnlyFromThePlayersOwnObject) {
    AIController* hare = Animal("Rabbit");
    HitData strike(player, {}, 0.0f);
    Zone(hare, "Body")->Hit(strike);
    ASSERT_EQ(animalHits.size(), 1u);
    EXPECT_EQ(animalHits[0], hare->Config());
    EXPECT_FLOAT_EQ(hare->GetNormalizedHealth(), 1.0f);

    // An arrow below the player's object is not the player himself.
    auto* arrow = engine::GameObject::Create("Arrow", *world);
    arrow->transform()->SetParent(player->transform());
    HitData byArrow(arrow, {}, 5.0f);
    Zone(hare, "Body")->Hit(byArrow);
    EXPECT_EQ(animalHits.size(), 1u);
}

// The coat effect answers to each blow that lands, while the blood needs damage and a survivor.
// The killing blow stands last because the dead wolf's zones take no more hits.
TEST_F(AnimalHealthTest, EveryBlowShowsAtItsPointOnTheCoatAndOnlyASurvivedWoundSpraysBlood) {
    AIController* wolf = Animal("Wolf");
    engine::ParticleSystem* blood = wolf->Health()->HitFx();
    AIHittableCollider* body = Zone(wolf, "Body");
    engine::ParticleSystem* coat = body->HitFx();
    ASSERT_TRUE(blood && coat) << "the template carries both effects";
    struct Case {
        const char* what;
        float damage;
        bool coat, blood;
    };
    const Case cases[] = {
        {"a harmless strike", 0.0f, true, false},
        {"a wound", 20.0f, true, true},
        {"the killing blow", 500.0f, true, false},
    };
    const engine::Vector3 at{0.1f, 0.35f, -0.2f};
    for (const Case& c : cases) {
        // Both effects are emptied before each blow, so isPlaying speaks for this blow and not for
        // the one before.
        blood->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        coat->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        HitData hit(player, at, c.damage);
        body->Hit(hit);
        EXPECT_EQ(coat->isPlaying(), c.coat) << c.what;
        EXPECT_EQ(blood->isPlaying(), c.blood) << c.what;
        if (c.coat) {
            // The effect has to be moved to the hit point itself, not left at the place it has in
            // the template.
            EXPECT_EQ(coat->transform()->position(), at) << c.what;
        }
        if (c.blood) {
            EXPECT_EQ(blood->transform()->position(), at) << c.what;
        }
    }
}

// NaN is tried beside the negative factor because every ordered comparison with it is false, so a
// plain test for less than zero would let it through.
TEST_F(AnimalHealthTest, ABadZoneFactorReadsAsOne) {
    AIController* wolf = Animal("Wolf");
    AIHittableCollider* legs = Zone(wolf, "Legs");
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        legs->SetDamageModifier(bad);
        EXPECT_FLOAT_EQ(legs->DamageModifier(), 1.0f);
    }
}

// Adds the game clock that the bleeding depends on for its minutes and for knowing when time is
// being skipped.
class BleedingTest : public AnimalHealthTest {
protected:
    BleedingTest() {
        clock = engine::GameObject::Create("TimeSystem", *world)->AddComponent<TimeSystem>();
    }
    // The hit comes first, because whether the panic leads to bleeding depends on who dealt the
    // last wound. Its 10 points leave the deer alive with 90.
    void Panic(AIController* animal, engine::GameObject* attacker) {
        HitData hit(attacker, {}, 10.0f);
        animal->Health()->Hit(hit);
        bleeding = animal->gameObject()->GetComponent<AIBleedingComponent>();
        // The combat decisions would send it into panic; the trigger selector's way in is enough.
        animal->RefreshGoal(AIBehaviourStates::Panic);
    }
    TimeSystem* clock = nullptr;
    AIBleedingComponent* bleeding = nullptr;
};

TEST_F(BleedingTest, APanickingAnimalBleedsUnlessAnAnimalOrTheDogWoundedIt) {
    engine::GameObject* wolfAttacker = engine::Instantiate("Wolf", engine::Vector3{5, 0, 0});
    auto* dog = engine::GameObject::Create("Dog", *world);
    dog->AddComponent<DogActor>();
    struct Case {
        const char* what;
        engine::GameObject* attacker;
        bool bleeds;
    };
    // Each attacker gets a fresh deer, so no wound or attacker carries over to the next case.
    for (const Case& c : {Case{"player", player, true}, Case{"wolf", wolfAttacker, false}, Case{"dog", dog, false}}) {
        AIController* deer = Animal("Deer");
        Panic(deer, c.attacker);
        EXPECT_EQ(deer->Health()->IsBleeding(), c.bleeds) << c.what;
    }
}

// The rate is 100 / 90, about 1.11 points a minute, and 30 minutes of it take about 33 points. The
// deer has 90 left after the wound, so the bleeding ends by its time and not by death.
TEST_F(BleedingTest, EachGameMinuteTakesTheMaximumOverHoursToKillTimesSixtyAndABleedEndsAfterThirtySeconds) {
    AIController* deer = Animal("Deer");
    Panic(deer, player);
    ASSERT_TRUE(bleeding->IsBleeding());
    const float perMinute = bleeding->DamagePerMinute();
    // The deer's template: 1.5 hours to drain its 100 points.
    EXPECT_FLOAT_EQ(perMinute, 100.0f / (1.5f * 60.0f));
    // Read after the wound, so its 10 points are not counted as bleeding.
    const float before = deer->GetAbsoluteHealth();
    // A game minute each second of frames, as the clock runs them.
    for (int minute = 1; minute <= 31; ++minute) {
        // A second of frames passes before each minute is raised, so after 30 rounds the time is
        // just used up. Round 31 makes sure that it has ended.
        Frames(10, 0.1f);
        TimeSystem::OnNewMinute.Invoke(minute);
    }
    EXPECT_FALSE(bleeding->IsBleeding());
    const float lost = before - deer->GetAbsoluteHealth();
    // Whether the minute on the boundary still counts is left open: 1.5 minutes of tolerance
    // accepts 29, 30 or 31 of them.
    EXPECT_NEAR(lost, 30.0f * perMinute, 1.5f * perMinute);
    // The bleeding is the animal's own: the player stays its last attacker.
    EXPECT_EQ(deer->Health()->LastExternalAttacker(), player);
}

// The minutes are raised with no frame in between, so the clock is still in skip mode for all
// five. Without that rule they would cost about 5.6 points.
TEST_F(BleedingTest, NoHealthIsLostWhileTimeIsSkipped) {
    AIController* deer = Animal("Deer");
    Panic(deer, player);
    ASSERT_TRUE(clock->SkipTime(120));
    const float before = deer->GetAbsoluteHealth();
    ASSERT_TRUE(clock->IsSkipMode());
    for (int minute = 1; minute <= 5; ++minute) TimeSystem::OnNewMinute.Invoke(minute);
    EXPECT_FLOAT_EQ(deer->GetAbsoluteHealth(), before);
}

// The record says bleeding in every case, so the seconds alone decide: 12 is kept, 0 stands for
// the full 30, and a negative or NaN time cancels the bleeding. The saved health of 60 is restored
// either way.
TEST_F(BleedingTest, ASavedBleedingResumesWithItsTimeAndUnusableTimesLoadAsNotBleeding) {
    struct Case {
        float seconds;
        bool bleeds;
        float remaining;
    };
    for (const Case& c : {Case{12.0f, true, 12.0f}, Case{0.0f, true, 30.0f}, Case{-3.0f, false, 0.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), false, 0.0f}}) {
        AIController* deer = Animal("Deer");
        AnimalSaveData record;
        record.Health = 60.0f;
        record.IsBleeding = true;
        record.BleedingRemainingSeconds = c.seconds;
        deer->Load(record);
        EXPECT_EQ(deer->Health()->IsBleeding(), c.bleeds) << c.seconds;
        EXPECT_FLOAT_EQ(deer->Health()->GetRemainingBleedSeconds(), c.remaining) << c.seconds;
        EXPECT_FLOAT_EQ(deer->GetAbsoluteHealth(), 60.0f);
    }
}

}  // namespace
