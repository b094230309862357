// Pop feedback, timed scale changes, a rectangle's width and a navigation obstacle's size.
#include <vector>

#include "KVQTestSupport.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using kvqtest::KVQTest;
using kvqtest::Near;

namespace {

// Samples scales and sizes frame by frame while the routines run, and checks their peaks, half-way
// values and end values. Run takes a routine's first step, and the trace then records that state,
// one value for each later frame and a last one after the end, so sample counts convert into
// seconds. The pop tests look at which scale a routine takes as its base and when it reads it; the
// later tests cover plain scales, a width and an obstacle. Exact comparisons are used where a
// routine sets its final value outright.
class KVQPopTest : public KVQTest {
protected:
    Transform* button = Make("Button")->transform();
    std::vector<float> TraceX(const RoutineHandle& h) {
        return Trace(h, [&] { return button->localScale().x; });
    }
};

TEST_F(KVQPopTest, PopScaleSwellsToTenPercentAndReturnsExactly) {
    auto xs = TraceX(Run(KVQLibrary::PopScale(button, 0.3f, true)));
    // max_element returns the first highest sample, and its index times 1/60 s is the time since
    // the start: half of 0.3 s is index 9, give or take the tolerance.
    const size_t peak = static_cast<size_t>(std::max_element(xs.begin(), xs.end()) - xs.begin());
    EXPECT_FLOAT_EQ(xs[peak], 1.1f);
    EXPECT_NEAR(peak * kvqtest::kDt, 0.15f, 1.5f * kvqtest::kDt);
    EXPECT_EQ(xs.back(), 1.0f);
    EXPECT_EQ(button->localScale(), Vector3::one());
    // n samples span n - 1 frames, and the last frame just ends the routine, which leaves n - 2
    // frames of scaling.
    EXPECT_NEAR((xs.size() - 2) * kvqtest::kDt, 0.3f, 2.5f * kvqtest::kDt);
    // No frame without a change between the halves: strictly up, then strictly down.
    for (size_t i = 1; i <= peak; ++i) EXPECT_GT(xs[i], xs[i - 1]) << i;
    // The sample taken after the end is left out, as it can repeat the one before it and so fail
    // the strict comparison.
    for (size_t i = peak + 1; i + 1 < xs.size(); ++i) EXPECT_LT(xs[i], xs[i - 1]) << i;
}

TEST_F(KVQPopTest, RepeatedPopsGrowOnlyWithoutTheUnitBase) {
    for (bool oneAsNormal : {false, true}) {
        SCOPED_TRACE(oneAsNormal);
        button->SetLocalScale(Vector3::one());
        auto first = Run(KVQLibrary::PopScale(button, 0.3f, oneAsNormal));
        Frames(3);  // 0.05 s
        auto second = Run(KVQLibrary::PopScale(button, 0.3f, oneAsNormal));
        // Both pops write to the same button. The second started three frames later and lasts as
        // long, so it ends last and its final scale is the one that stays.
        FramesUntilDone(first);
        FramesUntilDone(second);
        if (oneAsNormal) {
            // With a unit base both pops return to 1, however swollen the button was when the
            // second began.
            EXPECT_EQ(button->localScale(), Vector3::one());
        } else {
            EXPECT_GT(button->localScale().x, 1.01f) << "the second took the swollen scale as its base";
        }
    }
}

TEST_F(KVQPopTest, PopScaleFromZeroRestsOnThePresentScaleUnlessNearlyEmpty) {
    struct Case {
        Vector3 present, peak, rest;
    };
    // A present scale of 0.05 or 0 counts as empty and is replaced by 1, while 2 is kept as the
    // rest scale. The peak is 1.1 times the rest scale, so 2.2 for the last case.
    for (Case c : {Case{{0.05f, 0.05f, 0.05f}, {1.1f, 1.1f, 1.1f}, {1, 1, 1}},
                   Case{{0, 0, 0}, {1.1f, 1.1f, 1.1f}, {1, 1, 1}},
                   Case{{2, 2, 2}, {2.2f, 2.2f, 2.2f}, {2, 2, 2}}}) {
        SCOPED_TRACE(c.present.x);
        button->SetLocalScale(c.present);
        auto handle = Run(KVQLibrary::PopScaleFromZero(button, 0.2f));
        EXPECT_LT(button->localScale().x, c.rest.x * 0.2f) << "the first step almost vanishes it";
        auto xs = TraceX(handle);
        EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), c.peak.x);
        EXPECT_EQ(button->localScale(), c.rest);
    }
}

