// What the game's screens may ask of the purchase flow before the purchase manager exists: a purchase
// is refused and said so, a price is the store's or the "not loaded" text.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/TestBillingService.h"
#include "engine/text/Localization.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/IAPPriceDisplayUtility.h"
#include "tests/game/shell/ShellTest.h"

namespace {

// Runs the static calls of IAP and IAPPriceDisplayUtility with no purchase manager set up, and
// checks what they return, log or store. The price test walks the billing double through its
// states in order: untouched, product listed without a price, price loaded.
class PurchaseSeamsTest : public kvtest::ShellTest {
protected:
    PurchaseSeamsTest() {
        // Tab-separated, a header row and then one key; the "Price not loaded" expectations below
        // rest on this row.
        engine::Localization::Current().LoadFromText("Key\tEnglish\nShop_PriceNotLoaded\tPrice not loaded\n");
    }
};

TEST_F(PurchaseSeamsTest, APurchaseWithoutAManagerIsRefusedWithALineAndNeverGrants) {
    // Has to exist before the purchase call, so that the refusal is logged while it listens.
    engine::LogCapture capture;
    bool granted = false;
    IAP::MakePurchase(ShopProductNames::ExtraSkillPoints, 1.99f, [&granted] { granted = true; });
    EXPECT_FALSE(granted);
    EXPECT_TRUE(capture.Contains("[IAP] no purchase manager: ExtraSkillPoints is not bought"));
    // An unset flag alone would also fit a purchase still waiting for its answer; the empty list
    // shows that the store was never asked.
    EXPECT_TRUE(doubles.billing->purchases.empty());
}

TEST_F(PurchaseSeamsTest, APriceIsTheStoresOnceLoadedElseTheNotLoadedText) {
    EXPECT_EQ(IAPPriceDisplayUtility::GetLocalizedPriceText(ShopProductNames::ExtraSkillPoints, "SkillsUI"),
              "Price not loaded");
    doubles.billing->initialized = true;
    engine::Product product;
    product.id = "ExtraSkillPoints";
    // The list holds a copy, so later changes go through products[0], not the local product.
    doubles.billing->products = {product};
    EXPECT_EQ(IAPPriceDisplayUtility::GetLocalizedPriceText(ShopProductNames::ExtraSkillPoints, "SkillsUI", 99),
              "Price not loaded")
        << "a price the store has not loaded is never the editor's";
    doubles.billing->products[0].priceLoaded = true;
    doubles.billing->products[0].localizedPrice = "$1.99";
    EXPECT_EQ(IAPPriceDisplayUtility::GetLocalizedPriceText(ShopProductNames::ExtraSkillPoints, "SkillsUI"), "$1.99");
    EXPECT_EQ(IAPPriceDisplayUtility::GetLocalizedPriceTextOrEmpty(ShopProductNames::ExtraSkillPoints, "SkillsUI"), "$1.99");
    // OpenDog is not in the double's list, so the 2.99 passed in must not surface as a price.
    EXPECT_EQ(IAPPriceDisplayUtility::GetLocalizedPriceTextOrEmpty(ShopProductNames::OpenDog, "DogTamingWindow", 2.99f), "")
        << "a product the store has no price for shows nothing where the empty text is asked for";
    EXPECT_EQ(IAPPriceDisplayUtility::GetLocalizedPriceText(ShopProductNames::OpenDog, "DogTamingWindow", 2.99f),
              "Price not loaded");
}

TEST_F(PurchaseSeamsTest, ASecondRewardOfAProductReplacesTheFirst) {
    IapPurchaseRewardEntry entry;
    IAP::RegisterPurchaseReward(entry);
    IAP::RegisterPurchaseReward(entry);
    // Both calls pass the same entry and so the same product: one reward is left, not two.
    EXPECT_EQ(IAP::PurchaseRewards().size(), 1u);
}

}  // namespace
