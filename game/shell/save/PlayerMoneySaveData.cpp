/*
 * Keeps a wallet as five separate sums and derives the total from them. An addition is checked,
 * raises one sum, then fires the thought event followed by the change event. Spending is checked,
 * drains the sums in a fixed order and hands back what they could not cover, so a caller can take
 * the rest elsewhere. The events are static, so listeners hear changes from every wallet.
 */
#include "game/shell/save/PlayerMoneySaveData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"

// Added in 64 bits because the sums can exceed an int together: two of 2000000000 make 4000000000,
// which is returned as 2147483647.
int PlayerMoneySaveData::Money() const {
    // Sources are never negative; a file may still hold sums beyond an int.
    const std::int64_t sum = static_cast<std::int64_t>(MoneyFromRV) + MoneyFromInApp + MoneyFromContainers +
                             MoneyFromTasks + MoneyFromLevelUp;
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

bool PlayerMoneySaveData::CheckAddedCount(int& count) const {
    // A count of 10000 passes unchanged, while 10001 becomes 4000.
    if (count > MaxChangeAtOnce) {
        engine::Log::Warning("[PlayerMoneySaveData] Попытка добавить слишком много валюты (" + std::to_string(count) +
                             "), уменьшаем до 4000");
        count = ReducedAddition;
    }
    if (count <= 0) {
        engine::Log::Warning("[PlayerMoneySaveData] Попытка добавить <= 0 валюты");
        return false;
    }
    // Tests the total before the addition: at 1000000 another 4000 is accepted, giving 1004000,
    // and further additions are refused until money is spent.
    return Money() <= MaxMoneyToAdd;
}

bool PlayerMoneySaveData::CheckDecreasedCount(int count) {
    if (count > MaxChangeAtOnce) {
        engine::Log::Warning("[PlayerMoneySaveData] Попытка добавить слишком много валюты");
        return false;
    }
    if (count <= 0) {
        engine::Log::Warning("[PlayerMoneySaveData] Попытка добавить <= 0 валюты");
        return false;
    }
    return true;
}

void PlayerMoneySaveData::TryToAdd(int& source, int count) {
    if (!CheckAddedCount(count)) return;
    source += count;
    // The check may have lowered count, so listeners get the amount really added.
    OnCallMoneyThought.Invoke(count);
    NotifyMoneyChanged();
}

void PlayerMoneySaveData::TryToAddRVMoney(int count) { TryToAdd(MoneyFromRV, count); }
void PlayerMoneySaveData::TryToAddInAppMoney(int count) { TryToAdd(MoneyFromInApp, count); }
void PlayerMoneySaveData::TryToAddContainerMoney(int count) { TryToAdd(MoneyFromContainers, count); }
void PlayerMoneySaveData::TryToAddTaskMoney(int count) { TryToAdd(MoneyFromTasks, count); }
void PlayerMoneySaveData::TryToAddLevelUpMoney(int count) { TryToAdd(MoneyFromLevelUp, count); }

void PlayerMoneySaveData::ConsumeMoney(int& source, int& remaining) {
    if (remaining <= 0 || source <= 0) return;
    const int taken = std::min(source, remaining);
    source -= taken;
    remaining -= taken;
}

int PlayerMoneySaveData::TryToDecreaseMoneyAndGetRemaining(int count) {
    // A refused count comes back whole with nothing taken, so 12000 returns 12000.
    if (!CheckDecreasedCount(count)) return count;
    int remaining = count;
    // Money earned in play goes before bought or advertising money.
    ConsumeMoney(MoneyFromLevelUp, remaining);
    // Each call lowers remaining for the next: spending 100 with 30 from level-ups and 50 from
    // tasks empties both and leaves 20 for the sums below.
    ConsumeMoney(MoneyFromTasks, remaining);
    ConsumeMoney(MoneyFromContainers, remaining);
    ConsumeMoney(MoneyFromRV, remaining);
    ConsumeMoney(MoneyFromInApp, remaining);
    NotifyMoneyChanged();
    return remaining;
}

void PlayerMoneySaveData::TryToDecreaseMoney(int count) { TryToDecreaseMoneyAndGetRemaining(count); }

void PlayerMoneySaveData::NotifyMoneyChanged(int money) { OnChangeMoney.Invoke(money); }

void PlayerMoneySaveData::NotifyMoneyChanged() const {
    NotifyMoneyChanged(OnRequestTotalMoney ? OnRequestTotalMoney() : Money());
}