TEST_F(KVQPopTest, PopScaleToZeroEndsAtZeroAndAnInstantOneShowsThePeakForAFrame) {
    button->SetLocalScale({2, 2, 2});
    FramesUntilDone(Run(KVQLibrary::PopScaleToZero(button, 0.3f)));
    EXPECT_EQ(button->localScale(), Vector3::zero());
    // Shrinking to nothing does not deactivate the object.
    EXPECT_TRUE(button->gameObject()->activeSelf());

    button->SetLocalScale({1, 1, 1});
    auto handle = Run(KVQLibrary::PopScaleToZeroDelay(button, 0.0f, 0.5f));
    // The wait of 0.5 s ends with the 30th frame, which sets the peak. With no duration to spread
    // the shrinking over, the next frame sets zero and one more ends the routine.
    Frames(30);
    EXPECT_EQ(button->localScale(), Vector3::one() * 1.1f);
    Frame();
    EXPECT_EQ(button->localScale(), Vector3::zero());
    EXPECT_EQ(FramesUntilDone(handle), 1);
}

TEST_F(KVQPopTest, DelayedPopsReadTheirBaseAfterTheWait) {
    auto handle = Run(KVQLibrary::PopScaleDelay(button, 0.3f, 0.2f, false));
    // Changed during the wait: a base read at the start would give a peak of 1.1 and a rest of 1,
    // not 3.3 and 3.
    button->SetLocalScale({3, 3, 3});
    auto xs = TraceX(handle);
    EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), 3.3f);
    EXPECT_EQ(button->localScale(), Vector3(3, 3, 3));

    button->SetLocalScale({0, 0, 0});
    FramesUntilDone(Run(KVQLibrary::PopScaleFromZeroDelay(button, 0.2f, 0.1f)));
    EXPECT_EQ(button->localScale(), Vector3::one());
}

class KVQScaleTest : public KVQTest {
protected:
    Transform* t = Make("Box")->transform();
};

