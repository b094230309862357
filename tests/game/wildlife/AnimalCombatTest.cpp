#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/AIAttackHandler.h"
#include "game/wildlife/AICombatActor.h"
#include "game/wildlife/AICombatDecisionMaker.h"
#include "game/wildlife/AICombatVision.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIMovementController.h"
#include "game/wildlife/AIRouteController.h"
#include "game/wildlife/AIVision.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/DamageSenseTargetSupplier.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/IAISoundCues.h"
#include "game/wildlife/MovementBarrier.h"
#include "game/wildlife/ShootHandler.h"
#include "game/shell/Hittable.h"
#include "game/world/BlizzardController.h"
#include "support/CombatFakes.h"
#include "support/TestWorld.h"

using engine::Vector3;

namespace {

// Alive until the test says otherwise; records the hits it takes.
class Body : public Hittable, public IHaveHealth {
public:
    float GetNormalizedHealth() const override { return health / 100.0f; }
    float GetAbsoluteHealth() const override { return health; }
    float GetMaxHealth() const override { return 100.0f; }
    bool IsAlive() const override { return health > 0.0f; }
    // Only the damage is recorded and health stays as it was, so a bite of 12 leaves the body at
    // 100. A test that wants a death writes health itself.
    void Hit(HitData& hit) override { hits.push_back(hit.Damage); }
    float health = 100.0f;
    std::vector<float> hits;
};

// A combat actor whose threat, goal and target the test sets.
class Actor : public kvtest::TestFighter {
public:
    // Hands out the address of the actor's own settings, so a threat written after the component
    // was added is what later readers see.
    const AICombatActorSO* GetCombatActorSettings() const override { return &settings; }
    bool CanUpdateGoal() const override { return true; }
    AICombatActorSO settings;
};

// Lists its objects as a senses supplier does.
class Supplier : public engine::Behaviour, public IVisionTargetSupplier {
public:
    // The order of this list matters to the tests: between equal threats the earlier entry is
    // expected to win.
    std::vector<engine::GameObject*> GetTargets() const override { return objects; }
    std::vector<engine::GameObject*> objects;
};

// Feeds the decision maker its three targets without any vision, so a decision test depends on
// neither distance, hearing nor memory for what is in a slot.
class Slots : public engine::Behaviour, public ICombatTargetSupplier {
public:
    ICombatActor* GetDangerousTarget() const override { return dangerous; }
    ICombatActor* GetVictimTarget() const override { return victim; }
    ICombatActor* GetAttackerActor() const override { return attacker; }
    // Null means an empty slot. The pointers are not owned and must point into the current world
    // when a goal is decided.
    ICombatActor *dangerous = nullptr, *victim = nullptr, *attacker = nullptr;
};

// Keeps the cues in the order they were played, so a test can check both that a cue occurred and
// which came first.
class Sounds : public engine::Behaviour, public IAISoundCues {
public:
    void PlaySound(AISoundEventType cue) override { cues.push_back(cue); }
    std::vector<AISoundEventType> cues;
};

// An agent on a flat mesh everywhere; whether paths can be built is the test's.
class FlatAgent : public IAIAgent {
public:
    bool IsActiveAndEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    bool IsOnNavMesh() const override { return true; }
    bool PathPending() const override { return false; }
    bool IsStopped() const override { return false; }
    // Nothing left to travel, with a stopping distance of 0.5 and no path pending, describes an
    // agent that is already where it was sent.
    float RemainingDistance() const override { return 0; }
    float StoppingDistance() const override { return 0.5f; }
    float Height() const override { return 1; }
    // -1 has all its bits set, so the mask includes every area.
    int AreaMask() const override { return -1; }
    float Speed() const override { return 0; }
    void SetSpeed(float) override {}
    Vector3 Velocity() const override { return {}; }
    Vector3 Destination() const override { return {}; }
    // Destinations are ignored, so the agent does not carry the animal away from the distances a
    // case is built on.
    void SetDestination(Vector3) override {}
    void ResetPath() override {}
    bool Warp(Vector3) override { return true; }
    // Reads the flag through a pointer, so a test can change the answer after the agent has been
    // handed over. The pointer has to be set before the first call, which Watch does.
    bool CalculatePath(Vector3, Vector3) override { return *reachable; }
    void SetCalculatedPath() override {}
    // Every point counts as lying on the mesh already, whatever the search range or area mask, and
    // is returned unchanged.
    bool SamplePosition(Vector3 s, float, int, Vector3& p) const override {
        p = s;
        return true;
    }
    bool* reachable = nullptr;
};

// Builds a config in code with just the fields these tests lean on, so their numbers do not move
// when the game's data is retuned. The two lists are what the species fears and what it hunts, in
// that order.
AnimalConfig Species(AITypes type, std::vector<AITypes> fears, std::vector<AITypes> hunts) {
    AnimalConfig config;
    config.Type = type;
    // Normal is the sole row, and its 100 is the full health the decision tests subtract their
    // wounds from.
    config.Health = {{Difficulties::Normal, 100}};
    config.MovementSettings.WalkSpeed = 1.0f;
    config.MovementSettings.RunSpeed = 5.0f;
    // Wolves and bears may attack the player and do not fear him; for each other species it is the
    // reverse. The next line keeps the two flags opposite.
    config.FearPlayer = type != AITypes::Wolf && type != AITypes::Bear;
    config.CanAttackPlayer = !config.FearPlayer;
    config.PlayerVictimPriority = 0.5f;
    config.Relations = AnimalRelationsSettings{std::move(fears), std::move(hunts)};
    AIVisionSO vision;
    vision.HearRange = 20.0f;  // everything within 20 m is heard; farther off behind it is not
    vision.RayLength = 30.0f;
    vision.VisionAngle = 1.0f;
    config.Vision = vision;
    return config;
}

// Base fixture for the vision, decision and bite tests. It holds what has to outlive the objects
// of a world: the species configs and the reachable flag, both of which components refer to by
// address.
class AnimalCombatTest : public kvtest::WorldTest {
protected:
    AnimalCombatTest() {
        wolfConfig = Species(AITypes::Wolf, {AITypes::Bear}, {AITypes::Rabbit, AITypes::Deer});
        // The deer has the rabbit in its attack list, so the case in which a herbivore hunts
        // nothing cannot pass merely because the prey is not listed.
        deerConfig = Species(AITypes::Deer, {AITypes::Wolf, AITypes::Bear}, {AITypes::Rabbit});
        bearConfig = Species(AITypes::Bear, {}, {AITypes::Wolf});
        rabbitConfig = Species(AITypes::Rabbit, {AITypes::Wolf}, {});
    }
    // The world is torn down in the destructor's body because members are destroyed after it: the
    // components go while the configs and the flag they point to still exist.
    ~AnimalCombatTest() override {
        world.reset();
        SingletonInstances::ClearAll();
    }
    // A new world for the next case, its services forgotten with the old one.
    void Fresh() {
        // Pointers taken earlier, `player` included, belong to the old world after this and must
        // be fetched again. Changes to the configs and to `reachable` stay, since those belong to
        // the fixture.
        world.reset();
        SingletonInstances::ClearAll();
        world = std::make_unique<engine::World>();
    }

