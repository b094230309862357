/*
 * Exercises needs such as hunger and energy: how they fall with the clock, how long sleep takes to
 * restore them, how effects switch at a threshold and how eating is answered. Each need is built
 * from settings made in the test and then moved to a starting value. From there it is driven by
 * minute events or direct changes, and the tests read its value or listen to the static events it
 * raises. Derived speeds come from a load step, which has to run after the settings are filled in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/Slot.h"
#include "game/player/EnergyController.h"
#include "game/player/HungerController.h"
#include "game/player/JumpChanger.h"
#include "game/player/RunChanger.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/time/TimeSystem.h"
#include "support/TestWorld.h"

namespace {

// Builds needs of a chosen type and value, and clears the singletons after each test so that none
// is carried into the next.
class NeedsTest : public kvtest::WorldTest {
protected:
    ~NeedsTest() override { SingletonInstances::ClearAll(); }

    template <class T>
    T* MakeNeed(NeedSettings settings, float value) {
        auto* need = engine::GameObject::Create("Need")->AddComponent<T>();
        // Both sets of settings must be in place before Initialize runs.
        need->SetSettings(std::move(settings));
        auto activity = std::make_shared<ActivityCoefficientsSO>();
        engine::LoadSettings(*activity, "ActivityCoefficientsSO");
        need->SetActivitySettings(activity);
        need->Initialize();
        // Change takes a difference, not a target, hence the subtraction. It also evaluates the
        // effects, so those that hold at the starting value are already applied when the need is
        // returned.
        need->Change(value - need->Value());
        return need;
    }
    static NeedSettings Hunger(int hours, std::vector<DayNeedCoefficient> days) {
        NeedSettings s;
        s.NeedAsset.Type = NeedTypes::Hunger;
        s.NeedAsset.HoursToEmptyNeed = hours;
        s.NeedAsset.DaysDifficulty = std::move(days);
        // Works out the per-minute speed from the hours, so it must follow the assignments: 8
        // hours are 480 minutes, a loss of 1/480 each at coefficient 1.
        s.NeedAsset.OnLoaded();
        return s;
    }
};

TEST_F(NeedsTest, HungerFallsByTheTablesValueOverAGameHourAndNotOnTheFirstEventAfterALoad) {
    auto* hunger = MakeNeed<HungerController>(Hunger(8, {{0, 1.0f}}), 0.75f);
    std::vector<float> announced;
    const int token = NeedController::OnChangeNeed.Add([&](NeedTypes, float v) { announced.push_back(v); });
    // The clock re-raises minute 30 after a load: no time has passed for the need, but the change
    // is still evaluated and announced.
    TimeSystem::OnNewMinute.Invoke(30);
    EXPECT_FLOAT_EQ(hunger->Value(), 0.75f);
    ASSERT_EQ(announced.size(), 1u);
    // Minutes 31 to 59 are 29 events, minute 0 is one and 1 to 30 are 30 more: 60 counted minutes
    // and a fall of 60/480 = 0.125.
    for (int minute = 31; minute < 60; ++minute) TimeSystem::OnNewMinute.Invoke(minute);
    TimeSystem::OnNewMinute.Invoke(0);  // the step to minute 0 counts one minute
    for (int minute = 1; minute <= 30; ++minute) TimeSystem::OnNewMinute.Invoke(minute);
    EXPECT_NEAR(0.75f - hunger->Value(), 60.0f / 480.0f, 1e-4f);  // 1/480 per minute
    NeedController::OnChangeNeed.Remove(token);
}

TEST_F(NeedsTest, TheLastDayRowServesEveryLaterDay) {
    Need need;
    need.DaysDifficulty = {{0, 1.0f}, {1, 1.2f}, {2, 1.5f}};
    EXPECT_FLOAT_EQ(need.GetCoefficient(1), 1.2f);
    // Day 7 has no row, so the last one, day 2 with 1.5, is used.
    EXPECT_FLOAT_EQ(need.GetCoefficient(7), 1.5f);
    need.HoursToEmptyHealth = 0.5f;
    need.OnLoaded();
    // Half an hour is expected to give the speed of one full hour: 100 / 60, about 1.667 a minute.
    EXPECT_NEAR(need.HealthLossSpeedPerMinute, 100.0f / 60.0f, 1e-5f);
}

TEST_F(NeedsTest, SleepMinutesForTheRecoveryTime) {
    auto config = std::make_shared<EnergyLossByActivitiesSO>();
    config->Activities = {{ActivityTypes::Sleep, 480}};
    // The missing share of 480 minutes, cut down and not rounded: at 0.4 it is 0.6 * 480 = 288,
    // and at 0.999 it is 0.48, which becomes 0.
    struct Case {
        float energy;
        int minutes;
    } cases[] = {{0.4f, 288}, {0.5f, 239}, {0.999f, 0}, {0.0f, 479}};  // single precision: just under 240 and 480
    for (const Case& c : cases) {
        NeedSettings s;
        s.NeedAsset.Type = NeedTypes::Energy;
        auto* energy = MakeNeed<EnergyController>(s, c.energy);
        energy->SetEnergyConfig(config);
        EXPECT_EQ(energy->GetTimeToRecovery(1.0f), c.minutes) << "energy " << c.energy;
    }
    // A bed that barely helps asks for more minutes than an int holds: the sleep is a day at most.
    {
        NeedSettings s;
        s.NeedAsset.Type = NeedTypes::Energy;
        auto* energy = MakeNeed<EnergyController>(s, 0.2f);
        energy->SetEnergyConfig(config);
        // The argument divides the time: 0.8 * 480 / 1e-30 is about 3.8e32, so the limit of 24 *
        // 60 = 1440 must apply before the conversion to int.
        EXPECT_EQ(energy->GetTimeToRecovery(1e-30f), 1440);
    }
    // A config without a sleep row would sleep for ever: no sleep is offered.
    NeedSettings s;
    s.NeedAsset.Type = NeedTypes::Energy;
    auto* energy = MakeNeed<EnergyController>(s, 0.2f);
    energy->SetEnergyConfig(std::make_shared<EnergyLossByActivitiesSO>());
    EXPECT_EQ(energy->GetTimeToRecovery(1.0f), 0);
}

TEST_F(NeedsTest, AnEffectAtItsThresholdAppliesOnceAndRevertsOnceOnEitherSideOfTheComparison) {
    // A less-list entry holds at or below 0.25, a more-list entry strictly above it.
    auto less = std::make_shared<JumpChanger>();
    auto more = std::make_shared<RunChanger>();
    // With this flag the effect announces false when it applies and true when it reverts, which is
    // how the recorded statuses below read.
    more->_isRunDisable = true;
    NeedSettings s = Hunger(8, {{0, 1.0f}});
    s.EffectsWithLessCondition.Effects.push_back({0.25f, less});
    s.EffectsWithMoreCondition.Effects.push_back({0.25f, more});
    auto* hunger = MakeNeed<HungerController>(s, 0.5f);  // more applied at once

    int jumpOff = 0, jumpOn = 0;
    std::vector<bool> runStatus;
    // The listeners come after the need was built at 0.5, so the first application of the
    // more-entry is not among the recorded events.
    const int a = JumpChanger::OnDisableJump.Add([&] { ++jumpOff; });
    const int b = JumpChanger::OnEnableJump.Add([&] { ++jumpOn; });
    const int c = RunChanger::OnChangeStaminaStatus.Add([&](bool on) { runStatus.push_back(on); });
    hunger->Change(0.2501f - hunger->Value());
    EXPECT_EQ(jumpOff, 0);
    hunger->Change(0.25f - hunger->Value());
    EXPECT_EQ(jumpOff, 1);
    EXPECT_EQ(runStatus, std::vector<bool>{true});  // the more-entry reverts exactly at 0.25
    hunger->Change(-0.1f);
    // A change of zero still evaluates the effects, and must not apply the held one again.
    hunger->Change(0.0f);
    EXPECT_EQ(jumpOff, 1);  // held below: applied once
    hunger->Change(0.2501f - hunger->Value());
    EXPECT_EQ(jumpOn, 1);
    EXPECT_EQ(runStatus, (std::vector<bool>{true, false}));
    JumpChanger::OnDisableJump.Remove(a);
    JumpChanger::OnEnableJump.Remove(b);
    RunChanger::OnChangeStaminaStatus.Remove(c);
}

TEST_F(NeedsTest, EatingRepliesFullApplyOrNotTarget) {
    const Item* stew = ItemsContent::Game().Find("Stew");
    const Item* axe = ItemsContent::Game().Find("Axe");
    ASSERT_TRUE(stew && axe);
    // At 0.99 the need already counts as full, although it is below 1, and the stew is refused.
    auto* hunger = MakeNeed<HungerController>(Hunger(8, {{0, 1.0f}}), 0.99f);
    std::vector<ConsumeResult> replies;
    auto reply = [&](ConsumeResult r) { replies.push_back(r); };
    hunger->OnConsume(Slot(stew, 1, 100), reply);
    // Leaves 0.49, room for the second stew to be accepted.
    hunger->Change(-0.5f);
    hunger->OnConsume(Slot(stew, 1, 100), reply);
    hunger->OnConsume(Slot(axe, 1, 100), reply);
    EXPECT_EQ(replies, (std::vector<ConsumeResult>{ConsumeResult::Full, ConsumeResult::Apply, ConsumeResult::NotTarget}));
    // The stew's restore value is added once to 0.49, so neither the refused stew nor the axe
    // changed the need.
    EXPECT_NEAR(hunger->Value(), 0.49f + Slot(stew, 1, 100).GetRestoreValue(NeedTypes::Hunger), 1e-5f);
}

}  // namespace
