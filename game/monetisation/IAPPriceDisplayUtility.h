#pragma once
#include <string>

#include "game/monetisation/ShopProductNames.h"

// The price text of a buy button: the store's own, currency included, once the store has loaded
// it; never a number from the game's settings.
class IAPPriceDisplayUtility {
public:
    static constexpr const char* NotLoadedKey = "Shop_PriceNotLoaded";

    // The store's localised price of the product, or the localised "not loaded" text. The screen's
    // name and the editor's price change nothing.
    static std::string GetLocalizedPriceText(ShopProductNames product, const std::string& screenName);
    static std::string GetLocalizedPriceText(ShopProductNames product, const std::string& screenName,
                                             float editorConfigPrice);
    // The store's localised price, or empty text when it has not loaded.
    static std::string GetLocalizedPriceTextOrEmpty(ShopProductNames product, const std::string& screenName);
    static std::string GetLocalizedPriceTextOrEmpty(ShopProductNames product, const std::string& screenName,
                                                    float editorConfigPrice);
};