    // Another animal (or the player when `config` is none) standing at `at`.
    Actor* Other(const AnimalConfig* config, Vector3 at, float threat) {
        auto* go = engine::GameObject::Create(config ? config->Name + "Other" : "Player", *world);
        go->transform()->SetPosition(at);
        go->AddComponent<Body>();
        if (config)
            go->AddComponent<AIController>()->SetConfig(config);
        else
            player = go->AddComponent<PlayerManager>();
        auto* actor = go->AddComponent<Actor>();
        actor->settings.Threat = threat;
        return actor;
    }

    // A bundle of borrowed pointers: the components belong to the world and the agent to the
    // movement controller, so it is valid for one world only.
    struct Watcher {
        AIController* controller;
        AICombatVision* vision;
        Supplier* dangers;
        Supplier* victims;
        DamageSenseTargetSupplier* sense;
        FlatAgent* agent;
    };
    // The animal whose combat vision is under test, at the origin facing +z.
    Watcher Watch(const AnimalConfig& config) {
        // The config is passed on by address, so it must outlive the world; a temporary from
        // Species would not do.
        auto* go = engine::GameObject::Create("Watcher", *world);
        Watcher w{};
        w.controller = go->AddComponent<AIController>();
        w.controller->SetConfig(&config);
        auto* health = go->AddComponent<AIHealthHandler>();
        // The second part is the combat actor, as in MakeWolf. It is null here because the watcher
        // carries the test's own Actor instead of an AICombatActor.
        w.controller->SetParts(health, nullptr, nullptr);
        auto* own = go->AddComponent<Actor>();
        w.sense = go->AddComponent<DamageSenseTargetSupplier>();
        w.sense->SetHittableParent(go);
        own->SetDamageSense(w.sense);
        auto* eye = engine::GameObject::Create("Eye", *world);
        eye->transform()->SetParent(go->transform(), false);
        // Set after parenting, so the half metre is measured from the animal's origin and the eye
        // turns and moves with it.
        eye->transform()->SetLocalPosition({0, 0.5f, 0});
        auto* sight = go->AddComponent<AIVision>();
        sight->SetController(w.controller);
        sight->SetEye(eye->transform());
        w.dangers = go->AddComponent<Supplier>();
        w.victims = go->AddComponent<Supplier>();
        auto* movement = go->AddComponent<AIMovementController>();
        movement->SetParts(w.controller, go->AddComponent<AIRouteController>());
        auto agent = std::make_unique<FlatAgent>();
        agent->reachable = &reachable;
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr
        // empty.
        w.agent = agent.get();
        movement->SetAgent(std::move(agent));
        w.vision = go->AddComponent<AICombatVision>();
        w.vision->SetParts(w.controller, own, w.dangers, w.victims, w.sense, sight);
        w.vision->SetMovement(movement);
        // Comes after all the parts have been wired, so the controller is created with its health,
        // senses and movement in place.
        w.controller->Create();
        Frame();  // the actors' first frame: they take part
        return w;
    }

