/*
 * Checks how an attack handler finds the part of a target that takes the hit, what that hit
 * carries and when the handler wants to attack at all. The fixture builds a wolf with the handler
 * on a child jaw, and targets whose receivers write each hit to a shared list. Tests strike
 * through Attack and read that list, or set the fighter's goal and target and ask ShouldAttack. A
 * last test pins the default distances in the attack settings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shell/Hittable.h"
#include "game/wildlife/AttackHandler.h"
#include "game/wildlife/AttackSettings.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/HitData.h"
#include "support/TestWorld.h"

namespace {

class Target : public Hittable {};

// A fighter whose goal and target the test sets.
class Fighter : public CombatActor {
public:
    // Writes the inherited goal and target directly, so ShouldAttack can be tested without running
    // whatever would choose them.
    void Decide(CombatGoalTypes goal, ICombatActor* target) {
        _goal = goal;
        _target = target;
    }
};

// A biting attacker with a damage of its own.
class Biter : public AttackHandler {
public:
    float GetDamage() const override { return 7.0f; }
};

// The receiver's address is kept because the tests must tell which of several receivers on one
// target was struck.
struct Received {
    Hittable* receiver;
    engine::GameObject* attacker;
    engine::Vector3 position;
    float damage;
};

class AttackHandlerTest : public kvtest::WorldTest {
protected:
    AttackHandlerTest() {
        wolf = engine::GameObject::Create("Wolf", *world);
        actor = wolf->AddComponent<Fighter>();
        auto* jaw = engine::GameObject::Create("Jaw", *world);
        jaw->transform()->SetParent(wolf->transform());
        // The jaw stands away from the wolf's root, so a hit placed at the root would be noticed.
        jaw->transform()->SetPosition({1, 0.5f, 2});
        attack = jaw->AddComponent<Biter>();
        attack->SetCombatActor(actor);
    }

    // A target whose hit receiver sits on a child, as the player's and the animals' do.
    engine::GameObject* TargetWithReceiver(const char* name) {
        auto* root = engine::GameObject::Create(name, *world);
        auto* body = engine::GameObject::Create("Body", *world);
        body->transform()->SetParent(root->transform());
        auto* receiver = body->AddComponent<Target>();
        // The receiver is captured by value, since the local pointer ends with this method while
        // the handler stays subscribed.
        receiver->OnHit.Add([this, receiver](const HitData& hit) {
            received.push_back({receiver, hit.Attacker.Get(), hit.HitPosition, hit.Damage});
        });
        return root;
    }

    engine::GameObject* wolf = nullptr;
    Fighter* actor = nullptr;
    Biter* attack = nullptr;
    std::vector<Received> received;
};

TEST_F(AttackHandlerTest, AStrikeHitsTheTargetsReceiverFromTheHandlersOwnPosition) {
    engine::GameObject* player = TargetWithReceiver("Player");
    attack->Attack(player);
    ASSERT_EQ(received.size(), 1u);
    // The attacker is the actor's object, the wolf, although the strike comes from the jaw.
    EXPECT_EQ(received[0].attacker, wolf);
    EXPECT_EQ(received[0].position, (engine::Vector3{1, 0.5f, 2}));
    EXPECT_FLOAT_EQ(received[0].damage, 7.0f);
}

TEST_F(AttackHandlerTest, ATargetWithoutAnyHittableTakesNoHit) {
    // This receiver exists in the world but not under the rock, so the list stays empty only if
    // the search keeps to the given target.
    TargetWithReceiver("Elsewhere");
    attack->Attack(engine::GameObject::Create("Rock", *world));
    attack->Attack(nullptr);
    EXPECT_TRUE(received.empty());
}

// The hits land in turn on the hare's body, the hare's body again, the deer's body and then the
// decoy. Striking the deer replaces the one kept receiver, which is why the return to the hare
// needs a new search.
TEST_F(AttackHandlerTest, TheReceiverIsKeptForTheSameTargetAndLookedUpAnewForAnother) {
    engine::GameObject* hare = TargetWithReceiver("Hare");
    engine::GameObject* deer = TargetWithReceiver("Deer");
    attack->Attack(hare);
    // A second receiver put first on the hare is not found while the cached one still serves.
    auto* decoy = hare->AddComponent<Target>();
    // The decoy reports its own address, so the list shows whether it was struck in place of the
    // body.
    decoy->OnHit.Add([this, decoy](const HitData& hit) { received.push_back({decoy, nullptr, {}, hit.Damage}); });
    attack->Attack(hare);
    attack->Attack(deer);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].receiver, received[1].receiver);
    EXPECT_EQ(received[2].receiver, deer->GetComponentInChildren<Target>());
    // Back on the hare the search runs again and finds the receiver on the hare itself first.
    attack->Attack(hare);
    EXPECT_EQ(received.back().receiver, decoy);
}

TEST_F(AttackHandlerTest, ItWantsToAttackOnlyWhileAliveWithAnAttackGoalAndATarget) {
    Fighter* prey = engine::GameObject::Create("Hare", *world)->AddComponent<Fighter>();
    struct Case {
        CombatGoalTypes goal;
        ICombatActor* target;
        bool attacks;
    };
    // Each row but the last fails one condition. The last leaves the actor with an attack goal and
    // a target, so after the loop death alone can turn the answer to false.
    for (const Case& c : {Case{CombatGoalTypes::None, prey, false}, Case{CombatGoalTypes::Follow, prey, false},
                          Case{CombatGoalTypes::Attack, nullptr, false}, Case{CombatGoalTypes::Attack, prey, true}}) {
        actor->Decide(c.goal, c.target);
        EXPECT_EQ(attack->ShouldAttack(), c.attacks) << engine::EnumName(c.goal);
    }
    attack->OnDeath();
    EXPECT_FALSE(attack->IsActive());
    EXPECT_FALSE(attack->ShouldAttack());
}

TEST(AttackSettingsTest, TheSelectorsPickThePlayersOrTheAnimalsValue) {
    // Default settings are used, so changing a default breaks this test. For both kinds the start
    // range is the longest and the desired distance the shortest: 2.2, 1.7 and 1.4 for the player,
    // 1.2, 0.9 and 0.75 for animals.
    AttackSettings settings;
    EXPECT_FLOAT_EQ(settings.GetStartAttackRange(true), 2.2f);
    EXPECT_FLOAT_EQ(settings.GetStartAttackRange(false), 1.2f);
    EXPECT_FLOAT_EQ(settings.GetDamageRange(true), 1.7f);
    EXPECT_FLOAT_EQ(settings.GetDamageRange(false), 0.9f);
    EXPECT_FLOAT_EQ(settings.GetDesiredAttackDistance(true), 1.4f);
    EXPECT_FLOAT_EQ(settings.GetDesiredAttackDistance(false), 0.75f);
}

}  // namespace
