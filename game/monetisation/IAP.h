#pragma once
#include <string>

#include "engine/core/Event.h"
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

    // The subscription is paid and in effect. Nothing can be bought yet, so it never is; virtual so
    // that the answer can come from the store.
    virtual bool IsSubscriptionEffectiveActive() const { return false; }
};