    AnimalConfig wolfConfig, deerConfig, bearConfig, rabbitConfig;
    // Filled by Other when it is called without a config; null until then.
    PlayerManager* player = nullptr;
    bool reachable = true;
};

// --- Combat vision ---

TEST_F(AnimalCombatTest, CombatVisionFillsItsSlotsByRelationThreatAndSupplierOrder) {
    // An index below 100 counts into dangers and one from 100 up into victims, so 101 is the
    // second victim. One number can thus name an attacker or an expected result from either list.
    struct Case {
        const char* what;
        const AnimalConfig* watcher;
        // What stands in the dangerous and the victim list, with threats; the attacker is one of them or none.
        std::vector<std::pair<const AnimalConfig*, float>> dangers, victims;
        int attacker;  // index into dangers (0..) or victims (100..), -1 none
        int dangerous, victim;  // the same indices expected, -1 none
    };
    // The two slots treat a tie with the attacker differently. As the dangerous target the
    // attacker needs strictly more threat: 4.0 against 4.0 keeps index 0, while 4.5 takes the
    // slot. As the victim an equal score is enough: 1.0 against 1.0 gives 101, while 1.0 against
    // 2.0 leaves 100.
    const std::vector<Case> cases = {
        {"a herbivore hunts nothing", &deerConfig, {}, {{&rabbitConfig, 1.0f}}, -1, -1, -1},
        {"a predator that fears something hunts nothing", &wolfConfig, {{&bearConfig, 4.0f}}, {{&rabbitConfig, 1.0f}}, -1, 0,
         -1},
        {"the higher threat is the dangerous one", &wolfConfig, {{&bearConfig, 4.0f}, {&bearConfig, 5.0f}}, {}, -1, 1, -1},
        {"equal threats: the supplier's order", &wolfConfig, {{&bearConfig, 4.0f}, {&bearConfig, 4.0f}}, {}, -1, 0, -1},
        {"an attacker of equal threat does not replace the dangerous one", &wolfConfig,
         {{&bearConfig, 4.0f}, {&bearConfig, 4.0f}}, {}, 1, 0, -1},
        {"a worse attacker does", &wolfConfig, {{&bearConfig, 4.0f}, {&bearConfig, 4.5f}}, {}, 1, 1, -1},
        {"the best prey by threat", &wolfConfig, {}, {{&rabbitConfig, 1.0f}, {&deerConfig, 2.0f}}, -1, -1, 101},
        {"an attacker of equal score replaces the victim", &wolfConfig, {}, {{&rabbitConfig, 1.0f}, {&rabbitConfig, 1.0f}},
         101, -1, 101},
        {"an attacker scoring less does not", &wolfConfig, {}, {{&deerConfig, 2.0f}, {&rabbitConfig, 1.0f}}, 101, -1, 100},
    };
    for (const Case& c : cases) {
        Fresh();
        Watcher w = Watch(*c.watcher);
        std::vector<Actor*> dangers, victims;
        // The candidates stand side by side, 3 m ahead and 1 m apart, all well within the 20 m
        // hearing range. Later entries stand farther away, so where the second one wins on threat
        // it does so in spite of its distance.
        float x = 2.0f;
        for (auto [config, threat] : c.dangers) {
            dangers.push_back(Other(config, {x, 0, 3}, threat));
            w.dangers->objects.push_back(dangers.back()->gameObject());
            x += 1.0f;
        }
        for (auto [config, threat] : c.victims) {
            victims.push_back(Other(config, {x, 0, 3}, threat));
            w.victims->objects.push_back(victims.back()->gameObject());
            x += 1.0f;
        }
        auto pick = [&](int i) -> ICombatActor* { return i < 0 ? nullptr : i >= 100 ? victims[i - 100] : dangers[i]; };
        // The cast is valid because pick returns only null or actors made by Other, and null is
        // excluded by the index check. The attacker must be known before UpdateTargets, which
        // fills the slots.
        if (c.attacker >= 0) w.sense->SetAttacker(static_cast<Actor*>(pick(c.attacker))->gameObject());
        w.vision->UpdateTargets();
        EXPECT_EQ(w.vision->GetDangerousTarget(), pick(c.dangerous)) << c.what;
        EXPECT_EQ(w.vision->GetVictimTarget(), pick(c.victim)) << c.what;
    }
}

// The cases bracket two memories: about 1 s for a victim and about 5 s for a dangerous target.
// Each pair sits 0.1 s either side of the limit, six frames, so a frame of rounding cannot flip
// the result.
TEST_F(AnimalCombatTest, ChosenTargetsAreRememberedForTheirMemoryButNeverWhenDead) {
    struct Case {
        const char* what;
        bool dangerous;  // else a victim
        float after;
        bool dies;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"a victim 0.9 s after it was last chosen", false, 0.9f, false, true},
        {"a victim 1.1 s after", false, 1.1f, false, false},
        {"a dangerous target 4.9 s after", true, 4.9f, false, true},
        {"a dangerous target 5.1 s after", true, 5.1f, false, false},
        {"a dead victim", false, 0.3f, true, false},
    };
    for (const Case& c : cases) {
        Fresh();
        Watcher w = Watch(wolfConfig);
        Actor* target = Other(c.dangerous ? &bearConfig : &rabbitConfig, {0, 0, 3}, c.dangerous ? 4.0f : 1.0f);
        (c.dangerous ? w.dangers : w.victims)->objects.push_back(target->gameObject());
        // This first update chooses the target and so starts its memory. The target is moved
        // before any frame runs, which makes the waiting time count from here.
        w.vision->UpdateTargets();
        ICombatActor* chosen = c.dangerous ? w.vision->GetDangerousTarget() : w.vision->GetVictimTarget();
        ASSERT_EQ(chosen, target) << c.what;
        target->transform()->SetPosition({0, 0, -80});  // out of its senses
        // The dead case waits only 0.3 s, well inside the victim memory, so death alone must
        // account for the empty slot.
        if (c.dies) target->GetComponent<Body>()->health = 0.0f;
        // Adding 0.5 before the cast rounds to the nearest frame; plain truncation could lose one
        // when the product falls just under a whole number. 0.9 s gives 54 frames and 5.1 s gives
        // 306.
        Frames(static_cast<int>(c.after * 60.0f + 0.5f));
        w.vision->UpdateTargets();
        chosen = c.dangerous ? w.vision->GetDangerousTarget() : w.vision->GetVictimTarget();
        EXPECT_EQ(chosen != nullptr, c.kept) << c.what;
    }
}

