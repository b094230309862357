/*
 * Answers every billing request with Unavailable through a queued callback, so callers take the
 * same asynchronous path as with a real store.
 */
#include "engine/services/LocalBillingService.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {
namespace {

BillingResult Unavailable() { return {BillingStatus::Unavailable, "billing is not available"}; }

}  // namespace

void LocalBillingService::Initialize(
    std::vector<ProductDefinition>,
    std::function<void(BillingResult, const std::vector<Product>&)> onDone) {
    Log::Info("[LocalBillingService] no store in this build");
    DeliverCallback(Delivery::NextDrain, std::move(onDone), Unavailable(), std::vector<Product>{});
}

void LocalBillingService::Buy(const std::string& productId,
                              std::function<void(BillingResult, const Product&)> onDone) {
    Log::Info("[LocalBillingService] cannot buy \"" + productId + "\": billing is not available");
    // Only the id is filled in, which lets the callback tell which purchase was refused.
    Product product;
    product.id = productId;
    DeliverCallback(Delivery::NextDrain, std::move(onDone), Unavailable(), product);
}

// The per-product callback is left unnamed because it is never called: with nothing to restore,
// only the final result is delivered.
void LocalBillingService::Restore(std::function<void(const Product&)>,
                                  std::function<void(BillingResult)> onDone) {
    DeliverCallback(Delivery::NextDrain, std::move(onDone), Unavailable());
}

}  // namespace engine
