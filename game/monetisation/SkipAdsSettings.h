#pragma once
#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "game/monetisation/SkipAdsSaveData.h"

// The packs in the order the offer window shows them (content/settings/SkipAdsOffersList.json).
struct SkipAdsOffersList {
    static constexpr int WindowPacks = 5;
    std::vector<SkipAdsOfferSO> SkipAdsOffers;

    template <class A>
    void Serialize(A& a) {
        a("SkipAdsOffers", SkipAdsOffers);
    }
    static SkipAdsOffersList Load() {
        SkipAdsOffersList list;
        engine::LoadSettings(list, "SkipAdsOffersList");
        return list;
    }
};

// When the offer window is considered (content/settings/SkipAdsSettingsSO.json).
struct SkipAdsSettingsSO {
    // After every this-many rewarded requests; 0 never.
    int ShowEveryXRewarded = 2;
    // Game seconds that must pass (strictly more) since the window last opened.
    float MinCooldownBwOffer = 0.0f;
    // Game seconds between the rewarded request and the attempt to open the window.
    float DelayToShowSkipAds = 0.5f;

    template <class A>
    void Serialize(A& a) {
        a("ShowEveryXRewarded", ShowEveryXRewarded);
        a("MinCooldownBwOffer", MinCooldownBwOffer);
        a("DelayToShowSkipAds", DelayToShowSkipAds);
    }
    static SkipAdsSettingsSO Load() {
        SkipAdsSettingsSO settings;
        engine::LoadSettings(settings, "SkipAdsSettingsSO");
        return settings;
    }
};

// The symbols of a reward button: the advert's, or a token's while the player owns tokens
// (content/settings/RewardedAdIcons.json).
struct RewardedAdIcons {
    std::string AdIcon = "icon:▶";
    std::string SkipAdsIcon = "icon:◉";

    const std::string& GetIcon(bool skipAds) const { return skipAds ? SkipAdsIcon : AdIcon; }

    template <class A>
    void Serialize(A& a) {
        a("AdIcon", AdIcon);
        a("SkipAdsIcon", SkipAdsIcon);
    }
    static RewardedAdIcons Load() {
        RewardedAdIcons icons;
        engine::LoadSettings(icons, "RewardedAdIcons");
        return icons;
    }
};