TEST_F(AnimalCombatTest, AVictimOutOfReachIsDroppedThenIgnoredUntilItComesNearOrReachable) {
    Watcher w = Watch(wolfConfig);
    Actor* hare = Other(&rabbitConfig, {0, 0, 10}, 1.0f);  // across the water
    w.victims->objects.push_back(hare->gameObject());
    // The agent reads this flag through its pointer, so path checks fail from here on although it
    // was built while the flag was true.
    reachable = false;
    // The waits add up from call to call. With 0 no frame is run and the targets are just updated,
    // which shows what changes at once.
    auto updateAfter = [&](float seconds) {
        Frames(static_cast<int>(seconds * 60.0f + 0.5f));
        w.vision->UpdateTargets();
        return w.vision->GetVictimTarget();
    };
    // Time runs 0, 2.4, 2.6, 7.4, 7.8 s over these checks. The hare is dropped between 2.4 and 2.6
    // s, so the ignore of 5 s is still running at 7.4 s and over by 7.8 s.
    EXPECT_EQ(updateAfter(0), hare) << "first found out of reach";
    EXPECT_EQ(updateAfter(2.4f), hare);
    EXPECT_EQ(updateAfter(0.2f), nullptr) << "dropped 2.5 s after";
    reachable = true;
    EXPECT_EQ(updateAfter(4.8f), nullptr) << "ignored 5 s at least, reachable or not";
    // Must be unreachable again before the 5 s run out, because a reachable victim would then be
    // taken back and the next check could not tell distance from time.
    reachable = false;
    EXPECT_EQ(updateAfter(0.4f), nullptr) << "then as long as it stays far and out of reach";
    hare->transform()->SetPosition({0, 0, 5});
    EXPECT_EQ(updateAfter(0), hare) << "within 6 m the ignore is lifted at once";
}

