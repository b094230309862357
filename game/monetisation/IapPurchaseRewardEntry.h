#pragma once
#include "game/monetisation/ShopProductNames.h"

class ConstructionOfferConfig;
class GoodDataObject;
class InitialOfferDataObject;
class NativeIAPObjectSettingsSO;
class OfferDataObject;
class SpecialOfferDataObject;
class StartOfferDataObject;
struct SkipAdsOfferSO;

// What a product grants, registered with the purchase reward handler by the screen that sells it.
// Every part is optional; the data a part points to belongs to the seller and outlives the entry.
struct IapPurchaseRewardEntry {
    ShopProductNames Product = ShopProductNames::ExtraSkillPoints;
    const GoodDataObject* ShopGood = nullptr;
    const OfferDataObject* ShopOffer = nullptr;
    const SpecialOfferDataObject* SpecialOffer = nullptr;
    const StartOfferDataObject* StarterOffer = nullptr;
    const InitialOfferDataObject* InitialOffer = nullptr;
    const NativeIAPObjectSettingsSO* NativeIap = nullptr;
    // A construction kit's pieces, for a kit's product.
    const ConstructionOfferConfig* ConstructionOffer = nullptr;
    const SkipAdsOfferSO* SkipAdsOffer = nullptr;
    // The entry unlocks and tames the dog.
    bool UnlockDog = false;
    // Extra skill points, given when above 0.
    int SkillPoints = 0;
};

// A reward handler that keeps the sellers' entries.
class IIapPurchaseRewardRegistry {
public:
    virtual ~IIapPurchaseRewardRegistry() = default;
    virtual void RegisterPurchaseReward(const IapPurchaseRewardEntry& entry) = 0;
};
