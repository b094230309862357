/*
 * Simulates a store over an in-memory product list: Initialize builds it, Buy marks ownership in
 * it and Restore reads that back. These three work out their full answer first and then hand
 * copies to the delivery, so under Synchronous the callback runs before the method returns and
 * sees the state already updated.
 */
#include "engine/services/TestBillingService.h"

namespace engine {

void TestBillingService::Initialize(
    std::vector<ProductDefinition> definitions,
    std::function<void(BillingResult, const std::vector<Product>&)> onDone) {
    ++initializeCalls;
    BillingResult result = initializeResult;
    // A scripted failure leaves the products and the initialized flag of an earlier success alone.
    if (result.ok()) {
        // Rebuilt from the definitions, so ownership marked by earlier purchases is not carried
        // over.
        products.clear();
        for (auto& d : definitions) {
            Product p;
            p.id = d.id;
            p.storeId = d.id;
            p.name = d.id;
            p.type = d.type;
            auto price = prices.find(d.id);
            p.priceLoaded = price != prices.end();
            if (p.priceLoaded) p.localizedPrice = price->second;
            products.push_back(std::move(p));
        }
        initialized = true;
    }
    DeliverCallback(delivery, std::move(onDone), result, result.ok() ? products : std::vector<Product>{});
}

void TestBillingService::Buy(const std::string& productId,
                             std::function<void(BillingResult, const Product&)> onDone) {
    purchases.push_back(productId);
    BillingResult result = buyResult;
    // The per-product result beats buyResult, but the two checks below beat both.
    if (auto it = buyResultFor.find(productId); it != buyResultFor.end()) result = it->second;
    Product product;
    product.id = productId;
    if (!initialized) {
        result = {BillingStatus::NotInitialized, "not initialised"};
    } else {
        Product* known = nullptr;
        for (auto& p : products)
            if (p.id == productId) known = &p;
        if (!known) {
            result = {BillingStatus::Failed, "unknown product"};
        } else {
            // known points into products, so the mark lasts for a later Restore, and the copy
            // taken next carries it to the callback.
            if (result.ok() && known->type != ProductType::Consumable) known->owned = true;
            product = *known;
        }
    }
    // Replaces just the record; result stands, even when it is a failure.
    if (auto it = buyRecordFor.find(productId); it != buyRecordFor.end()) product = it->second;
    DeliverCallback(delivery, std::move(onDone), result, product);
}

void TestBillingService::Restore(std::function<void(BillingResult, const Product&)> onProduct,
                                 std::function<void(BillingResult)> onDone) {
    ++restoreCalls;
    std::vector<Product> owned;
    for (auto& p : products)
        if (p.owned) owned.push_back(p);
    for (auto& p : restoreExtra) owned.push_back(p);
    // Captures a snapshot and not this, so purchases made before the drain do not change the
    // report.
    Deliver(delivery, [owned, failures = restoreFailures, onProduct = std::move(onProduct),
                       onDone = std::move(onDone)] {
        if (onProduct) {
            for (auto& p : owned) onProduct(BillingResult{BillingStatus::Success, ""}, p);
            for (auto& f : failures) onProduct(f, Product{});
        }
        if (onDone) onDone(BillingResult{BillingStatus::Success, ""});
    });
}

SubscriptionInfo TestBillingService::SubscriptionState(const std::string& productId) const {
    ++subscriptionQueries;
    auto it = subscriptions.find(productId);
    return it == subscriptions.end() ? SubscriptionInfo{} : it->second;
}

}  // namespace engine