// The limit is strict: at exactly 20 m the shot is not heard, at 19.9 m it is. A blizzard halves
// the distance, so the same edge lies at 10 m.
TEST_F(AnimalCombatTest, AHerbivoreThatHearsAShotFearsThePlayerAtOnce) {
    Weapon rifle;
    rifle.ShotSoundDistance = 20;
    struct Case {
        const char* what;
        float distance;
        bool blizzard;
        bool heard;
    };
    const std::vector<Case> cases = {
        {"exactly at the hearing distance", 20.0f, false, false},
        {"just inside it", 19.9f, false, true},
        {"in a blizzard at half of it", 10.0f, true, false},
        {"in a blizzard just inside half", 9.9f, true, true},
    };
    for (const Case& c : cases) {
        Fresh();
        auto* blizzard = engine::GameObject::Create("Blizzard", *world)->AddComponent<BlizzardController>();
        blizzard->SetBlizzardActive(c.blizzard);
        // The hunter is in neither of the deer's supplier lists, so it takes the shot to put him
        // in the dangerous slot. Other also sets `player`, which the SetParts call below relies
        // on.
        Actor* hunter = Other(nullptr, {0, 0, -c.distance}, 2.5f);  // behind the deer: not perceived
        PlayerManager::Parts parts;
        parts.combatActor = hunter;
        player->SetParts(parts);
        Watcher w = Watch(deerConfig);
        // The deer has to exist and have had its first frame before the event is raised.
        // UpdateTargets is not called afterwards, so the shot itself must have filled the slot.
        ShootHandler::OnShotFromWeapon.Invoke(&rifle);
        EXPECT_EQ(w.vision->GetDangerousTarget() == hunter, c.heard) << c.what;
    }
}

TEST_F(AnimalCombatTest, APredatorHitByThePlayerHuntsHimForTheAttackerMemory) {
    Watcher w = Watch(wolfConfig);
    Actor* hunter = Other(nullptr, {0, 0, -25}, 2.5f);  // behind it, out of its senses
    HitData shot(hunter->gameObject(), {}, 5.0f);
    // The hit goes straight to the damage sense and not through the health handler, so the wolf
    // remembers who hit it without losing health. No supplier lists the hunter either.
    w.sense->OnHit(shot);
    w.vision->UpdateTargets();
    EXPECT_EQ(w.vision->GetVictimTarget(), hunter);
    EXPECT_EQ(w.vision->GetAttackerActor(), hunter);
    Frames(306);  // 5.1 s
    w.vision->UpdateTargets();
    EXPECT_EQ(w.vision->GetAttackerActor(), nullptr);
}

// --- Decisions ---

