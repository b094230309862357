#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/services/IBillingService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

// A scripted store. Initialize answers with the definitions as products (priced from `prices`);
// Buy answers with `buyResult` (or a per-product result) and marks non-consumables owned on
// success; Restore reports the owned products. Delivery defaults to Synchronous, the harder case
// for callers: real stores may answer inside Buy.
class TestBillingService : public IBillingService {
public:
    void Initialize(std::vector<ProductDefinition> definitions,
                    std::function<void(BillingResult, const std::vector<Product>&)> onDone) override;
    bool IsInitialized() const override { return initialized; }
    std::vector<Product> Products() const override { return products; }
    void Buy(const std::string& productId,
             std::function<void(BillingResult, const Product&)> onDone) override;
    void Restore(std::function<void(const Product&)> onProduct,
                 std::function<void(BillingResult)> onDone) override;

    Delivery delivery = Delivery::Synchronous;
    BillingResult initializeResult{BillingStatus::Success, ""};
    BillingResult buyResult{BillingStatus::Success, ""};
    std::map<std::string, BillingResult> buyResultFor;  // by product id, overrides buyResult
    std::map<std::string, std::string> prices;          // product id -> localized price

    bool initialized = false;
    std::vector<Product> products;
    std::vector<std::string> purchases;  // product ids asked for, in order
    int restoreCalls = 0;

private:
    Lifetime lifetime_;
};

}  // namespace engine
