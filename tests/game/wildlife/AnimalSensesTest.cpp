/*
 * Checks what a wolf can perceive and whom it remembers. The fixture builds the player and a
 * registry of combat actors, and each test places a wolf from its prefab and asks its vision, its
 * target suppliers or its damage sense directly, not waiting for the animal to act. Hearing is a
 * plain distance, while sight needs range, cone and a clear line; blizzard and crouch scale these
 * values when they are read. Static events and the prefab registry are shared between tests, so
 * they are guarded or cleaned up by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/progression/SkillSystem.h"
#include "game/world/BlizzardController.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/AISensesTargetSupplier.h"
#include "game/wildlife/AIVision.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActorRegistry.h"
#include "game/wildlife/DamageSenseTargetSupplier.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/PlayerCombatActor.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "tests/game/player/PlayerTest.h"

namespace {

// The player's template standing at the origin; a wolf (30 m sight over 120°, 8 m hearing) put
// where each case wants it, looking along +z.
class AnimalSensesTest : public kvtest::PlayerTest {
protected:
    AnimalSensesTest() {
        // The prefab registry is static and may still hold the wolf from an earlier test, so
        // registering happens only once.
        if (!engine::PrefabRegistry::Has("Wolf")) RegisterWildlifePrefabs();
        // In place before the player is built and before a wolf is made, so those who look for the
        // registry find it.
        engine::GameObject::Create("CombatActorRegistry", *world)->AddComponent<CombatActorRegistry>();
        Build();
    }
    AIController* Wolf(engine::Vector3 position, float yaw = 0.0f) {
        engine::GameObject* go = engine::Instantiate("Wolf", position);
        go->transform()->SetEulerAngles({0, yaw, 0});
        auto* wolf = go->GetComponent<AIController>();
        // Called after the animal is placed and turned, so it starts from the position the case
        // asks for.
        wolf->Create();
        return wolf;
    }
    // Asks the vision about this one object, without going through suppliers or any goal of the
    // animal.
    bool Perceives(AIController* wolf) { return wolf->gameObject()->GetComponent<AIVision>()->CanDetectSpecificTarget(player); }
    engine::GameObject* Rock(engine::Vector3 position) {
        auto* rock = engine::GameObject::Create("Rock", *world);
        rock->transform()->SetPosition(position);
        rock->AddComponent<engine::BoxCollider>()->SetSize({3, 4, 1});
        return rock;
    }
};

// Hearing reaches 8 m and ignores both direction and rocks, so the wolf 7 m away perceives the
// player in either case. At 20 m only sight is left: 120° of cone means 60° to each side, and a
// player beside the wolf is 90° off its line of view.
TEST_F(AnimalSensesTest, HearingReachesThroughAnythingAndSightNeedsTheConeAndAClearLine) {
    struct Case {
        const char* what;
        engine::Vector3 wolf;
        float yaw;
        bool rock;
        bool perceived;
    };
    // The wolf's eye sits at the front of its head, about 0.7 m up; distances are from it.
    const std::vector<Case> cases = {
        {"heard behind its back", {0, 0, 7.0f}, 0.0f, false, true},
        {"heard behind a rock", {0, 0, -7.0f}, 0.0f, true, true},
        {"seen ahead", {0, 0, -20.0f}, 0.0f, false, true},
        {"ahead behind a rock", {0, 0, -20.0f}, 0.0f, true, false},
        {"beside, out of the cone", {-20.0f, 0, 0}, 0.0f, false, false},
        {"beyond sight", {0, 0, -40.0f}, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        AIController* wolf = Wolf(c.wolf, c.yaw);
        // The player stands at the origin, so half the wolf's position is the middle of the line
        // between them: for a wolf at z = -20 the rock stands at z = -10.
        engine::GameObject* rock = c.rock ? Rock((c.wolf + engine::Vector3{0, 0, 0}) * 0.5f) : nullptr;
        Frames(1);
        EXPECT_EQ(Perceives(wolf), c.perceived) << c.what;
        // Both go at once, so that no rock of this case blocks the view in the next.
        world->DestroyImmediate(wolf->gameObject());
        if (rock) world->DestroyImmediate(rock);
    }
}

TEST_F(AnimalSensesTest, SomethingExactlyAtTheHearingDistanceIsHeardAndJustBeyondItBesideTheAnimalIsNot) {
    AIController* wolf = Wolf({0, 0, -20.0f});
    auto* vision = wolf->gameObject()->GetComponent<AIVision>();
    const engine::Vector3 eye = wolf->gameObject()->transform()->Find("Eye")->position();
    ASSERT_EQ(eye.x, 0.0f) << "the offset below is exact only along an axis through the eye";
    const float hear = vision->HearRange();
    auto* beside = engine::GameObject::Create("Beside", *world);
    // Same height and depth as the eye, so the distance is exactly the x offset. Along x the
    // object is also 90° from the wolf's view along +z, which leaves hearing as the only sense
    // that can find it.
    beside->transform()->SetPosition({hear, eye.y, eye.z});
    Frames(1);
    EXPECT_TRUE(vision->CanDetectSpecificTarget(beside));
    // With 8 m of hearing this is 8 mm too far. No frame passes before the question, so the answer
    // has to come from the object's present place.
    beside->transform()->SetPosition({hear * 1.001f, eye.y, eye.z});
    EXPECT_FALSE(vision->CanDetectSpecificTarget(beside)) << "beyond hearing and out of the cone";
}

TEST_F(AnimalSensesTest, OnlyThePlayersOwnBlowOrShotCountsAsHisAnimalHit) {
    AIController* wolf = Wolf({0, 0, -20.0f});
    std::vector<const AnimalConfig*> hits;
    // The event is static and the handler writes to a local list, so it must be removed before the
    // test ends; a later hit would otherwise write to a list that is gone.
    const int token = AIHittableCollider::OnAnimalHit.Add([&](const AnimalConfig* c) { hits.push_back(c); });
    auto* body = wolf->gameObject()->transform()->Find("Body")->gameObject()->GetComponent<AIHittableCollider>();
    auto* arrow = engine::GameObject::Create("Arrow", *world);
    // Hanging below the player is not enough: the hit is judged by the object named in it, and
    // that is the arrow.
    arrow->transform()->SetParent(player->transform());
    // No damage at all, yet it counts, so the event tells of hits and not of wounds.
    HitData strike(player, {}, 0.0f);
    // The shot names the player separately from its first argument, which is null here.
    ShotHitData bullet(nullptr, player, {}, 10.0f);
    HitData byArrow(arrow, {}, 10.0f);
    body->Hit(strike);
    body->Hit(bullet);
    body->Hit(byArrow);
    AIHittableCollider::OnAnimalHit.Remove(token);
    EXPECT_EQ(hits, (std::vector<const AnimalConfig*>{wolf->Config(), wolf->Config()}))
        << "the strike and the bullet, not the arrow below the player";
}

// The first object a detection takes, in the list's order, and what its debug switch writes.
struct ListedTargets : IVisionTargetSupplier {
    std::vector<engine::GameObject*> targets;
    std::vector<engine::GameObject*> GetTargets() const override { return targets; }
};

TEST_F(AnimalSensesTest, ADetectionTakesTheFirstPerceivedObjectAndItsDebugSwitchLogsEachCandidate) {
    AIController* wolf = Wolf({0, 0, -20.0f});
    auto* vision = wolf->gameObject()->GetComponent<AIVision>();
    auto* far = engine::GameObject::Create("FarAway", *world);
    far->transform()->SetPosition({0, 0, -200.0f});
    Frames(1);
    ListedTargets list;
    // The order is the point: a missing entry and one 180 m from the wolf come before the player,
    // and neither may end the search.
    list.targets = {nullptr, far, player};
    engine::GameObject* found = nullptr;
    {
        engine::LogCapture quiet;
        EXPECT_TRUE(vision->DetectTarget(list, found));
        EXPECT_EQ(found, player) << "missing and unseen entries are passed over";
        EXPECT_FALSE(quiet.Contains("[AIVision]")) << "silent without the switch";
    }
    vision->SetDebugMode(true);
    engine::LogCapture log;
    EXPECT_TRUE(vision->DetectTarget(list, found));
    EXPECT_TRUE(log.Contains("[AIVision] " + wolf->gameObject()->name + ": candidate FarAway, hear=0, inVisionRange=0"));
    EXPECT_TRUE(log.Contains(": target " + player->name + " detected by sight = 1"));
    list.targets = {far};
    EXPECT_FALSE(vision->DetectTarget(list, found));
    // The variable still held the player from the call before, so a failed detection has to clear
    // it.
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(log.Contains(wolf->gameObject()->name + ": no targets detected."));
}

// Halved, sight falls from 30 m to 15 and hearing from 8 to 4. A player 12 m ahead is therefore
// still seen, and one 20 m ahead, within sight in clear weather, no longer is.
TEST_F(AnimalSensesTest, ABlizzardHalvesTheDistancesButNotTheCone) {
    AIController* wolf = Wolf({0, 0, -12.0f}, 0.0f);
    auto* vision = wolf->gameObject()->GetComponent<AIVision>();
    const float sight = vision->VisionRange();
    const float hear = vision->HearRange();
    const float cone = vision->GetHalfVisionAngle();
    auto* blizzard = engine::GameObject::Create("Blizzard", *world)->AddComponent<BlizzardController>();
    blizzard->SetBlizzardActive(true);
    EXPECT_FLOAT_EQ(vision->VisionRange(), sight * 0.5f);
    EXPECT_FLOAT_EQ(vision->HearRange(), hear * 0.5f);
    EXPECT_FLOAT_EQ(vision->GetHalfVisionAngle(), cone);
    Frames(1);
    EXPECT_TRUE(Perceives(wolf));
    wolf->transform()->SetPosition({0, 0, -20.0f});
    EXPECT_FALSE(Perceives(wolf));
}

// The crouch reaches the senses through the skill system's visibility alone: once, not twice.
TEST_F(AnimalSensesTest, ACrouchingPlayerShrinksEverySensesReachAndTheConeOnce) {
    // The system is there before the wolf is made, and the ranges read below as the standing
    // values already contain its factor.
    auto* skills = engine::GameObject::Create("Systems", *world)->AddComponent<SkillSystem>();
    skills->UseGameContent();
    AIController* wolf = Wolf({0, 0, -12.0f}, 0.0f);
    auto* vision = wolf->gameObject()->GetComponent<AIVision>();
    const float sight = vision->VisionRange();
    const float hear = vision->HearRange();
    const float cone = vision->GetHalfVisionAngle();
    EXPECT_FLOAT_EQ(sight, 30.0f * skills->VisibilityCoef());
    // The argument reads the other way round: false puts the player into the crouch and true
    // brings him back up, as the ranges below show.
    controller->OnCrawl(false);
    // A factor applied twice would give 0.49: with a standing sight of 30 m the crouch leaves 21
    // m, not 14.7.
    EXPECT_FLOAT_EQ(vision->VisionRange(), sight * 0.7f);
    EXPECT_FLOAT_EQ(vision->HearRange(), hear * 0.7f);
    EXPECT_FLOAT_EQ(vision->GetHalfVisionAngle(), cone * 0.7f);
    controller->OnCrawl(true);
    EXPECT_FLOAT_EQ(vision->VisionRange(), sight);
}

TEST_F(AnimalSensesTest, TheSuppliersAreRebuiltAtOnceWhenAnAnimalDiesOrThePlayerDiesAndIsRevived) {
    AIController* wolf = Wolf({0, 0, -30.0f});
    AIController* hare = nullptr;
    {
        engine::GameObject* go = engine::Instantiate("Rabbit", engine::Vector3{5, 0, -30.0f});
        hare = go->GetComponent<AIController>();
        hare->Create();
    }
    Frames(1);
    // The wolf carries more than one supplier of this type and the second is the one that lists
    // its victims, so the index depends on their order in the prefab.
    auto victims = wolf->gameObject()->GetComponents<AISensesTargetSupplier>()[1];
    auto names = [victims] {
        std::vector<std::string> list;
        for (engine::GameObject* go : victims->GetTargets()) list.push_back(go ? go->name : "-");
        return list;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Player", "Rabbit"}));
    // No frame runs between a change and the next reading from here on, so a supplier that
    // refreshed its list only on an update would fail.
    hare->Health()->GetHealth().DecreaseHealth(1000.0f);
    EXPECT_EQ(names(), std::vector<std::string>{"Player"});
    // Only the event is raised, the player's health is untouched; the list must react to the event
    // itself.
    HealthController::OnDie.Invoke(DamageType::Animal);
    EXPECT_TRUE(names().empty());
    player->GetComponent<PlayerCombatActor>()->OnRevive();
    EXPECT_EQ(names(), std::vector<std::string>{"Player"});
}

// The clock starts again with each hit by another. The second hit comes at 3 s, so at 7 s the
// player is still known, though the first hit is more than five seconds old. The wolf's own hit at
// 7 s must not extend this: at 8.1 s, 5.1 s after the second hit, the attacker is forgotten.
TEST_F(AnimalSensesTest, TheAttackerIsRememberedFiveSecondsAfterTheLastHitAndASelfHitIsIgnored) {
    AIController* wolf = Wolf({0, 0, -30.0f});
    Frames(1);
    auto* sense = wolf->gameObject()->GetComponent<DamageSenseTargetSupplier>();
    // The wolf's combat vision judges its attacker by a memory of its own and switches the
    // sense's off at its first frame; the sense's memory is what stands under test here.
    sense->SetMemoryActive(true);
    int changes = 0;
    sense->OnAttackerChanged.Add([&changes] { ++changes; });
    HitData shot(player, {}, 1.0f);
    wolf->gameObject()->transform()->Find("Body")->gameObject()->GetComponent<Hittable>()->Hit(shot);
    EXPECT_EQ(sense->AttackerTarget(), player);
    Frames(30, 0.1f);
    HitData second(player, {}, 1.0f);
    // Another collider than the first hit, yet it refreshes the same memory.
    wolf->gameObject()->transform()->Find("Legs")->gameObject()->GetComponent<Hittable>()->Hit(second);
    Frames(40, 0.1f);
    EXPECT_EQ(sense->AttackerTarget(), player);
    HitData self(wolf->gameObject(), {}, 1.0f);
    wolf->gameObject()->transform()->Find("Body")->gameObject()->GetComponent<Hittable>()->Hit(self);
    Frames(11, 0.1f);
    EXPECT_EQ(sense->AttackerTarget(), nullptr);
    EXPECT_FALSE(sense->IsAttacked());
    // One notice for each of the player's two hits and one for the forgetting; the wolf's hit on
    // itself adds none.
    EXPECT_EQ(changes, 3);
}

}  // namespace