class DecisionTest : public AnimalCombatTest {
protected:
    struct Fighter {
        AIController* controller;
        AICombatActor* actor;
        AICombatDecisionMaker* decisions;
        Slots* slots;
        Sounds* sounds;
        AIHealthHandler* health;
    };
    // Edits the fixture's wolfConfig and passes on its address. With updateEveryFrame false,
    // frames alone do not re-decide the goal; a test then calls UpdateGoal or causes a wound.
    Fighter MakeWolf(bool updateEveryFrame = true) {
        wolfConfig.ShouldUpdateGoal = updateEveryFrame;
        // A fraction of full health, and inclusive: the cases at 30 of 100 count as weak.
        wolfConfig.CombatActorSettings.AttackUntilLowHealth = 0.3f;
        wolfConfig.CombatActorSettings.IsPanicModeEnabled = true;
        auto* go = engine::GameObject::Create("Wolf", *world);
        Fighter f{};
        f.controller = go->AddComponent<AIController>();
        f.controller->SetConfig(&wolfConfig);
        f.health = go->AddComponent<AIHealthHandler>();
        f.health->SetController(f.controller);
        f.actor = go->AddComponent<AICombatActor>();
        f.actor->SetController(f.controller);
        f.slots = go->AddComponent<Slots>();
        f.sounds = go->AddComponent<Sounds>();
        f.decisions = go->AddComponent<AICombatDecisionMaker>();
        f.decisions->SetParts(f.controller, f.actor, f.slots);
        // Actor and decision maker refer to each other, so both must have been added before they
        // can be linked.
        f.actor->SetDecisionMaker(f.decisions);
        f.actor->SetSoundController(f.sounds);
        f.controller->SetParts(f.health, f.actor, nullptr);
        f.controller->Create();
        Frame();
        return f;
    }
};

TEST_F(DecisionTest, TheFirstRuleThatAppliesDecides) {
    struct Case {
        const char* what;
        float health;
        bool panicEnabled;
        bool attacker, dangerous, victim;
        CombatGoalTypes goal;
        int target;  // 0 attacker, 1 dangerous, 2 victim, -1 none
        bool whine;
    };
    // The rows follow the order of the rules: weak with an attacker, weak with something feared,
    // something feared, prey, nothing. Slots that a later rule would use are filled as well, so a
    // wrong order shows up as a wrong target.
    const std::vector<Case> cases = {
        {"weak with an attacker: panic", 30, true, true, true, true, CombatGoalTypes::Panic, 0, true},
        {"weak with an attacker, no panic: hide from it", 30, false, true, true, true, CombatGoalTypes::Hide, 0, true},
        {"weak without an attacker hides from what it fears, quietly", 20, true, false, true, true, CombatGoalTypes::Hide, 1,
         false},
        {"healthy: what it fears comes before its prey", 100, true, true, true, true, CombatGoalTypes::Hide, 1, false},
        {"healthy with prey far off: follow", 100, true, true, false, true, CombatGoalTypes::Follow, 2, false},
        {"nothing at all", 100, true, false, false, false, CombatGoalTypes::None, -1, false},
    };
    for (const Case& c : cases) {
        Fresh();
        Fighter f = MakeWolf(false);
        // Has to follow MakeWolf, which switches panic on. It still takes effect because the wolf
        // reads its settings from this config and not from a copy.
        wolfConfig.CombatActorSettings.IsPanicModeEnabled = c.panicEnabled;
        // The rabbit stands at 10 m, far beyond the 2.2 m at which an attack starts, so the goal
        // for prey is Follow and not Attack.
        Actor* others[3] = {Other(&bearConfig, {0, 0, 20}, 4.0f), Other(&bearConfig, {0, 0, 30}, 4.0f),
                            Other(&rabbitConfig, {0, 0, 10}, 1.0f)};
        f.slots->attacker = c.attacker ? others[0] : nullptr;
        f.slots->dangerous = c.dangerous ? others[1] : nullptr;
        f.slots->victim = c.victim ? others[2] : nullptr;
        // The wound names no source, so the attacker is solely what the slot says. A case at 30
        // health takes 70 damage.
        HitData wound(nullptr, {}, 100.0f - c.health);
        if (c.health < 100) f.health->TryApplyDamage(&wound);
        f.actor->UpdateGoal();
        EXPECT_EQ(f.actor->GetGoal(), c.goal) << c.what;
        EXPECT_EQ(f.actor->GetTarget(), c.target < 0 ? nullptr : others[c.target]) << c.what;
        // Searches all the cues, since the whine need not be the first one played.
        const bool whined = std::find(f.sounds->cues.begin(), f.sounds->cues.end(), AISoundEventType::Whining) != f.sounds->cues.end();
        EXPECT_EQ(whined, c.whine) << c.what;
    }
}

