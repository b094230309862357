#pragma once
#include <functional>

#include "engine/core/Event.h"

// A money wallet: the global one of the save file and one per slot, each kept by source. Bought
// and advertising money goes to the global wallet, money found or earned in play to the slot's;
// the player can spend the sum of the global wallet and the active slot's.
class PlayerMoneySaveData {
public:
    // Larger single additions are treated as a fault of the caller and cut down.
    static constexpr int MaxChangeAtOnce = 10000;
    static constexpr int ReducedAddition = 4000;
    // A wallet takes additions while it holds at most this much (so it may pass it once).
    static constexpr int MaxMoneyToAdd = 1000000;

    int MoneyFromRV = 0;
    int MoneyFromInApp = 0;
    int MoneyFromContainers = 0;
    int MoneyFromTasks = 0;
    int MoneyFromLevelUp = 0;

    // The wallet's total.
    int Money() const;

    // The spendable total after every change.
    static inline engine::Event<int> OnChangeMoney;
    // The amount just added, for the player's thought.
    static inline engine::Event<int> OnCallMoneyThought;
    // The spendable total of both wallets; set by the save system while it runs.
    static inline std::function<int()> OnRequestTotalMoney;

    void TryToAddRVMoney(int count);
    void TryToAddInAppMoney(int count);
    void TryToAddContainerMoney(int count);
    void TryToAddTaskMoney(int count);
    void TryToAddLevelUpMoney(int count);

    // Takes up to `count` from this wallet, money earned in play first; returns what it lacked.
    int TryToDecreaseMoneyAndGetRemaining(int count);
    void TryToDecreaseMoney(int count);

    static void NotifyMoneyChanged(int money);
    // With the spendable total when the save system answers, else this wallet's own.
    void NotifyMoneyChanged() const;

    // False when the addition is refused; a too large one is cut down in place.
    bool CheckAddedCount(int& count) const;
    static bool CheckDecreasedCount(int count);
    static void ConsumeMoney(int& source, int& remaining);

    template <class A>
    void Serialize(A& a) {
        constexpr int kMax = 2147483647;
        a("MoneyFromRV", MoneyFromRV);
        a.CheckRange("MoneyFromRV", MoneyFromRV, 0, kMax, 0);
        a("MoneyFromInApp", MoneyFromInApp);
        a.CheckRange("MoneyFromInApp", MoneyFromInApp, 0, kMax, 0);
        a("MoneyFromContainers", MoneyFromContainers);
        a.CheckRange("MoneyFromContainers", MoneyFromContainers, 0, kMax, 0);
        a("MoneyFromTasks", MoneyFromTasks);
        a.CheckRange("MoneyFromTasks", MoneyFromTasks, 0, kMax, 0);
        a("MoneyFromLevelUp", MoneyFromLevelUp);
        a.CheckRange("MoneyFromLevelUp", MoneyFromLevelUp, 0, kMax, 0);
    }

private:
    void TryToAdd(int& source, int count);
};
