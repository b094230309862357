/*
 * Checks how health falls, recovers and reports death, first on a bare Health and then on a
 * HealthController fed by hunger and thirst. Minutes, sleep and crafting reach the controller as
 * static events which the tests invoke by hand, so no frames are run; falls, hits and food are
 * direct calls. Sleep and crafting are modes that last from their start event to their finish
 * event and change how damage is applied. Deaths come back through a static event that the fixture
 * collects in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/Slot.h"
#include "game/player/Health.h"
#include "game/player/HealthController.h"
#include "game/player/HungerController.h"
#include "game/player/ThirstController.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/HitData.h"
#include "game/world/SleepHandler.h"
#include "support/TestWorld.h"

namespace {

TEST(HealthTest, DeathIsRaisedOnceWhenTheValueCrossesZeroAndADecreaseThatChangesNothingRaisesNothing) {
    Health health(5.0f, 100.0f);
    int deaths = 0;
    std::vector<float> changes;
    health.OnDie.Add([&] { ++deaths; });
    health.OnChange.Add([&](float v) { changes.push_back(v); });
    health.DecreaseHealth(5.0f);
    EXPECT_EQ(deaths, 1);
    // Listeners receive a fraction of the maximum, not points: 0 here, and 1 after the refill to
    // 100.
    EXPECT_EQ(changes, std::vector<float>{0.0f});
    health.DecreaseHealth(10.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(changes.size(), 1u);

    health.Pause();
    // While paused the increase is dropped without a report, which is why the final list holds no
    // entry for it.
    health.IncreaseHealth(50.0f);
    EXPECT_EQ(health.CurrentValue(), 0.0f);
    health.Resume();
    health.Refill();
    health.IncreaseHealth(10.0f);  // at the maximum it still announces
    EXPECT_EQ(changes, (std::vector<float>{0.0f, 1.0f, 1.0f}));
}

class HealthControllerTest : public kvtest::WorldTest {
protected:
    HealthControllerTest() {
        auto* go = engine::GameObject::Create("Player");
        controller = go->AddComponent<HealthController>();
        hunger = go->AddComponent<HungerController>();
        thirst = go->AddComponent<ThirstController>();
        for (auto* need : {static_cast<NeedController*>(hunger), static_cast<NeedController*>(thirst)}) {
            NeedSettings s;
            s.NeedAsset.Type = need == hunger ? NeedTypes::Hunger : NeedTypes::Thirst;
            // Two hours are 120 minutes, so an empty need takes 100 / 120, about 0.83 points, each
            // minute.
            s.NeedAsset.HoursToEmptyHealth = 2.0f;
            s.NeedAsset.OnLoaded();
            need->SetSettings(s);
            // Both needs start full, so a test that wants a drain has to empty them itself.
            need->Change(1.0f);
        }
        // The order matters: thirst comes after hunger, and the drain test expects the later one
        // to name the cause of death.
        controller->SetNeeds({nullptr, nullptr, hunger, thirst});
        HealthController::OnDie.Add([this](DamageType type) { deaths.push_back(type); });
    }
    ~HealthControllerTest() override {
        // The handler captures this fixture and the event is static, so it must not survive the
        // test.
        HealthController::OnDie.Clear();
        SingletonInstances::ClearAll();
    }
    void Damage(float value) { controller->FallDamage(value); }

    HealthController* controller;
    HungerController* hunger;
    ThirstController* thirst;
    std::vector<DamageType> deaths;
};

TEST_F(HealthControllerTest, EmptyNeedsDrainTheirSumEveryMinuteHalvedAsleepAndNotBelowTheSleepFloor) {
    hunger->Change(-1.0f);
    thirst->Change(-1.0f);
    TimeSystem::OnNewMinute.Invoke(1);
    // Both needs are empty, so their drains add up: 2 * 0.83 = 1.67 points in one minute.
    EXPECT_NEAR(100.0f - controller->CurrentValue(), 2 * 100.0f / 120.0f, 1e-4f);
    // The type of the later draining need wins.
    while (controller->IsAlive()) TimeSystem::OnNewMinute.Invoke(2);
    EXPECT_EQ(deaths, std::vector<DamageType>{DamageType::Thirst});

    // Lifts the controller out of the death above, so that the sleeping minutes start from a known
    // value.
    controller->GetHealth().SetHealth(50.0f);
    SleepHandler::OnStartSleep.Invoke(nullptr, 60);
    const float before = controller->CurrentValue();
    TimeSystem::OnNewMinute.Invoke(3);
    // Asleep, the 1.67 points are halved to 0.83 and 0.15 is given back, a net loss of about 0.68.
    EXPECT_NEAR(before - controller->CurrentValue(), 100.0f / 120.0f - 0.15f, 1e-4f);  // half the drain, the refill
    controller->GetHealth().SetHealth(9.0f);
    TimeSystem::OnNewMinute.Invoke(4);
    EXPECT_NEAR(controller->CurrentValue(), 9.15f, 1e-4f);  // under 10 %: only the refill
    // Ends the sleep mode begun above, leaving the start and finish events paired.
    SleepHandler::OnFinishSleep.Invoke();
}

TEST_F(HealthControllerTest, WhileCraftingAHitThatWouldCrossTheFloorIsDroppedWhole) {
    CraftWindow::OnStartCraftProcess.Invoke(nullptr);
    controller->GetHealth().SetHealth(12.0f);
    // 12 - 3 = 9 would pass the floor of 10, so the whole hit is dropped rather than cut to 2. The
    // next one, 12 - 2 = 10, lands exactly on the floor and counts.
    Damage(3.0f);
    EXPECT_EQ(controller->CurrentValue(), 12.0f);
    Damage(2.0f);
    EXPECT_EQ(controller->CurrentValue(), 10.0f);
    Damage(0.5f);
    EXPECT_EQ(controller->CurrentValue(), 10.0f);  // at the floor nothing hurts
    CraftWindow::OnFinishCraftProcess.Invoke(nullptr, 1);
    // With crafting finished the floor is gone, and the same controller can be killed.
    Damage(10.0f);
    EXPECT_EQ(controller->CurrentValue(), 0.0f);
    EXPECT_EQ(deaths, std::vector<DamageType>{DamageType::Fall});
    // A hit on a dead player reports no second death.
    Damage(10.0f);
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(HealthControllerTest, ANewMaximumOnAnEnabledControllerKeepsItsDeathAndChangeReports) {
    std::vector<float> changes;
    HealthController::OnChange.Add([&](float v) { changes.push_back(v); });
    controller->SetMaxHealth(150.0f);
    // Raising the maximum from 100 also fills health to the new 150, so two falls of 75 are
    // exactly lethal.
    EXPECT_EQ(controller->CurrentValue(), 150.0f);
    Damage(75.0f);
    Damage(75.0f);
    EXPECT_EQ(deaths, std::vector<DamageType>{DamageType::Fall}) << "the death still reaches the game";
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back(), 0.0f);
    // The handler refers to the local vector, which ends with this test.
    HealthController::OnChange.Clear();
}

TEST_F(HealthControllerTest, EatingAndTheStoryBlast) {
    const Item* bandage = ItemsContent::Game().Find("Bandage");
    const Item* stew = ItemsContent::Game().Find("Stew");
    ASSERT_TRUE(bandage && stew);
    std::vector<ConsumeResult> replies;
    auto reply = [&](ConsumeResult r) { replies.push_back(r); };
    // At full health the bandage is refused with Full. At 60 it applies and gives 75, while the
    // stew is answered NotTarget and changes nothing.
    controller->OnConsume(Slot(bandage, 1, 100), reply);
    controller->GetHealth().SetHealth(60.0f);
    controller->OnConsume(Slot(bandage, 1, 100), reply);
    controller->OnConsume(Slot(stew, 1, 100), reply);
    EXPECT_EQ(replies, (std::vector<ConsumeResult>{ConsumeResult::Full, ConsumeResult::Apply, ConsumeResult::NotTarget}));
    EXPECT_NEAR(controller->CurrentValue(), 75.0f, 1e-4f);  // a bandage is 15 points

    // The blast can't kill: a target of 0 stops at 1 point. It can't heal either, so 30 stays 30
    // when the target is 50.
    controller->ReduceHealthTo(0.0f);
    EXPECT_EQ(controller->CurrentValue(), 1.0f);
    controller->GetHealth().SetHealth(30.0f);
    controller->ReduceHealthTo(50.0f);
    EXPECT_EQ(controller->CurrentValue(), 30.0f);
    EXPECT_TRUE(deaths.empty());
}

// Only an attack record that carries cloth damage wears the clothes; a plain bite, and a shot,
// hurt the player alone.
TEST_F(HealthControllerTest, OnlyAnAttackCarryingClothDamageWearsTheClothes) {
    std::vector<float> clothDamage;
    auto token = HealthController::OnClothDamage.Add([&](float d) { clothDamage.push_back(d); });
    HitData bite(nullptr, {}, 5.0f);
    ShotHitData shot(nullptr, nullptr, {}, 5.0f);
    // The leading 3 is the cloth damage, reported apart from the 5 points of health damage.
    AIHitData tearingBite(3.0f, nullptr, {}, 5.0f);
    controller->Hit(bite);
    controller->Hit(shot);
    controller->Hit(tearingBite);
    EXPECT_EQ(clothDamage, std::vector<float>{3.0f});
    // All three hits cost health, 100 - 3 * 5 = 85, though only one reached the clothes.
    EXPECT_FLOAT_EQ(controller->CurrentValue(), 85.0f);
    HealthController::OnClothDamage.Remove(token);
}

}  // namespace
