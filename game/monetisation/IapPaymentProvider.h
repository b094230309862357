#pragma once
#include <functional>
#include <string>

#include "game/monetisation/IapResults.h"

// A way of taking the player's money. Every completion is called exactly once, on the main thread,
// sometimes inside the call itself (a refusal).
template <class T>
class IIapPaymentProvider {
public:
    virtual ~IIapPaymentProvider() = default;
    // The provider can take a purchase now.
    virtual bool IsInitialized() const = 0;
    // A short fixed name for the logs and analytics.
    virtual std::string ProviderName() const = 0;
    virtual void Initialize(std::function<void(const IapInitializeResult&)> onComplete) = 0;
    virtual void Purchase(T product, std::function<void(const IapPurchaseResult<T>&)> onComplete) = 0;
    virtual void RestorePurchases(std::function<void(const IapRestoreResult<T>&)> onComplete) = 0;
};

// A provider whose payment can outlive a run of the game (a payment page in the browser).
template <class T>
class IExternalPendingPurchaseProvider {
public:
    virtual ~IExternalPendingPurchaseProvider() = default;
    // A payment started earlier is recorded and not settled.
    virtual bool HasPendingPurchase() const = 0;
    // Settles that payment; the completion gets a result exactly like a purchase's.
    virtual void ResumePendingPurchase(std::function<void(const IapPurchaseResult<T>&)> onComplete) = 0;
};

// A provider that can tell whether a subscription is in effect.
template <class T>
class ISubscriptionStatusProvider {
public:
    virtual ~ISubscriptionStatusProvider() = default;
    // False when the store cannot tell; otherwise true with `isActive` set.
    virtual bool TryGetSubscriptionActive(T product, bool& isActive) = 0;
};
