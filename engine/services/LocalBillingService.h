/*
 * Declares a billing service without a store behind it: it holds no state, reports no products and
 * is never initialised.
 */
#pragma once
#include "engine/services/IBillingService.h"

namespace engine {

// No store in this build: every call answers Unavailable (next drain).
class LocalBillingService : public IBillingService {
public:
    void Initialize(std::vector<ProductDefinition> products,
                    std::function<void(BillingResult, const std::vector<Product>&)> onDone) override;
    // Stays false even after Initialize has answered, so code that waits for true would wait for
    // ever.
    bool IsInitialized() const override { return false; }
    std::vector<Product> Products() const override { return {}; }
    void Buy(const std::string& productId,
             std::function<void(BillingResult, const Product&)> onDone) override;
    void Restore(std::function<void(const Product&)> onProduct,
                 std::function<void(BillingResult)> onDone) override;
};

}  // namespace engine