TEST_F(KVQScaleTest, TimedScalesEndOnTheirTarget) {
    struct Case {
        const char* name;
        std::function<Routine(Transform*)> make;
        Vector3 end;
        // Zero demands the exact target; scaleByTime may stop within its accuracy of 0.05.
        float tolerance;
    };
    const Vector3 to{0.3f, 2.7f, 1.9f};
    const std::vector<Case> cases = {
        {"LocalScale", [&](Transform* x) { return KVQLibrary::LocalScale(x, to, 0.4f); }, to, 0},
        {"LocalScaleWithDelay", [&](Transform* x) { return KVQLibrary::LocalScaleWithDelay(0.2f, x, to, 0.4f); }, to, 0},
        {"LocalScaleContinueFrom",
         [&](Transform* x) { return KVQLibrary::LocalScaleContinueFrom(x, {5, 5, 5}, to, 0.4f, 0.5f); }, to, 0},
        {"ScaleFromToByTime",
         [&](Transform* x) { return KVQLibrary::ScaleFromToByTime(x, {5, 5, 5}, to, 0.4f); }, to, 0},
        {"scaleByTime", [&](Transform* x) { return KVQLibrary::scaleByTime(x, to, 0.4f, 0.05f); }, to, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetLocalScale({1, 1, 1});
        // The lower bound suits the shortest case: LocalScaleContinueFrom starts half way through
        // 0.4 s and so needs about 12 frames. It also rejects -1, the result for a routine that
        // never ended.
        EXPECT_GE(FramesUntilDone(Run(c.make(t)), 100), 10);
        if (c.tolerance == 0) {
            EXPECT_EQ(t->localScale(), c.end);
        } else {
            EXPECT_TRUE(Near(t->localScale(), c.end, c.tolerance));
        }
    }
}

TEST_F(KVQScaleTest, ContinueFromStartsPartWay) {
    RunSteps(KVQLibrary::LocalScaleContinueFrom(t, {0, 0, 0}, {4, 4, 4}, 1.0f, 0.5f), 15);
    // Starting at fraction 0.5, 15 of 60 steps add 0.25: 4 x 0.75 = 3.
    EXPECT_NEAR(t->localScale().x, 4.0f * 0.75f, 1e-3f);
}

TEST_F(KVQScaleTest, LocalScaleOnAnObjectDestroyedHalfwayStopsWithoutAFinalValue) {
    LogCapture log;
    auto handle = Run(KVQLibrary::LocalScale(t, {4, 4, 4}, 1.0f));
    Frames(20);
    Destroy(t->gameObject());
    EXPECT_LE(FramesUntilDone(handle, 5), 2);
    // The routine has to end without a word, not even a warning. The transform is gone, so its
    // scale is not looked at.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(KVQScaleTest, SizeDeltaWidthApproachesByAFraction) {
    auto* rect = Make("Bar")->AddComponent<RectTransform>();
    rect->SetSizeDelta({100, 30});
    auto values = Trace(Run(KVQLibrary::smoothChangeSizeDelta(rect, 200, 0.5f, 1.0f)),
                        [&] { return rect->sizeDelta(); });
    EXPECT_FLOAT_EQ(values[0].x, 150);
    EXPECT_FLOAT_EQ(values[1].x, 175);
    // The remaining width halves with each step: 50, 25 and so on down to 100/128 = 0.78, the
    // first value within the accuracy of 1.
    EXPECT_GE(values.back().x, 199);
    EXPECT_LT(values.back().x, 200) << "no final snap";
    // The height must stay as it was in every sample.
    for (auto v : values) EXPECT_EQ(v.y, 30);

    auto handle = Run(KVQLibrary::smoothChangeSizeDelta(rect, 50, 1.0f, 0.0f));
    EXPECT_EQ(rect->sizeDelta().x, 50);
    EXPECT_EQ(FramesUntilDone(handle), 1) << "speed 1 finishes on the second step";
}

TEST_F(KVQScaleTest, ObstacleGrowsBackFromNothingAndItsRadiusEases) {
    auto* obstacle = Make("Wall")->AddComponent<NavMeshObstacle>();
    obstacle->SetSize({4, 2, 4});
    auto handle = Run(KVQLibrary::ScaleNavMeshObstacleSize(obstacle, 0.5f));
    // The size at the start becomes the goal, and the first step drops the obstacle to under 5 %
    // of it before it grows back.
    EXPECT_LT(obstacle->size().x, 0.2f);
    EXPECT_LT(obstacle->size().y, 0.1f);
    FramesUntilDone(handle);
    EXPECT_EQ(obstacle->size(), Vector3(4, 2, 4));

    obstacle->SetRadius(0.5f);
    handle = RunSteps(KVQLibrary::ChangeNavMeshObstacleRadius(obstacle, 2.5f, 0.5f), 15);
    // 15 of 30 steps are half the time, and half way from 0.5 to 2.5 is 1.5.
    EXPECT_NEAR(obstacle->radius(), 1.5f, 1e-3f);
    FramesUntilDone(handle);
    EXPECT_EQ(obstacle->radius(), 2.5f);
}

}  // namespace
