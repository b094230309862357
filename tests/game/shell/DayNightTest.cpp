/*
 * Tests how the game clock drives the sun's rig and light, and the daily message at noon. The
 * fixture's constructor records what the informer sends through its static events, along with the
 * hour of each thought. Tests place the clock by a load or by SetTime and then let frames run, as
 * both the light and the messages follow the clock over time. The informer is created before the
 * clock, so that it is there to hear the first load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/text/Localization.h"
#include "game/shell/time/DayNightSystem.h"
#include "game/shell/time/NewDayInformer.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/shell/SaveSystemTest.h"

using engine::GameObject;

namespace {

constexpr int Day = 24 * 60;

class DayNightTest : public kvtest::SaveSystemTest {
protected:
    DayNightTest() {
        NewDayInformer::OnCallThought.Add([this](const std::string& text) {
            thoughts.push_back(text);
            // The hour is read from the clock at the moment of the event, so a clock must exist
            // whenever a thought is raised.
            thoughtHours.push_back(TimeSystem::Instance()->ActiveHour());
        });
        NewDayInformer::OnDaysGone.Add([this](int day) { daysGone.push_back(day); });
    }
    ~DayNightTest() override {
        NewDayInformer::OnCallThought.Clear();
        NewDayInformer::OnDaysGone.Clear();
        engine::RenderSettings::Reset();
    }

    // A clock loaded at `minutes`, past the delay of its restore.
    TimeSystem* ClockAt(int minutes) {
        clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        Load(minutes);
        return clock;
    }
    void Load(int minutes) {
        SaveData data;
        data.EnsureInitialized();
        data.ActiveSlot()->Time = minutes;
        clock->OnLoadSave(data);
        Frames(13);
    }

    DayNightSystem* Cycle(float dayLongerHours) {
        auto* rig = GameObject::Create("Sun");
        sun = rig->AddComponent<engine::Light>();
        // The rig is given a heading of -30 degrees before the cycle takes it over, so a test can
        // check that turning it keeps this heading.
        rig->transform()->SetRotation(engine::Quaternion::Euler(0, -30, 0));
        auto* cycle = GameObject::Create("DayNight")->AddComponent<DayNightSystem>();
        cycle->SetDayLongerThanNightHours(dayLongerHours);
        cycle->SetRotationObject(rig->transform());
        return cycle;
    }

    TimeSystem* clock = nullptr;
    engine::Light* sun = nullptr;
    std::vector<std::string> thoughts;
    std::vector<int> thoughtHours;
    std::vector<int> daysGone;
};

TEST_F(DayNightTest, TheRigTurnsHalfACircleInEachPartOfTheDay) {
    // Four hours longer: the first part lasts 14 hours, the second 10.
    DayNightSystem* cycle = Cycle(4);
    EXPECT_FLOAT_EQ(cycle->GetDaylightDurationMinutes(), 840);
    EXPECT_FLOAT_EQ(cycle->GetNightDurationMinutes(), 600);
    struct Case {
        int hour;
        float angle;
    };
    // The first part turns from 270 to 450 degrees, the second goes on from there. 20:00 is 1200
    // minutes, 360 past the first part's 840, so the angle is 450 + 180 * 360 / 600 = 558.
    for (Case c : {Case{0, 270}, Case{4, 270 + 180 * 240 / 840.0f}, Case{12, 270 + 180 * 720 / 840.0f},
                   Case{20, 450 + 180 * 360 / 600.0f}})
        EXPECT_NEAR(cycle->GetRotationAngle(c.hour * 60.0f), c.angle, 1e-3f) << c.hour;

    // The setting is taken within 22 hours either way.
    cycle->SetDayLongerThanNightHours(30);
    // 30 is cut to 22, and half of that goes on top of twelve hours: 23 hours, or 1380 minutes.
    // -30 leaves one hour. Minute 750 is then halfway through the 1380 minutes of the second part.
    EXPECT_FLOAT_EQ(cycle->GetDaylightDurationMinutes(), 1380);
    cycle->SetDayLongerThanNightHours(-30);
    EXPECT_FLOAT_EQ(cycle->GetDaylightDurationMinutes(), 60);
    EXPECT_NEAR(cycle->GetRotationAngle(60 + 690), 270 + 180 + 90, 1e-3f);
}

TEST_F(DayNightTest, TheSunFollowsTheClockSmoothlyAndLightsTheDayOnly) {
    DayNightSystem* cycle = Cycle(0);
    Frames(1);
    // Without a clock: midnight.
    EXPECT_FLOAT_EQ(cycle->GetMinutesSinceDayStartFloat(), 0);
    EXPECT_LT(cycle->Daylight(), 0.01f);

    // With equal parts, noon ends the first one at 450 degrees, the same as 90, which points the
    // light straight down.
    ClockAt(2 * Day + 12 * 60);
    Frames(1);
    engine::Transform* rig = sun->transform();
    EXPECT_LT(rig->forward().y, -0.99f);  // overhead, shining down
    EXPECT_GT(cycle->Daylight(), 0.99f);
    EXPECT_FLOAT_EQ(sun->intensity(), 1.0f);
    // The turn keeps the rig's own heading.
    EXPECT_NEAR(engine::Quaternion::Angle(rig->rotation(), engine::Quaternion::Euler(90, -30, 0)), 0, 0.5f);

    // Between minute events the sun still moves.
    const float before = cycle->GetMinutesSinceDayStartFloat();
    // Twenty frames are a third of a second, less than one game minute, so the movement must come
    // from the fraction between minutes.
    Frames(20);
    EXPECT_GT(cycle->GetMinutesSinceDayStartFloat(), before);
    EXPECT_LT(cycle->GetMinutesSinceDayStartFloat(), before + 1);

    const engine::Color dayAmbient = engine::RenderSettings::ambientLight();
    clock->SetTime(3 * Day);
    Frames(1);
    EXPECT_GT(rig->forward().y, 0.99f);
    EXPECT_FLOAT_EQ(sun->intensity(), 0.0f);
    EXPECT_LT(engine::RenderSettings::ambientLight().r, dayAmbient.r);
}

TEST_F(DayNightTest, NoonOfADayFromDayOneShowsTheThoughtAndCountsTheDay) {
    GameObject::Create("Informer")->AddComponent<NewDayInformer>();
    ClockAt(11 * 60 + 59);  // day 0
    Frames(60);
    EXPECT_TRUE(thoughts.empty());

    clock->SetTime(3 * Day + 11 * 60 + 59);
    Frames(60);
    ASSERT_EQ(thoughts.size(), 1u);
    EXPECT_EQ(thoughts[0], engine::Localization::Current().Get(NewDayInformer::MessageKey) + " 3");
    EXPECT_EQ(daysGone, std::vector<int>{3});
    Frames(60 * 5);
    EXPECT_EQ(thoughts.size(), 1u);  // other hours say nothing
}

TEST_F(DayNightTest, NoonInsideASkipIsOwedUntilTheFirstHourWithoutOne) {
    GameObject::Create("Informer")->AddComponent<NewDayInformer>();
    // Day 0 owes nothing, even across noon.
    ClockAt(10 * 60);
    // The skip runs from 10:00 to 18:00 and so passes noon.
    clock->SkipTime(8 * 60);
    Frames(60 * 5);
    EXPECT_TRUE(thoughts.empty());

    clock->SetTime(3 * Day + 10 * 60);
    clock->SkipTime(8 * 60);
    while (clock->IsSkipMode()) Frames(1);
    Frames(60 * 65);
    ASSERT_EQ(thoughts.size(), 1u);
    EXPECT_EQ(thoughtHours[0], 18);  // the skip ends as that hour comes
    EXPECT_EQ(daysGone, std::vector<int>{3});

    // A skip ending between hours: the message comes at the next full hour.
    clock->SetTime(4 * Day + 11 * 60);
    // 11:00 plus 90 minutes ends at 12:30, past noon but with no full hour reached. Nothing is
    // shown until 13:00, which the 31 seconds below just cover.
    clock->SkipTime(90);
    while (clock->IsSkipMode()) Frames(1);
    EXPECT_EQ(thoughts.size(), 1u);
    Frames(60 * 31);
    ASSERT_EQ(thoughts.size(), 2u);
    EXPECT_EQ(thoughtHours[1], 13);
    EXPECT_EQ(daysGone, (std::vector<int>{3, 4}));
}

TEST_F(DayNightTest, ALoadDuringNoonShowsTheThoughtAgain) {
    GameObject::Create("Informer")->AddComponent<NewDayInformer>();
    // Any time within the hour from 12:00 counts as noon for a load. 12:30 and 12:40 on the same
    // day each bring the message, so nothing is remembered from one load to the next.
    ClockAt(2 * Day + 12 * 60 + 30);
    EXPECT_EQ(daysGone, std::vector<int>{2});
    Load(2 * Day + 12 * 60 + 40);
    EXPECT_EQ(daysGone, (std::vector<int>{2, 2}));
}

}  // namespace
