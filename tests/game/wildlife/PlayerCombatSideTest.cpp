/*
 * Checks the player's side of combat: who currently counts as the attacker, when that threat ends,
 * and how a tool strike is passed on. The fixture turns the sense's three static events into
 * strings in one list, so a test can check both their order and their number. Wolves are built
 * with a real controller and health, so killing one runs the normal death path. The final test
 * raises the break event by hand and looks at the hits that follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shell/Hittable.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/PlayerAttackHandler.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "game/world/BreakHandler.h"
#include "game/world/BreakableObject.h"
#include "support/TestWorld.h"

namespace {

using Sense = PlayerDamageSenseTargetSupplier;

// Replaces the base's reaction to loading an already destroyed object with nothing, so a felled
// stump can be set up from its data alone.
class Stump : public BreakableObject {
public:
    void OnLoadDestroyed() override {}
};

class Target : public Hittable {};

class PlayerCombatSideTest : public kvtest::WorldTest {
protected:
    PlayerCombatSideTest() {
        wolfConfig.Name = "Wolf";
        wolfConfig.Type = AITypes::Wolf;
        wolfConfig.Health = {{Difficulties::Normal, 100}};
        player = engine::GameObject::Create("Player", *world);
        sense = player->AddComponent<Sense>();
        sense->SetHittableParent(player);
        // The tokens are stored in the order the destructor removes them: animal, set, clear.
        // Adding a subscription in between would shift the indices used there.
        tokens = {Sense::OnSetAnimalAttackerController.Add([this](AIController* a) {
                      events.push_back("animal " + std::string(a ? a->gameObject()->name : "none"));
                  }),
                  Sense::OnSetAttacker.Add([this](const AnimalConfig* c) {
                      events.push_back("set " + std::string(c ? c->Name : "none"));
                  }),
                  Sense::OnClearAttacker.Add([this] { events.push_back("clear"); })};
    }
    // The handlers write to this fixture's list, so they are removed first, and nothing raised
    // while the world is torn down can reach it.
    ~PlayerCombatSideTest() override {
        Sense::OnSetAnimalAttackerController.Remove(tokens[0]);
        Sense::OnSetAttacker.Remove(tokens[1]);
        Sense::OnClearAttacker.Remove(tokens[2]);
        BreakHandler::OnBreak.Clear();
        world.reset();
        SingletonInstances::ClearAll();
    }

    // A wolf whose bite comes from its jaw, a child of its root.
    AIController* Wolf(const char* name) {
        auto* root = engine::GameObject::Create(name, *world);
        auto* controller = root->AddComponent<AIController>();
        controller->SetConfig(&wolfConfig);
        auto* health = root->AddComponent<AIHealthHandler>();
        health->SetController(controller);
        controller->SetParts(health, nullptr, nullptr);
        auto* jaw = engine::GameObject::Create("Jaw", *world);
        jaw->transform()->SetParent(root->transform(), false);
        // Create comes last, once the config and the health part are in place for it.
        controller->Create();
        return controller;
    }
    // Relies on the jaw being the root's first child, as Wolf builds it.
    static engine::GameObject* Jaw(AIController* wolf) { return wolf->transform()->GetChild(0)->gameObject(); }
    // 1000 is far above the configured health of 100, so one call kills.
    static void Kill(AIController* wolf) { wolf->Health()->GetHealth().DecreaseHealth(1000.0f); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 4.3 s gives 43 frames of 0.1 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }

    AnimalConfig wolfConfig;
    engine::GameObject* player = nullptr;
    Sense* sense = nullptr;
    std::vector<std::string> events;
    std::vector<int> tokens;
};

TEST_F(PlayerCombatSideTest, AHuntingWolfRenewsTheAttackerUntilFiveSecondsAfterItStops) {
    AIController* wolf = Wolf("Wolf #100");
    // Its combat vision chooses the player about twice a second.
    for (int i = 0; i < 6; ++i) {
        sense->SetAttacker(wolf->gameObject());
        Seconds(0.5f);
    }
    // Six rounds with two events each make 12, so every renewal announces the attacker again, even
    // when it is the same wolf.
    ASSERT_EQ(events.size(), 12u);
    EXPECT_EQ(events[0], "animal Wolf #100");
    EXPECT_EQ(events[1], "set Wolf");
    EXPECT_EQ(sense->CurrentAnimalAttacker(), wolf);
    EXPECT_TRUE(sense->IsAttacked());
    // The last renewal was already 0.5 s ago. 4.3 s more makes 4.8 s, still under five; the next
    // 0.4 s makes 5.2 s and ends the threat with event 13.
    Seconds(4.3f);
    EXPECT_TRUE(sense->IsAttacked());
    Seconds(0.4f);
    EXPECT_FALSE(sense->IsAttacked());
    EXPECT_EQ(sense->CurrentAnimalAttacker(), nullptr);
    EXPECT_EQ(events.back(), "clear");
    EXPECT_EQ(events.size(), 13u);
}

TEST_F(PlayerCombatSideTest, KillingTheAttackerEndsTheThreatOnce) {
    AIController* wolf = Wolf("Wolf #100");
    sense->SetAttacker(Jaw(wolf));
    EXPECT_EQ(sense->CurrentAnimalAttacker(), wolf) << "the animal above the biting part";
    events.clear();
    Kill(wolf);
    EXPECT_EQ(events, std::vector<std::string>{"clear"});
    EXPECT_FALSE(sense->IsAttacked());
    // Goes past the five seconds, to show that the timeout does not clear a second time after the
    // death did.
    Seconds(6.0f);
    EXPECT_EQ(events, std::vector<std::string>{"clear"});
}

TEST_F(PlayerCombatSideTest, ADeadAnimalsBlowEndsTheThreatOnlyWhenItIsTheAttacker) {
    AIController* attacker = Wolf("Wolf #100");
    AIController* other = Wolf("Wolf #101");
    sense->SetAttacker(attacker->gameObject());
    // Killed while another animal was the threat: its death and its last blow change nothing.
    Kill(other);
    sense->SetAttacker(Jaw(other));
    EXPECT_EQ(sense->CurrentAnimalAttacker(), attacker);
    events.clear();
    // The attacker dead without its own death reaching the sense (it was switched off then).
    sense->SetEnabled(false);
    EXPECT_EQ(events, std::vector<std::string>{"clear"});
    sense->SetEnabled(true);
    sense->SetAttacker(attacker->gameObject());
    // Both death events are cleared after SetAttacker, so a subscription made there goes too. The
    // kill then passes unnoticed, and the dead wolf's own blow has to end the threat.
    attacker->OnDeath.Clear();
    AIController::OnDeathStatic.Clear();
    Kill(attacker);
    events.clear();
    sense->SetAttacker(Jaw(attacker));
    EXPECT_EQ(events, std::vector<std::string>{"clear"});
    sense->ClearAttacker();
    EXPECT_EQ(events, std::vector<std::string>{"clear"}) << "clearing nothing raises nothing";
}

// A rock has no controller above it, so both events carry null. The player still counts as
// attacked while there is no animal attacker, so the two must be asked separately. A null attacker
// changes nothing and raises no event.
TEST_F(PlayerCombatSideTest, AnAttackerThatIsNoAnimalIsAnnouncedAsNone) {
    auto* rock = engine::GameObject::Create("FallingRock", *world);
    sense->SetAttacker(rock);
    EXPECT_EQ(events, (std::vector<std::string>{"animal none", "set none"}));
    EXPECT_TRUE(sense->IsAttacked());
    EXPECT_EQ(sense->CurrentAnimalAttacker(), nullptr);
    sense->SetAttacker(nullptr);
    EXPECT_EQ(events.size(), 2u);
}

// The break handler has already struck a standing tree with the tool's damage; anything else it
// strikes is struck again by the player's combat actor, without damage, so that it sees who struck.
TEST_F(PlayerCombatSideTest, AToolStrikeOnAnythingButAStandingBreakableIsPassedOnWithoutDamage) {
    auto* actor = player->AddComponent<CombatActor>();
    player->AddComponent<PlayerAttackHandler>()->SetCombatActor(actor);
    struct Case {
        const char* what;
        int kind;  // 0 a standing stump, 1 a felled one, 2 an animal's part
        int hits;
    };
    // A standing stump expects no further hit, since a second one would repeat the strike. The
    // felled stump and the animal part expect one each.
    for (const Case& c : std::vector<Case>{{"standing", 0, 0}, {"felled", 1, 1}, {"animal", 2, 1}}) {
        SCOPED_TRACE(c.what);
        auto* object = engine::GameObject::Create(c.what, *world);
        Hittable* target = nullptr;
        if (c.kind == 2) {
            target = object->AddComponent<Target>();
        } else {
            auto* stump = object->AddComponent<Stump>();
            // The data's first value of 0 makes the stump count as felled; without any data it is
            // still standing.
            if (c.kind == 1) stump->InitializeData(std::make_shared<BreakableObjectData>(0.0f, 100.0f));
            target = stump;
        }
        std::vector<HitData> hits;
        // The hit is copied, because the handler gets only a reference and the checks run after
        // the event is over.
        target->OnHit.Add([&hits](HitData& hit) { hits.push_back(hit); });
        // Raises the static event directly, so no tool or break handler is needed.
        BreakHandler::OnBreak.Invoke(target);
        ASSERT_EQ(static_cast<int>(hits.size()), c.hits);
        if (c.hits) {
            // The attacker is the player's object, which is what the extra hit is for: the target
            // learns who struck, and the zero damage keeps the strike from counting twice.
            EXPECT_EQ(hits[0].Attacker.Get(), player);
            EXPECT_EQ(hits[0].Damage, 0.0f);
        }
    }
    // A strike with no target must pass without a crash; there is nothing else to check here.
    BreakHandler::OnBreak.Invoke(nullptr);
}

}  // namespace
