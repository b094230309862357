#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/services/IBillingService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

// A scripted store. Initialize answers with `initializeResult` and the definitions as products
// (priced from `prices`); Buy answers with `buyResult` (or a per-product result, and the record of
// `buyRecordFor` when set) and marks non-consumables owned on success; Restore reports the owned
// products, or `restoreFailures` in their place. Delivery defaults to Synchronous, the harder case
// for callers: real stores may answer inside Buy.
class TestBillingService : public IBillingService {
public:
    void Initialize(std::vector<ProductDefinition> definitions,
                    std::function<void(BillingResult, const std::vector<Product>&)> onDone) override;
    bool IsInitialized() const override { return initialized; }
    std::vector<Product> Products() const override { return products; }
    void Buy(const std::string& productId,
             std::function<void(BillingResult, const Product&)> onDone) override;
    void Restore(std::function<void(BillingResult, const Product&)> onProduct,
                 std::function<void(BillingResult)> onDone) override;
    SubscriptionInfo SubscriptionState(const std::string& productId) const override;
    bool CanStartPurchase() const override { return canStartPurchase; }
    bool IsReadyToBuy() const override { return readyToBuy; }
    std::string StorefrontCountry() const override { return country; }

    Delivery delivery = Delivery::Synchronous;
    BillingResult initializeResult{BillingStatus::Success, ""};
    BillingResult buyResult{BillingStatus::Success, ""};
    std::map<std::string, BillingResult> buyResultFor;  // by product id, overrides buyResult
    std::map<std::string, Product> buyRecordFor;        // by product id: the record the answer carries
    std::map<std::string, std::string> prices;          // product id -> localized price
    // Extra per-product reports of the next restores, after the owned products (a product named
    // twice, a consumable, a record of a name no product has).
    std::vector<Product> restoreExtra;
    // Failing per-product reports of the next restores, after the owned ones.
    std::vector<BillingResult> restoreFailures;
    // Answers of SubscriptionState, by product id; unsupported for the others.
    std::map<std::string, SubscriptionInfo> subscriptions;
    bool canStartPurchase = true;
    bool readyToBuy = true;
    std::string country;

    bool initialized = false;
    std::vector<Product> products;
    std::vector<std::string> purchases;  // product ids asked for, in order
    int initializeCalls = 0;
    int restoreCalls = 0;
    mutable int subscriptionQueries = 0;

private:
    Lifetime lifetime_;
};

}  // namespace engine