TEST_F(DecisionTest, AnAttackerKeepsAttackingALittleBeyondItsStartRange) {
    Fighter f = MakeWolf();
    Actor* hunter = Other(nullptr, {0, 0, 3}, 2.5f);
    f.slots->victim = hunter;
    struct Step {
        float distance;
        CombatGoalTypes goal;
    };
    // Order matters, since between 2.2 and 2.7 m the goal depends on the one before. An attack
    // starts at 2.2 m and holds at 2.69 m; at 2.7 m it ends, and at 2.3 m the wolf still follows
    // until it is back at 2.2 m.
    const std::vector<Step> steps = {
        {3.0f, CombatGoalTypes::Follow}, {2.2f, CombatGoalTypes::Attack}, {2.69f, CombatGoalTypes::Attack},
        {2.7f, CombatGoalTypes::Follow}, {2.3f, CombatGoalTypes::Follow}, {2.2f, CombatGoalTypes::Attack},
    };
    for (const Step& s : steps) {
        hunter->transform()->SetPosition({0, 0, s.distance});
        Frame();
        EXPECT_EQ(f.actor->GetGoal(), s.goal) << s.distance << " m";
    }
    // The spotted cue once for the new victim, then the ready cue.
    ASSERT_GE(f.sounds->cues.size(), 2u);
    EXPECT_EQ(f.sounds->cues[0], AISoundEventType::SpottedVictim);
    EXPECT_EQ(f.sounds->cues[1], AISoundEventType::ReadyForAttack);
}

TEST_F(DecisionTest, AWoundReDecidesAtOnceEvenWithoutTheEveryFrameUpdate) {
    Fighter f = MakeWolf(false);
    Actor* attacker = Other(&bearConfig, {0, 0, 5}, 4.0f);
    f.slots->attacker = attacker;
    std::vector<CombatGoalTypes> goals;
    // Subscribed after MakeWolf has run its frame, so goals set while the wolf was starting up are
    // not collected.
    f.actor->GoalChanged().Add([&goals](CombatGoalTypes g) { goals.push_back(g); });
    Frames(3);
    EXPECT_TRUE(goals.empty());
    // 75 damage leaves 25 of 100, below the 0.3 limit, and with the attacker in its slot the first
    // rule gives Panic. No frame runs before the checks, so the wound itself must trigger the
    // decision.
    HitData bite(attacker->gameObject(), {}, 75.0f);
    f.health->TryApplyDamage(&bite);
    EXPECT_EQ(goals, (std::vector<CombatGoalTypes>{CombatGoalTypes::Panic}));
    EXPECT_EQ(f.controller->Goal(), AIBehaviourStates::Panic);
}

// --- Bites ---

class BiteTest : public AnimalCombatTest {
protected:
    BiteTest() { wolfConfig.AttackSettings.Damage = 12.0f; }
    // Steps frames until a swing is under way; the seconds that took.
    float SecondsUntilASwing(AIAttackHandler* handler) {
        int frames = 0;
        while (!handler->IsAttackInProgress() && frames < 600) {
            Frame();
            ++frames;
        }
        return static_cast<float>(frames) / 60.0f;
    }
    // Gives back the wolf's fake actor through `own`; the caller starts and stops attacks by
    // calling Decide on it, with no decision maker involved.
    AIAttackHandler* MakeBiter(Actor*& own) {
        auto* go = engine::GameObject::Create("Wolf", *world);
        auto* controller = go->AddComponent<AIController>();
        controller->SetConfig(&wolfConfig);
        own = go->AddComponent<Actor>();
        sounds = go->AddComponent<Sounds>();
        auto* handler = go->AddComponent<AIAttackHandler>();
        handler->SetParts(controller, own, sounds);
        Frame();
        return handler;
    }
    Sounds* sounds = nullptr;
};

