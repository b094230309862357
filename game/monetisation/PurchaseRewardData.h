#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/monetisation/InitialOffer.h"
#include "game/monetisation/ShopProductNames.h"

class Item;
struct ConstructionObjectConfig;

// What the sellers' data objects hold that a purchase hands out. Each seller's own issue completes
// its object with what its window shows; the reward handler reads only these fields. Items are
// paired with the counts at the same index.

// A shop good: money, or items.
class GoodDataObject {
public:
    std::string Name;
    ShopProductNames Product = ShopProductNames::BunchofCoins;
    bool IsSellingGameCurrency = false;
    int CurrencyCount = 0;
    std::vector<const Item*> Items;
    std::vector<int> Counts;
};

// A shop kit: items and money.
class OfferDataObject {
public:
    std::string Name;
    ShopProductNames Product = ShopProductNames::SURVIVORSTARTERKIT;
    std::vector<const Item*> Items;
    std::vector<int> Counts;
    int CurrencyCount = 0;
};

// A situational special offer's contents.
class SpecialOfferDataObject {
public:
    std::string Name;
    ShopProductNames Product = ShopProductNames::RemoveAdsOffer;
    std::vector<const Item*> Items;
    std::vector<int> Counts;
    int GameCurrencyBonus = 0;
};

// A starter offer's contents, with skill points and construction pieces.
class StartOfferDataObject {
public:
    std::string Name;
    ShopProductNames Product = ShopProductNames::StarterOffer;
    std::vector<const Item*> Items;
    std::vector<int> Counts;
    int GameCurrencyBonus = 0;
    int SkillPointsBonus = 0;
    bool UseConstructionBonus = false;
    std::vector<std::shared_ptr<const ConstructionObjectConfig>> ConstructionObjects;
    std::vector<int> ConstructionCounts;
};

// The first-launch offer's contents.
class InitialOfferDataObject {
public:
    std::string Name;
    InitialOfferType Type = InitialOfferType::Premium;
    int GameCurrencyBonus = 0;
    std::vector<const Item*> Items;
    std::vector<int> ItemsAmount;
};

// Every initial offer by type.
class InitialOffersList {
public:
    std::vector<InitialOfferDataObject> Offers;

    const InitialOfferDataObject* GetOffer(InitialOfferType type) const {
        for (const InitialOfferDataObject& offer : Offers)
            if (offer.Type == type) return &offer;
        return nullptr;
    }
};

// A purchase chest's contents. The money box reads its three amounts as money, carry weight in kg
// and skill points; every other chest pairs items with amounts.
class NativeIAPObjectSettingsSO {
public:
    std::string Name;
    ShopProductNames Product = ShopProductNames::Native_RifleBox;
    std::vector<const Item*> Items;
    std::vector<int> Amounts;
};
