#include "game/monetisation/AdsSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/time/Tween.h"

bool AdsSystem::IsReadyToShowRewarded() { return engine::Services::Ads().IsRewardedReady(); }

bool AdsSystem::TryToShowRewarded(RewardedPlacementTypes type, std::function<void()> actionOnRewarded) {
    if (!IsReadyToShowRewarded()) {
        engine::Log::Info("[AdsSystem] no rewarded ad ready for " + std::string(engine::EnumName(type)));
        return false;
    }
    OnShowRewarded.Invoke(type);
    // Real time: the game may be paused behind the screen that asked.
    engine::Tween::DelayedCall(
        RewardedShowDelay,
        [type, action = std::move(actionOnRewarded)] {
            engine::Services::Ads().ShowRewarded(std::string(engine::EnumName(type)), [action] {
                if (action) action();
            });
        },
        true);
    return true;
}
