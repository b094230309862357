#include "game/monetisation/IAP.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Services.h"

void IAP::MakePurchase(ShopProductNames product, float, std::function<void()>) {
    const char* reason = engine::Services::Billing().IsInitialized() ? "purchases are not offered yet"
                                                                      : "billing is unavailable on this device";
    engine::Log::Info("[IAP] " + std::string(engine::EnumName(product)) + " was not bought: " + reason);
}

void IAP::RegisterPurchaseReward(const IapPurchaseRewardEntry& entry) {
    auto& entries = PurchaseRewardEntries();
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&entry](const IapPurchaseRewardEntry& e) { return e.Product == entry.Product; });
    if (same != entries.end())
        *same = entry;
    else
        entries.push_back(entry);
}
