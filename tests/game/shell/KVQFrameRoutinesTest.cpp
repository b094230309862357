// The frame-by-frame routines (body calming, slow motion, count-downs, the number counter) and
// the short number format.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KVQTestSupport.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

using namespace engine;
using kvqtest::KVQTest;

namespace {

// Steps the timed KVQLibrary routines at a fixed 1/60 s and compares the velocity, time scale or
// label text after chosen steps with values worked out by hand. Run already takes a routine's
// first step, so n further frames make n + 1 steps, and the frame counts and sample indices below
// follow from that. Tests of the label share it through a derived fixture, while the number format
// needs no world and is checked from a plain table.
class KVQFrameRoutineTest : public KVQTest {};

TEST_F(KVQFrameRoutineTest, SmoothDisableRigidbodyCalmsOverExactlyHundredFrames) {
    auto* body = Make("Body")->AddComponent<Rigidbody>();
    body->SetVelocity({10, 0, -10});
    body->SetAngularVelocity({0, 4, 0});
    auto handle = Run(KVQLibrary::SmoothDisableRigidbody(body));
    Frames(99);  // 100 steps
    const float expected = 10.0f * std::pow(0.95f, 100.0f);  // about 0.059
    EXPECT_NEAR(body->velocity().x, expected, 1e-4f);
    EXPECT_NEAR(body->velocity().z, -expected, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().y, 4.0f * std::pow(0.95f, 100.0f), 1e-5f);
    EXPECT_TRUE(handle.IsRunning()) << "it finishes on the step after the hundredth";
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    // The finishing step applies no further factor: a 101st one would give about 0.056 instead of
    // 0.059, outside the tolerance.
    EXPECT_NEAR(body->velocity().x, expected, 1e-4f);
    // Damping leaves the body dynamic and with gravity on, so its y velocity is no plain power of
    // 0.95; above, x and z are compared.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
}

TEST_F(KVQFrameRoutineTest, SlowMotionSlowsHoldsAndEndsOnExactlyOne) {
    auto handle = Run(KVQLibrary::SlowMotion(2.0f, 0.5f));
    // Index 0 is taken after the first step, still in the starting frame, and index i after i more
    // frames. Both vectors grow together, so one index gives a scale and its real time.
    std::vector<float> scales{Time::timeScale()};
    std::vector<double> realTimes{Time::unscaledTimeAsDouble()};
    while (handle.IsRunning() && scales.size() < 2000) {
        Frame();
        scales.push_back(Time::timeScale());
        realTimes.push_back(Time::unscaledTimeAsDouble());
        // The fixed step has to shrink with the scale: at 0.5 it is 0.01 s, which keeps 50 physics
        // steps per real second.
        if (handle.IsRunning() && Time::timeScale() < 1.0f) {
            EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * Time::timeScale());
        }
    }
    ASSERT_FALSE(handle.IsRunning());
    // Compared without tolerance, as factors alone miss 1: from 0.476, twelve of 1.06 give about
    // 0.958 and thirteen about 1.015. The last value has to be set outright.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);

    // From 1, eleven factors of 0.94 give about 0.506, still above the limit; the twelfth gives
    // about 0.476, between 0.47 and 0.5.
    const float lowest = *std::min_element(scales.begin(), scales.end());
    EXPECT_LE(lowest, 0.5f);
    EXPECT_GT(lowest, 0.5f * 0.94f) << "the last multiplication only just passes the limit";
    // The hold: `limit` x `time` scaled seconds at the lowest scale, about `time` real seconds.
    size_t first = 0, last = 0;
    for (size_t i = 0; i < scales.size(); ++i)
        if (scales[i] == lowest) {
            // Index 0 doubles as "not found yet", which works because scales[1] is already below
            // scales[0].
            if (!first) first = i;
            last = i;
        }
    const double hold = realTimes[last] - realTimes[first];
    // With 0.476 as the lowest scale this is 1 / 0.476, about 2.10 real seconds, give or take the
    // frames at both ends.
    EXPECT_NEAR(hold, 0.5 * 2.0 / lowest, 2.5 * kvqtest::kDt);
    EXPECT_NEAR(hold, 2.0, 0.15);
    // Each change on the way down and up is one factor per frame.
    EXPECT_FLOAT_EQ(scales[1] / scales[0], 0.94f);
    // Index last + 1 exists because the final sample is 1, above the lowest.
    EXPECT_FLOAT_EQ(scales[last + 1] / scales[last], 1.06f);
}

TEST_F(KVQFrameRoutineTest, SlowMotionWithoutAPositiveLimitDoesNothing) {
    // The capture has to exist before Run, since the routine warns and ends within its first step.
    LogCapture log;
    auto handle = Run(KVQLibrary::SlowMotion(2.0f, 0.0f));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[KVQLibrary] SlowMotion"));
}

class KVQCountdownTest : public KVQTest {
protected:
    Text* text = Make("Label")->AddComponent<Text>();
};