TEST_F(BiteTest, ABiteLandsAtItsImpactDelayWithinReachAndSwingsComeAtMostEveryCycle) {
    struct Case {
        const char* what;
        float distance;
        int bites;
    };
    // 1.9 m: within the 2.2 m start range, so it swings, but beyond the 1.7 m reach.
    for (const Case& c : std::vector<Case>{{"within reach", 1.5f, 1}, {"swings but out of reach", 1.9f, 0}}) {
        Fresh();
        Actor* own = nullptr;
        AIAttackHandler* handler = MakeBiter(own);
        Actor* target = Other(nullptr, {0, 0, c.distance}, 2.5f);
        Body* body = target->GetComponent<Body>();
        own->Decide(CombatGoalTypes::Attack, target);
        // Entering the attack leaves 0.75 of the cooldown to wait: 0.75 x 1.2 s is 0.9 s, or 54
        // frames.
        const float first = SecondsUntilASwing(handler);
        EXPECT_NEAR(first, 0.9f, 0.02f) << c.what << ": 0.75 x the cooldown after entering the attack";
        Frames(18);  // 0.3 s into the swing
        EXPECT_TRUE(body->hits.empty()) << c.what;
        Frames(6);  // 0.4 s
        // An assertion that ends the test, because hits[0] below may be read only if the bite was
        // recorded.
        ASSERT_EQ(static_cast<int>(body->hits.size()), c.bites) << c.what;
        if (c.bites) {
            EXPECT_FLOAT_EQ(body->hits[0], 12.0f);
        }
        Frames(24);  // 0.8 s
        EXPECT_FALSE(handler->IsAttackInProgress()) << c.what << ": the swing lasts 0.75 s";
        // The 0.8 s already stepped since the swing began (18 + 6 + 24 frames) is added, so the
        // period runs from swing to swing: 0.75 s of swing plus 1.2 s of cooldown gives 1.95 s.
        const float next = 0.8f + SecondsUntilASwing(handler);
        EXPECT_NEAR(next, 1.95f, 0.05f) << c.what << ": swing, then the whole cooldown (and frame rounding)";
    }
}

TEST_F(BiteTest, ASwingIsCutShortByAGoalChangeOrATargetsDeathAndNoneLandsInsideALitTorch) {
    struct Case {
        const char* what;
        float distance;
        float torch;
        int interrupt;  // 0 none, 1 goal change, 2 death
        bool swings;
        int bites;
    };
    // At 1.5 m without a torch a bite would land, as the test above shows, so the first three rows
    // differ from a successful bite only by the interruption or the torch.
    const std::vector<Case> cases = {
        {"a goal change mid-swing cancels the bite", 1.5f, 0.0f, 1, true, 0},
        {"the target's death mid-swing resets all", 1.5f, 0.0f, 2, true, 0},
        {"inside a 3 m torch the target is out of reach", 1.5f, 3.0f, 0, false, 0},
        {"at 3 m the ranges apply and are too short", 3.0f, 3.0f, 0, false, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        Actor* own = nullptr;
        AIAttackHandler* handler = MakeBiter(own);
        Actor* target = Other(nullptr, {0, 0, c.distance}, 2.5f);
        auto* torchObject = engine::GameObject::Create("TorchBarrier", *world);
        torchObject->transform()->SetParent(target->transform(), false);
        auto* torch = torchObject->AddComponent<TorchMovementBarrier>();
        auto settings = std::make_shared<MovementBarrierSO>();
        settings->Data = {{Difficulties::Normal, c.torch, 0.0f}};
        torch->SetConfig(settings);
        // The event is static and reaches only listeners that exist, so it is raised after the
        // barrier has been added and given its radius.
        InventoryManager::OnGettingTool.Invoke(ToolTypes::Torch);
        Body* body = target->GetComponent<Body>();
        own->Decide(CombatGoalTypes::Attack, target);
        // The swing starts at about 0.9 s, so this stops some two frames into it, well before the
        // impact between 0.3 and 0.4 s.
        Frames(56);  // 0.933 s
        EXPECT_EQ(handler->IsAttackInProgress(), c.swings) << c.what;
        // The target stays the same, so the change of goal alone has to cancel the bite. In the
        // death case the goal stays Attack, and the handler must notice the death itself.
        if (c.interrupt == 1) own->Decide(CombatGoalTypes::Follow, target);
        if (c.interrupt == 2) body->health = 0.0f;
        // Half a second more ends past the moment of impact but before the swing's full 0.75 s, so
        // a swing no longer in progress was cut short and did not simply run out.
        Frames(30);
        EXPECT_EQ(static_cast<int>(body->hits.size()), c.bites) << c.what;
        if (c.interrupt) {
            EXPECT_FALSE(handler->IsAttackInProgress()) << c.what;
            EXPECT_FLOAT_EQ(handler->CooldownTimer(), 0.0f) << c.what;
        }
    }
}

}  // namespace
