/*
 * Steps coroutines, named delayed callbacks and tweens through a simulated world and checks on
 * which frame things happen. The small coroutines at the top write to the tests' locals through
 * pointers, so a test can see how far a routine has got without asking the routine. StartRoutine
 * runs the body up to its first wait at once; Frame and Frames then advance the 60 fps clock that
 * resumes it. Expected values are thus frame counts: 0.5 s is 30 frames at time scale 1.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/time/Tween.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// The destructor records that the coroutine frame holding this object was torn down. The flag it
// points to must outlive that frame.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

Routine CountFrames(std::vector<int>* frames, int n) {
    for (int i = 0; i < n; ++i) {
        frames->push_back(Time::frameCount());
        // This also waits after the last entry, so with n = 3 the third entry is made two frames
        // after the start, but the routine ends on the third.
        co_await NextFrame{};
    }
}

Routine WaitThenMark(float seconds, int* markFrame) {
    co_await WaitForSeconds{seconds};
    *markFrame = Time::frameCount();
}

Routine Guarded(bool* destroyed, int* steps) {
    Sentinel s{destroyed};
    // The loop has no exit, so the sentinel is destroyed just when the suspended frame itself is
    // destroyed from outside.
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

Routine WaitForFlag(bool* flag, int* after, std::string label) {
    // The predicate refers to flag and label where they lie in the coroutine frame, so it may be
    // called only while that frame exists.
    co_await WaitUntil{[&] { return *flag && !label.empty(); }};
    ++*after;
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child-1");
    co_await NextFrame{};
    log->push_back("child-2");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent-1");
    co_await Child(log);
    log->push_back("parent-2");
}

class RoutineTest : public kvtest::WorldTest {
protected:
    Host* host = nullptr;
    void SetUp() override { host = GameObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, FirstStepRunsOnTheFrameItStarts) {
    Frame();
    std::vector<int> frames;
    int startFrame = Time::frameCount();
    auto h = host->StartRoutine(CountFrames(&frames, 3));
    EXPECT_EQ(frames, (std::vector<int>{startFrame}));
    Frames(3);
    EXPECT_EQ(frames, (std::vector<int>{startFrame, startFrame + 1, startFrame + 2}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTimeAndStallsAtTimeScaleZero) {
    int mark = -1;
    host->StartRoutine(WaitThenMark(0.5f, &mark));
    Frames(29);
    EXPECT_EQ(mark, -1);
    Frame();
    EXPECT_EQ(mark, 30) << "0.5 s at 60 fps resumes on frame 30";

    mark = -1;
    Time::SetTimeScale(0);
    // Starts on frame 30 and stalls for 100 frames. At scale 2 a frame is worth 1/30 s, so the 0.1
    // s then take three frames: 30 + 100 + 3 = 133.
    host->StartRoutine(WaitThenMark(0.1f, &mark));
    Frames(100);
    EXPECT_EQ(mark, -1);
    Time::SetTimeScale(2);
    Frames(3);
    EXPECT_EQ(mark, 133);
}

TEST_F(RoutineTest, DisablingOrDeactivatingTheOwnerStopsAndDestroysTheFrame) {
    for (int mode = 0; mode < 3; ++mode) {
        auto* h = GameObject::Create("H")->AddComponent<Host>();
        bool destroyed = false;
        int steps = 0;
        auto handle = h->StartRoutine(Guarded(&destroyed, &steps));
        // One step at the start and one per frame make 3. The same 3 after two more frames shows
        // that nothing resumed the routine.
        Frames(2);
        EXPECT_EQ(steps, 3);
        if (mode == 0) h->SetEnabled(false);
        if (mode == 1) h->gameObject()->SetActive(false);
        // After this h no longer points to a live component, so the checks below use the handle
        // and the locals.
        if (mode == 2) DestroyImmediate(h->gameObject());
        EXPECT_TRUE(destroyed) << "mode " << mode;
        EXPECT_FALSE(handle.IsRunning());
        Frames(2);
        EXPECT_EQ(steps, 3) << "mode " << mode;
    }
}

TEST_F(RoutineTest, StopRoutineAndInactiveOwnerRefusal) {
    bool destroyed = false;
    int steps = 0;
    auto handle = host->StartRoutine(Guarded(&destroyed, &steps));
    host->StopRoutine(handle);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsRunning());

    host->gameObject()->SetActive(false);
    bool d2 = false;
    int s2 = 0;
    // Calling Guarded only creates the routine. A refused start leaves the body unrun, hence zero
    // steps.
    auto refused = host->StartRoutine(Guarded(&d2, &s2));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(s2, 0);
}

TEST_F(RoutineTest, WaitUntilResumesAfterThePredicateHoldsAndDiesCleanlyWithItsOwner) {
    bool flag = false;
    int after = 0;
    host->StartRoutine(WaitForFlag(&flag, &after, "a label long enough to live on the heap"));
    Frames(3);
    EXPECT_EQ(after, 0);
    flag = true;
    Frame();
    EXPECT_EQ(after, 1);

    flag = false;
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartRoutine(WaitForFlag(&flag, &after, "a label long enough to live on the heap"));
    Frames(2);
    DestroyImmediate(other->gameObject());  // under ASan this caught the double destruction
    // A wait that had outlived its owner would now see the flag and raise the count to 2.
    flag = true;
    Frames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, AwaitedChildRunsInPlace) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-1", "child-1"}));
    // The child's end resumes the parent within the same frame; returning from an awaited routine
    // costs no extra frame.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent-1", "child-1", "child-2", "parent-2"}));
}

TEST_F(RoutineTest, NamedTimedCallbacks) {
    int once = 0, repeat = 0;
    host->Invoke("Once", 0.1f, [&] { ++once; });
    host->InvokeRepeating("Tick", 0.0f, 0.5f, [&] { ++repeat; });
    EXPECT_TRUE(host->IsInvoking("Once"));
    Frames(6);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(host->IsInvoking("Once"));
    Frames(60);  // 66 frames = 1.1 s: ticks at 0, 0.5, 1.0
    EXPECT_EQ(repeat, 3);
    host->CancelInvoke("Tick");
    // Without a name this asks about any pending callback. "Once" has already fired, so cancelling
    // "Tick" leaves none.
    EXPECT_FALSE(host->IsInvoking());
    Frames(60);
    EXPECT_EQ(repeat, 3);

    host->Invoke("Gone", 0.1f, [&] { ++once; });
    host->gameObject()->SetActive(false);
    Frames(20);
    EXPECT_EQ(once, 1) << "callbacks end with the component";
}

TEST_F(RoutineTest, TweenEasesKillsAndRunsUnscaled) {
    float v = 0;
    int tag = 0;
    // The address of tag serves as the key by which the tween is found and completed later.
    Tween::Float(0, 1, 1.0f, [&](float x) { v = x; })->SetEase(Ease::Linear).SetTarget(&tag);
    EXPECT_TRUE(Tween::IsTweening(&tag));
    // 31 frames are about 0.517 s, which the tolerance of 0.02 still accepts as half way.
    Frames(31);
    EXPECT_NEAR(v, 0.5f, 0.02f);
    Tween::Complete(&tag);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FALSE(Tween::IsTweening(&tag));

    Time::SetTimeScale(0);
    bool called = false;
    Tween::DelayedCall(0.1f, [&] { called = true; }, true);
    // Eight frames are 0.13 s of unscaled time, just past the delay of 0.1 s.
    Frames(8);
    EXPECT_TRUE(called) << "unscaled delayed calls run at time scale 0";

    auto* t = GameObject::Create("Punch")->transform();
    Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f, 4, 1);
    Time::SetTimeScale(1);
    Frames(40);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f) << "a punch comes back to where it started";
}

}  // namespace
