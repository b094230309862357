#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    std::string id;
    std::string storeId;
    std::string name;
    ProductType type = ProductType::Consumable;
    bool priceLoaded = false;
    std::string localizedPrice;  // as the store formats it, e.g. "$0.99"
    bool owned = false;
};

enum class BillingStatus { Success, Canceled, Failed, NotInitialized, Unavailable };

struct BillingResult {
    BillingStatus status = BillingStatus::Failed;
    std::string message;
    bool ok() const { return status == BillingStatus::Success; }
};

// What the store knows of a subscription product. A store that has no data answers Failed with its
// text instead of throwing; `expired` and `hasReceipt` are for diagnostics only (whether a receipt
// exists, never the receipt itself).
struct SubscriptionInfo {
    enum class State { Subscribed, NotSubscribed, Unsupported, Failed };
    State state = State::Unsupported;
    bool expired = false;
    bool hasReceipt = false;
    std::string error;
};

// In-app purchases. Callbacks arrive on the main thread, and a store may answer inside Buy itself:
// callers set their state before calling.
class IBillingService {
public:
    virtual ~IBillingService() = default;

    virtual void Initialize(std::vector<ProductDefinition> products,
                            std::function<void(BillingResult, const std::vector<Product>&)> onDone) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::vector<Product> Products() const = 0;
    virtual void Buy(const std::string& productId,
                     std::function<void(BillingResult, const Product&)> onDone) = 0;
    // onProduct runs once per owned product (or once with a failure), then onDone once.
    virtual void Restore(std::function<void(BillingResult, const Product&)> onProduct,
                         std::function<void(BillingResult)> onDone) = 0;
    virtual SubscriptionInfo SubscriptionState(const std::string& productId) const = 0;
    // The store could start a purchase now (connected, nothing in its way).
    virtual bool CanStartPurchase() const = 0;
    // The store has what a purchase needs (products loaded, no purchase of its own running).
    virtual bool IsReadyToBuy() const = 0;
    // The storefront's country code as the store gives it; empty when it knows none.
    virtual std::string StorefrontCountry() const = 0;
};

}  // namespace engine
