// The forms of co_await that g++ 12 destroys twice cannot be written; the forms that can are
// stopped while suspended here, so a regression shows under the asan preset.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// Stands for an HTTP reply or a physics query: state shared with whoever completes it.
class Reply {
public:
    explicit Reply(std::shared_ptr<bool> done) : done_(std::move(done)) {}
    bool IsDone() const { return *done_; }

private:
    std::shared_ptr<bool> done_;
};
Reply AwaitReply(std::shared_ptr<bool> done) { return Reply(std::move(done)); }

struct OwningAggregate {
    std::shared_ptr<bool> done;
    bool IsDone() const { return *done; }
};
struct PlainAggregate {
    const bool* done;
    bool IsDone() const { return *done; }
};

// What the waits refuse at compile time: owning temporaries and owning aggregates.
auto owning = [s = std::string(64, 'x')] { return s.empty(); };
static_assert(!FrameSafeCallable<decltype(owning)>);
static_assert(!FrameSafeCallable<decltype(std::move(owning))>);
static_assert(FrameSafeCallable<decltype(owning)&>);
static_assert(FrameSafeCallable<decltype([] { return true; })>);
static_assert(!FrameSafeAwaitable<OwningAggregate>);
static_assert(FrameSafeAwaitable<PlainAggregate>);
static_assert(FrameSafeAwaitable<Reply>);
static_assert(FrameSafeAwaitable<WaitUntil>);

Routine NamedOwningPredicate(bool* flag, int* after) {
    auto ready = [flag, label = std::string(64, 'y')] { return *flag && !label.empty(); };
    co_await WaitUntil(ready);
    ++*after;
}

Routine WideByReferencePredicate(bool* flag, int* after) {
    std::string a(64, 'a'), b(64, 'b'), c(64, 'c');
    // Three references: too wide for std::function's inline buffer, so it lives on the heap.
    co_await WaitWhile{[&] { return !*flag || a.empty() || b.empty() || c.empty(); }};
    ++*after;
}

Routine OwnWait(std::shared_ptr<bool> done, int* after) {
    co_await AwaitReply(done);
    ++*after;
    Reply named(done);
    co_await named;
    ++*after;
}

class RoutineWaitSafetyTest : public kvtest::WorldTest {
protected:
    Host* NewHost() { return GameObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineWaitSafetyTest, AllowedWaitsResumeWhenReady) {
    bool flag = false;
    auto done = std::make_shared<bool>(false);
    int a = 0, b = 0, c = 0;
    auto* host = NewHost();
    host->StartRoutine(NamedOwningPredicate(&flag, &a));
    host->StartRoutine(WideByReferencePredicate(&flag, &b));
    host->StartRoutine(OwnWait(done, &c));
    Frames(3);
    EXPECT_EQ(a + b + c, 0);
    flag = true;
    *done = true;
    Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    Frame();
    EXPECT_EQ(c, 2);  // the named awaitable was already done: resumes the next frame
}

TEST_F(RoutineWaitSafetyTest, AllowedWaitsSurviveTheirRoutineBeingStoppedWhileWaiting) {
    bool flag = false;
    auto done = std::make_shared<bool>(false);
    int after = 0;
    auto* host = NewHost();
    host->StartRoutine(NamedOwningPredicate(&flag, &after));
    host->StartRoutine(WideByReferencePredicate(&flag, &after));
    host->StartRoutine(OwnWait(done, &after));
    Frames(2);
    DestroyImmediate(host->gameObject());
    EXPECT_EQ(done.use_count(), 1) << "the stopped wait let go of what it held";
    flag = true;
    *done = true;
    Frames(2);
    EXPECT_EQ(after, 0);
}

}  // namespace
