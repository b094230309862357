#pragma once
#include <string>

#include "game/monetisation/ShopProductNames.h"

// The price text of a buy button: the store's own, currency included, once the store has loaded
// it; never a number from the game's settings.
class IAPPriceDisplayUtility {
public:
    static constexpr const char* NotLoadedKey = "Shop_PriceNotLoaded";

    // The store's localised price of the product, or the localised "not loaded" text. The screen's
    // name is for the logs; the editor's price is not shown.
    static std::string GetLocalizedPriceText(ShopProductNames product, const std::string& screenName,
                                             int editorConfigPrice = 0);
};
