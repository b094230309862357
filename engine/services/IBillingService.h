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
    // onProduct runs once per owned product, then onDone once.
    virtual void Restore(std::function<void(const Product&)> onProduct,
                         std::function<void(BillingResult)> onDone) = 0;
};

}  // namespace engine
