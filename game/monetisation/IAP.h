#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/monetisation/IapPurchaseRewardEntry.h"
#include "game/monetisation/ShopProductNames.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

// The game's purchase service over the phone's store. For now it answers what the carried weight
// asks and passes the store's country on; products, purchases and restoring come with the shop.
class IAP : public SingletonBehaviourDontDestroy<IAP> {
public:
    // The store's country code as the store gives it (two or three letters, not yet checked).
    static inline engine::Event<const std::string&> OnStoreCountryReceived;
    // Raised by TryRefreshStoreCountry: the store side asks its store and answers through
    // OnStoreCountryReceived. The desktop store knows no country and never answers.
    static inline engine::Event<> OnStoreCountryRequested;

    // Raised by RestorePurchases: the store side asks its store for what the player already bought.
    static inline engine::Event<> OnRestorePurchasesRequested;
    static void RestorePurchases() { OnRestorePurchasesRequested.Invoke(); }

    // Asks the store for its country again.
    static void TryRefreshStoreCountry() { OnStoreCountryRequested.Invoke(); }

    // The single purchase entry: on success the product is granted, then `onSuccessfulPurchase`
    // runs. Nothing is sold yet, and the desktop has no billing: every purchase is refused with a
    // log line, and `onSuccessfulPurchase` never runs.
    static void MakePurchase(ShopProductNames product, float price, std::function<void()> onSuccessfulPurchase);
    // What a product grants, for the reward handler; a second entry of a product replaces the first.
    static void RegisterPurchaseReward(const IapPurchaseRewardEntry& entry);
    static const std::vector<IapPurchaseRewardEntry>& PurchaseRewards() { return PurchaseRewardEntries(); }

    // The subscription is paid and in effect. Nothing can be bought yet, so it never is; virtual so
    // that the answer can come from the store.
    virtual bool IsSubscriptionEffectiveActive() const { return false; }

private:
    static std::vector<IapPurchaseRewardEntry>& PurchaseRewardEntries() {
        static std::vector<IapPurchaseRewardEntry> entries;
        return entries;
    }
};
