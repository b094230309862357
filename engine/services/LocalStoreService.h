#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/IBillingService.h"
#include "engine/services/ServiceDelivery.h"
#include "engine/storage/SaveStore.h"

namespace engine {

// How the desktop's sandbox store prices and answers (content/settings/LocalStoreSettings.json).
struct LocalStoreSettings {
    // Product id -> the price text the store shows ("$0.99"); a product without one reports its
    // price as not loaded.
    std::map<std::string, std::string> Prices;
    // The answer of a purchase when the state names no next one: "success", "cancel" or
    // "fail:MESSAGE".
    std::string DefaultOutcome = "success";

    template <class A>
    void Serialize(A& a) {
        a("Prices", Prices);
        a("DefaultOutcome", DefaultOutcome);
    }
};

// What the sandbox remembers between runs, in store-sandbox.json of the data directory.
struct LocalStoreState {
    // Ids of the owned non-consumables and of the subscription.
    std::vector<std::string> Owned;
    // "Auto" (subscribed while the subscription is owned), "Active", "Inactive", "Unsupported" or
    // "Error" (the store has no data).
    std::string Subscription = "Auto";
    // The storefront's country code; empty when the store knows none.
    std::string Country;
    // When not empty, every restore fails with this text.
    std::string RestoreError;
    // The answers of the next purchases, in order: "success", "cancel", "fail:MESSAGE".
    std::vector<std::string> Next;

    template <class A>
    void Serialize(A& a) {
        a("Owned", Owned);
        a("Subscription", Subscription);
        a("Country", Country);
        a("RestoreError", RestoreError);
        a("Next", Next);
    }
};

// A script's `store ...` line: one edit of the sandbox's state.
struct LocalStoreScript {
    enum class Kind { Next, Subscription, Country };
    Kind kind = Kind::Next;
    // An outcome ("success", "cancel", "fail:MESSAGE"), a subscription state ("Auto", "Active"...)
    // or a country code (empty for none).
    std::string value;
};

// The desktop's stand-in for the phone's store: a desktop player and a headless script can buy,
// restore and be refused. Its catalogue is what the game passes to Initialize, priced from its
// settings; what is owned, how the next purchases end, the subscription's answer, the country and a
// failing restore live in store-sandbox.json, which is written (atomically, through SaveStore)
// before every answer. Every answer comes on the next drain of the main-thread queue, never inside
// the call.
class LocalStoreService : public IBillingService {
public:
    static constexpr const char* StateFileName = "store-sandbox.json";

    // Reads the settings from content and the state from `dataDirectory`.
    explicit LocalStoreService(std::filesystem::path dataDirectory);
    LocalStoreService(std::filesystem::path dataDirectory, LocalStoreSettings settings);

    void Initialize(std::vector<ProductDefinition> products,
                    std::function<void(BillingResult, const std::vector<Product>&)> onDone) override;
    bool IsInitialized() const override { return initialized_; }
    std::vector<Product> Products() const override { return products_; }
    void Buy(const std::string& productId, std::function<void(BillingResult, const Product&)> onDone) override;
    void Restore(std::function<void(BillingResult, const Product&)> onProduct,
                 std::function<void(BillingResult)> onDone) override;
    SubscriptionInfo SubscriptionState(const std::string& productId) const override;
    bool CanStartPurchase() const override { return initialized_; }
    bool IsReadyToBuy() const override { return initialized_ && pendingPurchases_ == 0; }
    std::string StorefrontCountry() const override { return state_.Country; }

    // The words after `store` ("next fail Card declined"), checked as a script is loaded.
    static bool ParseScript(std::string_view words, LocalStoreScript& script, std::string& why);
    // Applies the edit and writes the state.
    void ApplyScript(const LocalStoreScript& script);

    const LocalStoreState& State() const { return state_; }
    const LocalStoreSettings& Settings() const { return settings_; }

    // An outcome as the state and the settings spell it: "success", "cancel", "fail:MESSAGE".
    static bool IsOutcome(std::string_view outcome);

private:
    void LoadState();
    // Drops what the sandbox cannot name: unknown products in Owned (once the catalogue is known)
    // and unknown outcomes in Next, each with a log line.
    void Settle();
    void WriteState();
    const Product* Find(const std::string& id) const;
    std::string TakeOutcome();

    SaveStore store_;
    LocalStoreSettings settings_;
    LocalStoreState state_;
    std::vector<Product> products_;
    bool initialized_ = false;
    int pendingPurchases_ = 0;
    Lifetime lifetime_;
};

}  // namespace engine
