/*
 * Checks how an event treats its list of handlers: duplicates, removal by owner and method,
 * removal during a call, and handlers that throw. Listeners append "id:value" to a log shared
 * within a test, so one comparison shows which handlers ran, with which value and in which order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string id;
    // Needed only by RemoveSelf, which uses it unchecked; a listener subscribed with that method
    // must have it set.
    Event<int>* ev = nullptr;
    void OnValue(int v) { log->push_back(id + ":" + std::to_string(v)); }
    void Throwing(int) { throw std::runtime_error("boom"); }
    void RemoveSelf(int v) {
        log->push_back(id + ":" + std::to_string(v));
        ev->Unsubscribe(this, &Listener::RemoveSelf);
    }
};

TEST(EventTest, SameHandlerTwiceRunsTwiceAndRemovingRemovesOne) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Event<int> ev;
    ev.Subscribe(&a, &Listener::OnValue);
    ev.Subscribe(&a, &Listener::OnValue);
    ev.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1"}));
    log.clear();
    // Removes one of the two equal entries, not both, so subscriptions and removals have to be
    // paired.
    ev.Unsubscribe(&a, &Listener::OnValue);
    ev.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

TEST(EventTest, UnsubscribeMatchesOwnerAndMethodExactly) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> ev;
    ev.Subscribe(&a, &Listener::OnValue);
    ev.Subscribe(&b, &Listener::OnValue);
    ev.Unsubscribe(&b, &Listener::Throwing);  // other method: nothing removed
    ev.Unsubscribe(&a, &Listener::OnValue);
    ev.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3"}));
}

TEST(EventTest, RemovalDuringInvokeUsesSnapshot) {
    std::vector<std::string> log;
    Event<int> ev;
    Listener a{&log, "a", &ev}, b{&log, "b", &ev};
    ev.Subscribe(&a, &Listener::RemoveSelf);
    ev.Subscribe(&b, &Listener::OnValue);
    // The first handler removes itself while the call is running, yet b still gets value 1,
    // neither skipped nor called twice. The removal shows from the next call on.
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST(EventTest, GuardedInvokeNamesTheFailingHandler) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> ev;
    // The macro supplies the "Listener::Throwing" name that the failure reports carry.
    ev.Subscribe(&a, ENGINE_METHOD(Listener::Throwing));
    ev.Subscribe(&b, &Listener::OnValue);
    auto failures = ev.InvokeGuarded(5);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].handler, "Listener::Throwing");
    EXPECT_EQ(failures[0].what, "boom");
    EXPECT_EQ(log, (std::vector<std::string>{"b:5"})) << "later handlers still run";

    log.clear();
    // Unlike InvokeGuarded, which collects failures and goes on, this returns the first one and
    // leaves b uncalled.
    auto first = ev.InvokeUntilFailure(6);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->handler, "Listener::Throwing");
    EXPECT_TRUE(log.empty()) << "stops at the first failure";
}

TEST(EventTest, LambdaTokensAndListenerQuery) {
    Event<> ev;
    int n = 0;
    EXPECT_FALSE(ev.HasListeners());
    auto t = ev.Add([&] { ++n; });
    EXPECT_TRUE(ev.HasListeners());
    ev();
    ev.Remove(t);
    ev();
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(ev.HasListeners());
}

}  // namespace
