/*
 * Tests a single wallet on its own, without a save system: the limits on adding, the order in
 * which spending drains the sources, and what is logged and announced. Most tests loop over a
 * table with a fresh wallet for each case, then compare the fields, the captured log and the
 * recorded events. The fixture clears the static total hook first, so announcements carry the
 * wallet's own sum unless a test installs a hook.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/shell/save/PlayerMoneySaveData.h"
#include "tests/game/shell/MoneyEvents.h"

namespace {

// Both texts speak of adding, yet the same wording is expected when a spending request is refused.
constexpr const char* kTooMuch = "Попытка добавить слишком много валюты";
constexpr const char* kNotPositive = "Попытка добавить <= 0 валюты";

using kvtest::MoneyEvents;

class MoneyWalletTest : public ::testing::Test {
protected:
    // The hook is static and may still be set from an earlier test; left in place, it would
    // replace the totals expected here.
    MoneyWalletTest() { PlayerMoneySaveData::OnRequestTotalMoney = nullptr; }
};

// There are two separate limits. A single addition may be up to 10000, and a larger one is cut to
// 4000, not to 10000. The balance is checked before adding, so 1000000 still accepts 10 and
// becomes 1000010, while 1000001 accepts nothing.
TEST_F(MoneyWalletTest, AdditionLimits) {
    struct Case {
        const char* name;
        int startTasks;
        int count;
        int expectedTasks;
        const char* warning;  // nullptr: no line at all
    };
    const Case cases[] = {
        {"plain", 0, 250, 250, nullptr},
        {"largest allowed at once", 0, 10000, 10000, nullptr},
        {"too large is cut to 4000", 0, 15000, 4000, "Попытка добавить слишком много валюты (15000), уменьшаем до 4000"},
        {"zero", 100, 0, 100, kNotPositive},
        {"negative", 100, -5, 100, kNotPositive},
        {"at the limit it may pass it once", 1000000, 10, 1000010, nullptr},
        {"above the limit it refuses silently", 1000001, 10, 1000001, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerMoneySaveData wallet;
        wallet.MoneyFromTasks = c.startTasks;
        MoneyEvents events;
        engine::LogCapture log;
        wallet.TryToAddTaskMoney(c.count);

        EXPECT_EQ(wallet.MoneyFromTasks, c.expectedTasks);
        // Listeners are told what was really added: for a request of 15000 the thought event
        // carries 4000. A refused addition announces nothing.
        const int added = c.expectedTasks - c.startTasks;
        if (added > 0) {
            EXPECT_EQ(events.thoughts, std::vector<int>{added});
            EXPECT_EQ(events.totals, std::vector<int>{wallet.Money()});
        } else {
            EXPECT_TRUE(events.thoughts.empty());
            EXPECT_TRUE(events.totals.empty());
        }
        if (c.warning)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        else
            EXPECT_TRUE(log.Entries().empty());
    }
}

// The amounts all differ, so money landing in the wrong field would show. Together they make 9321.
TEST_F(MoneyWalletTest, EachAdditionGoesToItsSource) {
    PlayerMoneySaveData wallet;
    wallet.TryToAddRVMoney(1);
    wallet.TryToAddInAppMoney(20);
    wallet.TryToAddContainerMoney(300);
    wallet.TryToAddTaskMoney(4000);
    wallet.TryToAddLevelUpMoney(5000);
    EXPECT_EQ(wallet.MoneyFromRV, 1);
    EXPECT_EQ(wallet.MoneyFromInApp, 20);
    EXPECT_EQ(wallet.MoneyFromContainers, 300);
    EXPECT_EQ(wallet.MoneyFromTasks, 4000);
    EXPECT_EQ(wallet.MoneyFromLevelUp, 5000);
    EXPECT_EQ(wallet.Money(), 9321);
}

// The sources are drained in a fixed order, with bought money last. Spending 45 takes 10 from
// level-up, 20 from tasks and 15 of the 30 from containers. Spending 170 from a wallet of 150
// empties it and returns the 20 it couldn't cover.
TEST_F(MoneyWalletTest, SpendingTakesPlayMoneyFirstAndRefusesBadAmounts) {
    struct Case {
        const char* name;
        int count;
        int remaining;
        std::array<int, 5> after;  // level-up, tasks, containers, RV, in-app
        const char* warning;
    };
    // The wallet before each case: level-up 10, tasks 20, containers 30, RV 40, in-app 50.
    const Case cases[] = {
        {"within level-up", 5, 0, {5, 20, 30, 40, 50}, nullptr},
        {"through tasks into containers", 45, 0, {0, 0, 15, 40, 50}, nullptr},
        {"into bought money last", 130, 0, {0, 0, 0, 0, 20}, nullptr},
        {"more than it holds", 170, 20, {0, 0, 0, 0, 0}, nullptr},
        {"above 10000", 12000, 12000, {10, 20, 30, 40, 50}, kTooMuch},
        {"zero", 0, 0, {10, 20, 30, 40, 50}, kNotPositive},
        {"negative", -3, -3, {10, 20, 30, 40, 50}, kNotPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerMoneySaveData wallet;
        wallet.MoneyFromLevelUp = 10;
        wallet.MoneyFromTasks = 20;
        wallet.MoneyFromContainers = 30;
        wallet.MoneyFromRV = 40;
        wallet.MoneyFromInApp = 50;
        MoneyEvents events;
        engine::LogCapture log;

        // A refused request comes back whole, even a negative one, so the result alone doesn't
        // tell a refusal from an empty wallet.
        EXPECT_EQ(wallet.TryToDecreaseMoneyAndGetRemaining(c.count), c.remaining);
        std::array<int, 5> after{wallet.MoneyFromLevelUp, wallet.MoneyFromTasks, wallet.MoneyFromContainers,
                                 wallet.MoneyFromRV, wallet.MoneyFromInApp};
        EXPECT_EQ(after, c.after);
        EXPECT_TRUE(events.thoughts.empty());
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
            EXPECT_TRUE(events.totals.empty());
        } else {
            EXPECT_TRUE(log.Entries().empty());
            // One announcement for each request, however many sources it drew on.
            EXPECT_EQ(events.totals, std::vector<int>{wallet.Money()});
        }
    }
}

// The wallet holds only 5, so the announced 777 can come only from the hook. This lets a wallet
// report a total that covers more than itself.
TEST_F(MoneyWalletTest, AnnouncesTheSpendableTotalWhenAsked) {
    PlayerMoneySaveData wallet;
    PlayerMoneySaveData::OnRequestTotalMoney = [] { return 777; };
    MoneyEvents events;
    wallet.TryToAddContainerMoney(5);
    EXPECT_EQ(events.totals, std::vector<int>{777});
    // The lambda would outlive this test, and code outside this fixture would go on reading 777.
    PlayerMoneySaveData::OnRequestTotalMoney = nullptr;
}

}  // namespace
