/*
 * Records what the two static wallet events announce, in order, from construction to destruction.
 * Create it after setting up balances, so that only the step under test is recorded.
 */
#pragma once
#include <vector>

#include "game/shell/save/PlayerMoneySaveData.h"

namespace kvtest {

// Every announcement of the two wallet events while it lives.
struct MoneyEvents {
    MoneyEvents() {
        change = PlayerMoneySaveData::OnChangeMoney.Add([this](int v) { totals.push_back(v); });
        thought = PlayerMoneySaveData::OnCallMoneyThought.Add([this](int v) { thoughts.push_back(v); });
    }
    ~MoneyEvents() {
        PlayerMoneySaveData::OnChangeMoney.Remove(change);
        PlayerMoneySaveData::OnCallMoneyThought.Remove(thought);
    }
    // The handlers capture `this`, and a copy would remove the same subscriptions again.
    MoneyEvents(const MoneyEvents&) = delete;
    MoneyEvents& operator=(const MoneyEvents&) = delete;
    std::vector<int> totals, thoughts;
    int change = 0, thought = 0;
};

}  // namespace kvtest
