/*
 * Looks up a product's price in the billing service's list on every call and keeps no copy, so a
 * button must ask again to show a price that loads later. The OrEmpty form does the lookup, and
 * the other overloads build on it.
 */
#include "game/monetisation/IAPPriceDisplayUtility.h"

#include "engine/services/Services.h"
#include "engine/text/Localization.h"

std::string IAPPriceDisplayUtility::GetLocalizedPriceTextOrEmpty(ShopProductNames product, const std::string&) {
    engine::IBillingService& billing = engine::Services::Billing();
    if (!billing.IsInitialized()) return {};
    // The store's product id must equal the enumerator's name exactly, or the price never shows.
    const std::string id(engine::EnumName(product));
    for (const engine::Product& p : billing.Products())
        if (p.id == id && p.priceLoaded && !p.localizedPrice.empty()) return p.localizedPrice;
    return {};
}

std::string IAPPriceDisplayUtility::GetLocalizedPriceTextOrEmpty(ShopProductNames product, const std::string& screenName,
                                                                 float) {
    return GetLocalizedPriceTextOrEmpty(product, screenName);
}

std::string IAPPriceDisplayUtility::GetLocalizedPriceText(ShopProductNames product, const std::string& screenName) {
    std::string text = GetLocalizedPriceTextOrEmpty(product, screenName);
    // Empty text is the only sign of a missing price, whatever the cause.
    return text.empty() ? engine::Localized(NotLoadedKey) : text;
}

std::string IAPPriceDisplayUtility::GetLocalizedPriceText(ShopProductNames product, const std::string& screenName,
                                                          float) {
    return GetLocalizedPriceText(product, screenName);
}