TEST_F(KVQCountdownTest, TimeToTextShowsMinutesAndSecondsWithHoursDropped) {
    struct Case {
        float seconds;
        const char* first;
    };
    // 3725 s is 1 h 2 min 5 s and loses its hour; 59.9996 s has to carry into a full minute, not
    // show 00:59 or 00:60.
    for (Case c : {Case{3725.0f, "02:05"}, Case{59.9996f, "01:00"}, Case{61.4f, "01:01"}, Case{0.3f, "00:00"}}) {
        SCOPED_TRACE(c.seconds);
        text->SetText("-");
        auto handle = Run(KVQLibrary::TimeToText(text, c.seconds));
        EXPECT_EQ(text->text(), c.first);
        // Stopped here, or the unfinished countdown would go on writing to the same label during
        // the later checks.
        owner->StopRoutine(handle);
    }
    // It counts down second by second and stops at 00:00 without clearing it.
    auto handle = Run(KVQLibrary::TimeToText(text, 2.0f));
    EXPECT_EQ(text->text(), "00:02");
    Frame();
    // One frame leaves 2 - 1/60 = 1.983 s and the text already says 00:01: the part of a second is
    // cut off, not rounded.
    EXPECT_EQ(text->text(), "00:01");
    Frames(59 + 30);  // 1.5 s gone
    EXPECT_EQ(text->text(), "00:00");
    EXPECT_NEAR(FramesUntilDone(handle), 30, 1);
    EXPECT_EQ(text->text(), "00:00") << "the last second's text stays";
}

TEST_F(KVQCountdownTest, CountdownsStartedAtZeroChangeNothing) {
    // A start of zero or below ends in the first step before anything is written, so the old text
    // survives.
    text->SetText("kept");
    EXPECT_FALSE(Run(KVQLibrary::TimeToText(text, 0.0f)).IsRunning());
    EXPECT_FALSE(Run(KVQLibrary::ReloadingTimer(text, -1.0f)).IsRunning());
    EXPECT_EQ(text->text(), "kept");
}

TEST_F(KVQCountdownTest, ReloadingTimerShowsTheNearestWholeSecond) {
    auto values = Trace(Run(KVQLibrary::ReloadingTimer(text, 2.0f)), [&] { return text->text(); });
    // 2.0 at the first step, then 1.983 ... rounds to 2 until 1.5 has passed, to 1 until 0.5.
    ASSERT_GE(values.size(), 120u);
    EXPECT_EQ(values.front(), "2");
    // Sample i is taken with 2 - i/60 s left. Indices 29 and 31 lie on either side of the tie at
    // 1.5 s.
    EXPECT_EQ(values[31], "1");  // 2 - 31/60 = 1.483
    EXPECT_EQ(values[29], "2");  // 1.517
    EXPECT_EQ(values.back(), "0");
}

TEST_F(KVQCountdownTest, ChangeNumberSmoothClosesAFractionPlusOneAndLandsExactly) {
    auto* go = text->gameObject();
    auto handle = Run(KVQLibrary::ChangeNumberSmooth(go, 0.0f, 100.0f, 10));
    std::vector<std::string> shown{text->text()};
    int frames = 0;
    while (handle.IsRunning() && frames < 100) {
        Frame();
        ++frames;
        // The sample after the end is left out, as it would repeat the target.
        if (handle.IsRunning()) shown.push_back(text->text());
    }
    // Each step adds a tenth of the remaining distance plus one to an unrounded value, and the
    // text drops the fraction: 0 + 10 + 1 = 11, then 11 + 8.9 + 1 = 20.9, shown as 20. The 22nd
    // step would give about 99.2, but close to the target the routine shows 100 itself.
    const std::vector<std::string> expected = {"11", "20", "29", "37", "45", "51", "57", "62", "67", "71", "75",
                                               "78", "82", "84", "87", "89", "91", "93", "95", "96", "97", "100"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(frames, 22) << "it ends on the frame after it showed the target";

    // Down the same way, and with no divisor it lands at once.
    FramesUntilDone(Run(KVQLibrary::ChangeNumberSmooth(go, 100.0f, -7.5f, 4)));
    // The fraction is dropped towards zero: -7.5 shows as -7, where rounding down would give -8.
    EXPECT_EQ(text->text(), "-7");
    Run(KVQLibrary::ChangeNumberSmooth(go, 0.0f, 42.0f, 0));
    EXPECT_EQ(text->text(), "42");
}

TEST(KVQNumberToExponent, ShortFormsOfNumbers) {
    struct Case {
        float value;
        const char* text;
    };
    // Values up to and including 1000, and negative ones of any size, stay whole numbers. Halves
    // round away from zero, so 2.5 gives 3. The suffix is chosen before rounding: 999999 is still
    // in the thousands and becomes 1000.0K, not 1.0M.
    const Case cases[] = {
        {0.0f, "0"},           {-0.4f, "0"},          {0.5f, "1"},           {2.5f, "3"},
        {999.6f, "1000"},      {1000.0f, "1000"},     {-5000.0f, "-5000"},   {-1e9f, "-1000000000"},
        {1000.5f, "1.0K"},     {1050.0f, "1.1K"},     {1500.0f, "1.5K"},     {12345.0f, "12.3K"},
        {999999.0f, "1000.0K"}, {2500000.0f, "2.5M"}, {1e9f, "1.0B"},        {4.56e12f, "4.6T"},
        // Powers of two: float literals like 1e15f lie just below the power of ten.
        {1125899906842624.0f, "1.1Q"}, {1152921504606846976.0f, "1.2"}, {2.5e20f, "250.0"},
        {std::nanf(""), "NaN"}, {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(KVQLibrary::NumberToExponent(c.value), c.text) << c.value;
}

}  // namespace
