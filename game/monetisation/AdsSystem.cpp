#include "game/monetisation/AdsSystem.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "engine/time/Tween.h"
#include "game/progression/LessonWindow.h"
#include "game/shell/save/SaveSystem.h"

// Offers of a rewarded ad stay hidden while the player is still in the tutorial.
bool AdsSystem::IsReadyToShowRewarded() {
    if (SaveSystem* saves = SaveSystem::Instance(); saves && saves->IsActiveTutorial()) return false;
    return engine::Services::Ads().IsRewardedReady();
}

bool AdsSystem::TryToShowRewarded(RewardedPlacementTypes type, std::function<void()> actionOnRewarded) {
    // A screen that already offered the ad is answered whenever one is loaded.
    if (!engine::Services::Ads().IsRewardedReady()) {
        engine::Log::Info("[AdsSystem] no rewarded ad ready for " + std::string(engine::EnumName(type)));
        return false;
    }
    OnShowRewarded.Invoke(type);
    // Real time: the game may be paused behind the screen that asked.
    engine::Tween::DelayedCall(
        RewardedShowDelay,
        [type, action = std::move(actionOnRewarded)] {
            // A provider may report one reward twice: the ad pays once.
            auto paid = std::make_shared<bool>(false);
            engine::Services::Ads().ShowRewarded(std::string(engine::EnumName(type)), [action, paid] {
                if (*paid) return;
                *paid = true;
                if (action) action();
            });
        },
        true);
    return true;
}

bool AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes type, float) {
    // A lesson card is read to the end: nothing covers it.
    if (LessonWindow::IsAnyOpen()) return false;
    engine::Log::Info("[AdsSystem] no interstitial for " + std::string(engine::EnumName(type)) +
                      ": interstitials are not offered yet");
    return false;
}

const AdsSettingsSO& AdsSystem::Settings() {
    static const AdsSettingsSO settings = [] {
        AdsSettingsSO read;
        engine::LoadSettings(read, "AdsSettingsSO");
        return read;
    }();
    return settings;
}
