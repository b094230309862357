#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"

// Where a rewarded advertisement is asked for. The member name is the placement name given to the
// ads service and to analytics; analytics also counts per value, so values never change.
enum class RewardedPlacementTypes {
    RefillNeeds = 0,
    RefillHealth = 1,
    AddWeightForTime = 2,
    ExtraMoneyInShop = 3,
    ExtraArrowsFromShop = 4,
    ExtraBulletsFromShop = 5,
    ExtraBulletsInGame = 6,
    ExtraMoneyFromContainer = 7,
    BuyInShopByRV = 8,
    ClaimTaskRewardX3 = 9,
    GameOverRevive = 10,
    SleepingBag = 11,
    ClaimPlayerLevelRewardX2 = 12,
    ConfirmationRV = 13,
    RepairRV = 14,
    CraftRV = 15,
    DogRecovery = 16,
    DogRename = 17,
    DogSkinUnlock = 18,
    VehicleRefuel = 19,
    WheelOfFortune = 20,
};
ENGINE_ENUM_NAMES(RewardedPlacementTypes, RefillNeeds, RefillHealth, AddWeightForTime, ExtraMoneyInShop,
                  ExtraArrowsFromShop, ExtraBulletsFromShop, ExtraBulletsInGame, ExtraMoneyFromContainer,
                  BuyInShopByRV, ClaimTaskRewardX3, GameOverRevive, SleepingBag, ClaimPlayerLevelRewardX2,
                  ConfirmationRV, RepairRV, CraftRV, DogRecovery, DogRename, DogSkinUnlock, VehicleRefuel,
                  WheelOfFortune)

// Where an interstitial advertisement is shown. Values are analytics' numbers and never change;
// members join as the screens that show them are built.
enum class InterstitialPlacementTypes {
    OnFinishSleep = 1,
    OnFinishCraft = 8,
    OnBreakTree = 9,
    OnBreakRock = 10,
};
ENGINE_ENUM_NAMES(InterstitialPlacementTypes, OnFinishSleep, OnFinishCraft, OnBreakTree, OnBreakRock)

// When the HUD offers its rewarded refills: needs and health as fractions of their range, and the
// seconds after a watched health refill before it is offered again.
struct AdsSettingsSO {
    float NeedsRefillMinValue = 0.0f;
    float HealthRefillMinValue = 0.0f;
    int HealthRefillCooldown = 0;
    template <class A>
    void Serialize(A& a) {
        a("NeedsRefillMinValue", NeedsRefillMinValue);
        a("HealthRefillMinValue", HealthRefillMinValue);
        a("HealthRefillCooldown", HealthRefillCooldown);
    }
};

// The game's side of advertising, over the phone's ads service. For now it offers the rewarded
// flow the shell needs; skip-ad tokens, the not-ready notice, interstitials and banners come with
// the monetisation screens.
class AdsSystem {
public:
    AdsSystem() = delete;

    // True when an ad is being shown: the action then runs once the player earned the reward, and
    // never if the ad is closed early or fails. False when no ad is ready; the action is dropped.
    static bool TryToShowRewarded(RewardedPlacementTypes type, std::function<void()> actionOnRewarded);
    // Whether to offer a rewarded ad at all: never during an active tutorial, else when one is loaded.
    static bool IsReadyToShowRewarded();
    // content/settings/AdsSettingsSO.json, read once.
    static const AdsSettingsSO& Settings();

    // An interstitial of the placement after `delay` real seconds, when the ads' own rules allow
    // one. Those rules (caps, cooldowns, the tutorial) come with the monetisation screens; until
    // then none is shown and the answer is false, so no caller depends on one.
    static bool TryToShowInterstitial(InterstitialPlacementTypes type, float delay);

    // Ads may be shown at all (no purchase has switched them off). Nothing switches them off yet.
    static bool CanShowAds() { return true; }

    // A rewarded ad of that placement is about to be shown.
    static inline engine::Event<RewardedPlacementTypes> OnShowRewarded;
    static inline engine::Event<InterstitialPlacementTypes> OnShowInterstitial;
    static inline engine::Event<> OnShowBanner;
    static inline engine::Event<> OnHideBanner;

    // Between the show event and the ad itself, so the screen that asked can react first.
    static constexpr float RewardedShowDelay = 0.1f;
};
