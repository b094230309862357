#include "game/shell/save/SaveSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/shell/save/SaveRecords.h"

// The two wallets: the file's global money (bought, or earned through adverts) and the active
// slot's (found and earned in play); spending takes the slot's first.

int SaveSystem::GlobalMoney() const { return _data && _data->Money ? _data->Money->Money() : 0; }

int SaveSystem::SlotMoney() const {
    SaveSlotData* slot = SaveSlot();
    return slot && slot->Money ? slot->Money->Money() : 0;
}

int SaveSystem::Money() const {
    const std::int64_t sum = static_cast<std::int64_t>(GlobalMoney()) + SlotMoney();
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaveSystem::GetCurrentMoneyTotal() const { return _data ? Money() : 0; }

void SaveSystem::AnnounceMoney() const { PlayerMoneySaveData::NotifyMoneyChanged(Money()); }

void SaveSystem::OnGettingSlotContainerMoney(int count) {
    if (SaveSlotData* slot = SaveSlot()) slot->Money->TryToAddContainerMoney(count);
}

void SaveSystem::OnGettingRewardedMoney(int count) {
    if (_data) _data->Money->TryToAddRVMoney(count);
}

void SaveSystem::OnGettingInAppMoney(int count) {
    if (_data) _data->Money->TryToAddInAppMoney(count);
}

void SaveSystem::OnGettingTaskMoney(int count) {
    if (SaveSlotData* slot = SaveSlot()) slot->Money->TryToAddTaskMoney(count);
}

void SaveSystem::OnGettingLevelUpMoney(int count) {
    if (SaveSlotData* slot = SaveSlot()) slot->Money->TryToAddLevelUpMoney(count);
}

void SaveSystem::OnDecreaseMoney(int count) {
    SaveSlotData* slot = SaveSlot();
    if (!slot || !_data) return;
    // Money earned in play goes before bought or ad money.
    const int remaining = slot->Money->TryToDecreaseMoneyAndGetRemaining(count);
    if (remaining > 0) _data->Money->TryToDecreaseMoneyAndGetRemaining(remaining);
}
