#pragma once
#include "game/monetisation/ShopProductNames.h"

class ConstructionOfferConfig;

// What a product grants, registered with the purchase reward handler by the screen that sells it.
struct IapPurchaseRewardEntry {
    ShopProductNames Product = ShopProductNames::ExtraSkillPoints;
    // A construction kit's pieces, for a kit's product.
    const ConstructionOfferConfig* ConstructionOffer = nullptr;
};

// A reward handler that keeps the sellers' entries.
class IIapPurchaseRewardRegistry {
public:
    virtual ~IIapPurchaseRewardRegistry() = default;
    virtual void RegisterPurchaseReward(const IapPurchaseRewardEntry& entry) = 0;
};
