// Handlers owned by engine objects end with their owner, so a missing Unsubscribe cannot reach
// freed memory (the fault shows under the asan preset).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

Event<int> g_changed;

// Subscribes in Awake and, like the fault it stands for, never unsubscribes.
class Forgetful : public Behaviour {
public:
    std::vector<int>* seen = nullptr;
    std::string label = "x";
    void Awake() override { g_changed.Subscribe(this, ENGINE_METHOD(Forgetful::OnChanged)); }
    void OnChanged(int v) {
        if (seen) seen->push_back(v);
        label += "!";  // touches the owner's own memory
    }
};

struct IListener {
    virtual ~IListener() = default;
    virtual void Heard(int) = 0;
};

class ThroughInterface : public Behaviour, public IListener {
public:
    int heard = 0;
    void Heard(int) override { ++heard; }
};

class EventOwnerTest : public kvtest::WorldTest {
protected:
    ~EventOwnerTest() override { g_changed.Clear(); }
};

TEST_F(EventOwnerTest, DestroyedOwnersHandlerIsSkippedDroppedAndNamedOnce) {
    std::vector<int> seen;
    auto* keep = GameObject::Create("Keep")->AddComponent<Forgetful>();
    keep->seen = &seen;
    auto* gone = GameObject::Create("Gone")->AddComponent<Forgetful>();
    gone->seen = &seen;
    g_changed.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));

    DestroyImmediate(gone->gameObject());
    Frame();  // the graveyard is freed: the handler's owner is gone for good
    LogCapture log;
    seen.clear();
    g_changed.Invoke(2);
    g_changed.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(g_changed.ListenerCount(), 1u);
    EXPECT_EQ(log.Count("Forgetful::OnChanged dropped"), 1);
}

TEST_F(EventOwnerTest, OwnerDestroyedButStillHeldIsSkippedByEveryInvokeForm) {
    auto* gone = GameObject::Create("Gone")->AddComponent<Forgetful>();
    std::vector<int> seen;
    gone->seen = &seen;
    auto held = gone->shared_from_this();  // memory kept, as by a stale registration
    DestroyImmediate(gone);
    EXPECT_TRUE(g_changed.InvokeGuarded(1).empty());
    EXPECT_EQ(g_changed.InvokeUntilFailure(2), std::nullopt);
    g_changed.Invoke(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(g_changed.HasListeners());
}

TEST_F(EventOwnerTest, OwnerSeenThroughAnInterfaceIsTrackedToo) {
    Event<int> ev;
    auto* c = GameObject::Create("C")->AddComponent<ThroughInterface>();
    IListener* asInterface = c;
    ev.Subscribe(asInterface, &IListener::Heard);
    ev.Invoke(1);
    EXPECT_EQ(c->heard, 1);
    DestroyImmediate(c->gameObject());
    Frame();
    ev.Invoke(2);
    EXPECT_FALSE(ev.HasListeners());
}

}  // namespace
