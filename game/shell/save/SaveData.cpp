/*
 * Builds the root of the save tree and repairs one that has gaps. The constructor creates the
 * global records, reading a file may leave some of them null, and EnsureInitialized then fills the
 * gaps while keeping the records that exist. It has to run before code that dereferences records
 * directly.
 */
#include "game/shell/save/SaveData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/shell/save/SaveRecords.h"

namespace {
template <class T>
void CreateIfMissing(std::shared_ptr<T>& record) {
    if (!record) record = std::make_shared<T>();
}
}  // namespace

SaveData::SaveData() { CreateClasses(); }

// Replaces existing records as well, so a pointer taken earlier keeps the old record alive but no
// longer belongs to this tree.
void SaveData::CreateClasses() {
    Settings = std::make_shared<SettingsData>();
    SaveSlots = std::make_shared<SaveSlotsData>();
    Money = std::make_shared<PlayerMoneySaveData>();
    Analytics = std::make_shared<AnalyticsData>();
    IAP = std::make_shared<InAppData>();
    Ads = std::make_shared<AdsData>();
    SkipAds = std::make_shared<SkipAdsSaveData>();
    DailyRewards = std::make_shared<DailyRewardData>();
    Achievements = std::make_shared<AchievementsSaveData>();
}

void SaveData::EnsureInitialized() {
    CreateIfMissing(Settings);
    CreateIfMissing(SaveSlots);
    // Called even when the record already existed, because its own contents can still be
    // incomplete.
    SaveSlots->EnsureInitialized();
    CreateIfMissing(Money);
    CreateIfMissing(Analytics);
    CreateIfMissing(IAP);
    CreateIfMissing(Ads);
    CreateIfMissing(SkipAds);
    SkipAds->EnsureInitialized();
    CreateIfMissing(DailyRewards);
    CreateIfMissing(Achievements);
    Achievements->EnsureInitialized();
    if (!engine::IsEnumMember(ActiveSlotType)) {
        engine::Log::Warning("[SaveData] active slot " + std::to_string(static_cast<int>(ActiveSlotType)) +
                             " is no slot, using Slot1");
        ActiveSlotType = SaveSlotTypes::Slot1;
    }
}

std::shared_ptr<SaveSlotData> SaveData::GetSlot(SaveSlotTypes type) {
    // Lets a slot be fetched from a tree that was read without SaveSlots and not yet completed.
    CreateIfMissing(SaveSlots);
    return SaveSlots->GetSlot(type);
}
