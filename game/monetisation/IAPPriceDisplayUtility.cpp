#include "game/monetisation/IAPPriceDisplayUtility.h"

#include "engine/services/Services.h"
#include "engine/text/Localization.h"

std::string IAPPriceDisplayUtility::GetLocalizedPriceText(ShopProductNames product, const std::string&, int) {
    engine::IBillingService& billing = engine::Services::Billing();
    if (billing.IsInitialized()) {
        const std::string id(engine::EnumName(product));
        for (const engine::Product& p : billing.Products())
            if (p.id == id && p.priceLoaded && !p.localizedPrice.empty()) return p.localizedPrice;
    }
    return engine::Localized(NotLoadedKey);
}
