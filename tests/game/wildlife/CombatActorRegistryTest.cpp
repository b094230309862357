/*
 * Checks the registry that files combat actors by threat and returns those whose threat compares
 * in a given way. Most tests call Register and Unregister by hand, then read the names found, the
 * count of change events and the captured log. Actors with no settings, with a threat that is not
 * a number or with a destroyed object get tests of their own, because their key cannot be read or
 * their object is gone. The last test runs a frame and lets an actor join by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/AICombatActorSO.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/CombatActorRegistry.h"
#include "support/TestWorld.h"

namespace {

// A combat actor whose settings the test sets (or leaves out, for an unreadable threat).
class TestActor : public CombatActor {
public:
    // Null settings mean the threat cannot be read, which is how the tests reach the registry's
    // fallback paths.
    const AICombatActorSO* GetCombatActorSettings() const override { return hasSettings ? &settings : nullptr; }
    AICombatActorSO settings;
    bool hasSettings = true;
};

class CombatActorRegistryTest : public kvtest::WorldTest {
protected:
    CombatActorRegistryTest() {
        registry = engine::GameObject::Create("Registry", *world)->AddComponent<CombatActorRegistry>();
        // OnChange is static, so the token is kept to take out this one handler again. The handler
        // captures the fixture and must not outlive it.
        token = CombatActorRegistry::OnChange.Add([this] { ++changes; });
    }
    ~CombatActorRegistryTest() override {
        CombatActorRegistry::OnChange.Remove(token);
        SingletonInstances::ClearAll();
    }

    // Creating an actor does not register it. It joins by itself on its first frame, so tests that
    // run no frames decide the order of registration themselves.
    TestActor* Actor(const std::string& name, float threat) {
        auto* actor = engine::GameObject::Create(name, *world)->AddComponent<TestActor>();
        actor->settings.Threat = threat;
        return actor;
    }
    std::vector<std::string> Names(float threat, Comparator comparator) const {
        std::vector<std::string> names;
        for (ICombatActor* actor : registry->GetActorsWithThreat(threat, comparator))
            names.push_back(actor->GetGameObject() ? actor->GetGameObject()->name : "(destroyed)");
        return names;
    }

    CombatActorRegistry* registry = nullptr;
    int changes = 0;
    int token = 0;
};

TEST_F(CombatActorRegistryTest, EachComparatorSelectsTheThreatsInAscendingOrderAndRegistrationOrderWithin) {
    // Keys 0, 1, 1, 2; the second actor at 1 registers before the first, and the set at 3 is emptied.
    TestActor* zero = Actor("Zero", 0.0f);
    // OneB is created before OneA but registered after it, so the expected order OneA, OneB can
    // only come from registration.
    TestActor* oneB = Actor("OneB", 1.0f);
    TestActor* oneA = Actor("OneA", 1.0f);
    TestActor* two = Actor("Two", 2.0f);
    TestActor* three = Actor("Three", 3.0f);
    for (TestActor* actor : {zero, oneA, oneB, two, three}) registry->Register(actor);
    // Emptying the set at 3 leaves its key behind: asking for 3 finds nobody, while Threats still
    // lists 3.
    registry->Unregister(three);

    struct Case {
        float threat;
        Comparator comparator;
        std::vector<std::string> expected;
    };
    // The rows at 1.5, at 0 with Less and at 3 ask for a threat between the keys, below the lowest
    // and at the emptied one, where a lookup by key is easiest to get wrong.
    const std::vector<Case> cases = {
        {1.0f, Comparator::Less, {"Zero"}},
        {1.0f, Comparator::LessOrEqual, {"Zero", "OneA", "OneB"}},
        {1.0f, Comparator::Equal, {"OneA", "OneB"}},
        {1.0f, Comparator::MoreOrEqual, {"OneA", "OneB", "Two"}},
        {1.0f, Comparator::More, {"Two"}},
        {1.0f, Comparator::NotEqual, {"Zero", "Two"}},
        {1.5f, Comparator::Equal, {}},
        {0.0f, Comparator::Less, {}},
        {3.0f, Comparator::Equal, {}},
        {3.0f, Comparator::LessOrEqual, {"Zero", "OneA", "OneB", "Two"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(c.threat, c.comparator), c.expected)
            << engine::EnumName(c.comparator) << " " << c.threat;
    EXPECT_EQ(registry->Threats(), (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f}));
}

TEST_F(CombatActorRegistryTest, AComparatorOutsideTheEnumerationIsRefusedAndYieldsNothing) {
    registry->Register(Actor("Wolf", 1.0f));
    // The capture has to exist before the call whose warning it should hold.
    engine::LogCapture log;
    EXPECT_TRUE(registry->GetActorsWithThreat(1.0f, static_cast<Comparator>(6)).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "comparator"));
}

TEST_F(CombatActorRegistryTest, RegisteringTwiceKeepsOneEntryAndAnnouncesBoth) {
    TestActor* wolf = Actor("Wolf", 1.0f);
    registry->Register(wolf);
    registry->Register(wolf);
    EXPECT_EQ(Names(1.0f, Comparator::Equal), std::vector<std::string>{"Wolf"});
    // The second call adds no entry but still raises the event, so a listener cannot take an event
    // as proof that the list has changed.
    EXPECT_EQ(changes, 2);
}

TEST_F(CombatActorRegistryTest, AnActorWithoutSettingsIsFiledUnderZeroAndFoundByTheWalkWhenItLeaves) {
    TestActor* stray = Actor("Stray", 0.0f);
    stray->hasSettings = false;
    registry->Register(Actor("Hare", 0.0f));
    registry->Register(stray);
    // Registering raised two events; the reset leaves just the one from leaving.
    changes = 0;
    engine::LogCapture log;
    // With no settings there is no key to look under, so the actor has to be found by going
    // through the sets. The hare shares the set at zero and must stay.
    registry->Unregister(stray);
    EXPECT_EQ(Names(0.0f, Comparator::Equal), std::vector<std::string>{"Hare"});
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(log.Contains("Can't unregister"));
}

// With a known threat, not being in that set is taken quietly. With an unknown one the whole
// search fails, and this gets the warning. Neither case removes anything, so no change is
// announced.
TEST_F(CombatActorRegistryTest, LeavingUnregisteredWarnsOnlyWhenTheThreatIsUnknown) {
    TestActor* known = Actor("Known", 1.0f);
    TestActor* unknown = Actor("Unknown", 0.0f);
    unknown->hasSettings = false;
    engine::LogCapture log;
    registry->Unregister(known);
    EXPECT_FALSE(log.Contains("Can't unregister"));
    registry->Unregister(unknown);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Can't unregister actor which is not registered and threat unknown. Actor Unknown"));
    EXPECT_EQ(changes, 0);
}

TEST_F(CombatActorRegistryTest, AnActorWhoseObjectWasDestroyedKeepsItsPlaceAndCanStillBeRemoved) {
    TestActor* first = Actor("First", 1.0f);
    TestActor* doomed = Actor("Doomed", 1.0f);
    TestActor* last = Actor("Last", 1.0f);
    for (TestActor* actor : {first, doomed, last}) registry->Register(actor);
    // Only the game object is destroyed through the world; the registry is not told and goes on
    // listing the actor.
    world->DestroyImmediate(doomed->gameObject());
    EXPECT_EQ(Names(1.0f, Comparator::Equal), (std::vector<std::string>{"First", "(destroyed)", "Last"}));
    // Another actor still goes in after it, and the destroyed one comes out.
    registry->Register(Actor("Later", 1.0f));
    registry->Unregister(doomed);
    EXPECT_EQ(Names(1.0f, Comparator::Equal), (std::vector<std::string>{"First", "Last", "Later"}));
}

TEST_F(CombatActorRegistryTest, AThreatThatIsNotANumberIsFiledUnderZeroWithAWarning) {
    engine::LogCapture log;
    // NaN compares false with every number, itself included, so as a key it could be neither
    // ordered nor found again. Zero is used in its place.
    registry->Register(Actor("Odd", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Names(0.0f, Comparator::Equal), std::vector<std::string>{"Odd"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Odd: threat is not a number"));
}

TEST_F(CombatActorRegistryTest, AnActorJoinsOnItsFirstFrameAndLeavesWhenItDies) {
    TestActor* wolf = Actor("Wolf", 2.0f);
    EXPECT_FALSE(registry->Contains(wolf));
    EXPECT_FALSE(wolf->IsActive());
    // One frame is enough for the actor to register and become active.
    Frames(1);
    EXPECT_TRUE(registry->Contains(wolf));
    EXPECT_TRUE(wolf->IsActive());
    // Disabling makes the actor inactive but keeps it registered; dying is what takes it out. Code
    // that wants fighters able to act must therefore check IsActive as well.
    wolf->SetEnabled(false);
    EXPECT_FALSE(wolf->IsActive());
    EXPECT_TRUE(registry->Contains(wolf));
    wolf->Die();
    EXPECT_FALSE(registry->Contains(wolf));
}

}  // namespace
