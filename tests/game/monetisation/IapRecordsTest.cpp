// The product list, the purchase results, the purchase record and the store's catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "game/monetisation/IapResults.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/ShopProductNames.h"
#include "game/monetisation/StoreIapPaymentProvider.h"

namespace {

using Result = IapPurchaseResult<ShopProductNames>;
using Restore = IapRestoreResult<ShopProductNames>;
using Status = IapOperationStatusType;

// The catalogue tests below index a vector with the enum value, so a member inserted in the middle
// or given an explicit value breaks that lookup as well as this test.
TEST(ShopProductNamesTest, EveryMemberRoundTripsByNameAndKeepsItsValue) {
    const auto& members = engine::EnumMembers<ShopProductNames>();
    ASSERT_EQ(members.size(), 65u);
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(static_cast<int>(members[i]), static_cast<int>(i)) << "values run 0 to 64 in member order";
        EXPECT_EQ(ParseShopProductName(engine::EnumName(members[i])), members[i]);
    }
    EXPECT_EQ(engine::EnumName(ShopProductNames::ExtraSkillPoints), "ExtraSkillPoints");
    EXPECT_EQ(static_cast<int>(ShopProductNames::Subscription), 64);
}

// The first letter of the chest's member is the Cyrillic one, which UTF-8 stores as the two bytes
// D0 A1. The name is therefore 15 bytes long although it shows 14 letters, and this source must
// stay saved as UTF-8.
TEST(ShopProductNamesTest, TheChestKeepsItsCyrillicLetterAndOnlyExactNamesParse) {
    const std::string_view chest = engine::EnumName(ShopProductNames::СhestwithMoney);
    // ASSERT rather than EXPECT, because indexing a shorter view is undefined and substr(2) would
    // throw.
    ASSERT_GE(chest.size(), 2u);
    // Where char is signed, the raw byte reads as -48 and would never equal 0xD0, hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(chest[0]), 0xD0);
    EXPECT_EQ(static_cast<unsigned char>(chest[1]), 0xA1);
    EXPECT_EQ(chest.substr(2), "hestwithMoney");
    // The first entry looks the same as the real name on screen but starts with the Latin C, so it
    // must not parse.
    for (const char* near : {"ChestwithMoney", "extraskillpoints", "EXTRASKILLPOINTS", " Subscription", ""})
        EXPECT_FALSE(ParseShopProductName(near)) << near;
}

TEST(IapResultsTest, FactoriesGiveTheirStatusAndMessageAndOnlySuccessSucceeds) {
    struct Case {
        Result result;
        Status status;
        // Optional, so that a result without a message stays distinct from one whose message is
        // empty.
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {Result::Success(ShopProductNames::OpenDog), Status::Success, std::nullopt},
        {Result::Failed(ShopProductNames::OpenDog, "declined"), Status::Failed, "declined"},
        {Result::Cancelled(ShopProductNames::OpenDog), Status::Cancelled, std::nullopt},
        {Result::NotInitialized(ShopProductNames::OpenDog, std::nullopt), Status::NotInitialized, std::nullopt},
        {Result::NotInitialized(ShopProductNames::OpenDog, "later"), Status::NotInitialized, "later"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.Status(), c.status);
        EXPECT_EQ(c.result.ErrorMessage(), c.message);
        EXPECT_EQ(c.result.IsSuccess(), c.status == Status::Success) << engine::EnumName(c.status);
        EXPECT_EQ(c.result.Product(), ShopProductNames::OpenDog);
    }
    // ErrorMessage() is nullopt for this same result; ErrorText() flattens that to a string, so it
    // can't tell an absent message from an empty one.
    EXPECT_EQ(Result::Cancelled(ShopProductNames::OpenDog).ErrorText(), "") << "an absent message reads as empty text";

    EXPECT_TRUE(IapInitializeResult::Success().IsSuccess());
    EXPECT_FALSE(IapInitializeResult::Success().ErrorMessage());
    EXPECT_EQ(IapInitializeResult::Failed("no network").Status(), Status::Failed);
    EXPECT_EQ(IapInitializeResult::Failed("no network").ErrorMessage(), "no network");

    const Restore restored = Restore::Success({ShopProductNames::RemoveAdsOffer});
    EXPECT_TRUE(restored.IsSuccess());
    EXPECT_TRUE(restored.HasProducts());
    EXPECT_EQ(restored.RestoredProducts(), std::vector<ShopProductNames>{ShopProductNames::RemoveAdsOffer});
    // RestoredProducts() is empty both here and for the failure below. HasProducts() is what
    // separates a restore that found nothing from one that never produced a list.
    EXPECT_TRUE(Restore::Success({}).HasProducts()) << "nothing to restore is a list, empty";
    const Restore failed = Restore::Failed("offline");
    EXPECT_FALSE(failed.IsSuccess());
    EXPECT_FALSE(failed.HasProducts());
    EXPECT_TRUE(failed.RestoredProducts().empty());
    EXPECT_EQ(failed.ErrorMessage(), "offline");
}

TEST(IapResultsTest, AHandlerOnTheBaseGrantsARestoredProductAgainInFull) {
    // Overrides GrantPurchase alone, so an entry in the list shows that the base class forwarded
    // the restored product to it. A vector also exposes a double grant, which a flag would hide.
    class Counting : public IapRewardHandlerBase<ShopProductNames> {
    public:
        void GrantPurchase(ShopProductNames product) override { granted.push_back(product); }
        std::vector<ShopProductNames> granted;
    } handler;
    IIapRewardHandler<ShopProductNames>& contract = handler;
    contract.GrantRestoredPurchase(ShopProductNames::BunchofCoins);
    EXPECT_EQ(handler.granted, std::vector<ShopProductNames>{ShopProductNames::BunchofCoins});
}

// Fills a default record from JSON in save mode. Problems are reported through the log, so a test
// that checks messages must create its LogCapture before calling this.
InAppData Read(const std::string& json) {
    InAppData data;
    engine::JsonReader reader(engine::ReadMode::Save);
    reader.Read(engine::Json::Parse(json), data);
    return data;
}

TEST(InAppDataTest, ANewRecordHasTheDefaultsAndADateThatNeverIsToday) {
    InAppData data;
    EXPECT_FALSE(data.IsDogUnlocked);
    EXPECT_EQ(data.ProOfferMinDay, 3);
    EXPECT_EQ(data.InitialOffers, std::vector<bool>(4, false));
    EXPECT_EQ(data.SpecialOffers.BuyingOffers, std::vector<bool>(6, false));
    EXPECT_EQ(data.StarterOffers.BuyingOffers, std::vector<bool>(2, false));
    EXPECT_EQ(data.StarterOffers.ShowCounts, std::vector<int>(2, 0));
    // The minimum date stands for "no daily reward taken yet": its calendar day differs from
    // today, as the next check confirms.
    EXPECT_EQ(data.LastSubscriptionDailyRewardDate, engine::DateTime::MinValue());
    EXPECT_NE(data.LastSubscriptionDailyRewardDate.Date(), engine::DateTime::Now().Date());

    // The record still holds its defaults, so this also shows that default values are written out
    // and not skipped. The keys are checked letter by letter, "Buyed" included, because a renamed
    // key would no longer match the one in existing saves.
    const engine::Json written = engine::JsonWriter::ToJson(data);
    for (const char* key : {"IsDogUnlocked", "IsStartOfferPopUp", "IsStartOfferBuyed", "StartOfferMinDay", "IsProOfferPopUp",
                            "IsProOfferBuyed", "ProOfferMinDay", "SpecialOffers", "StarterOffers", "InitialOffers",
                            "IsInitialOfferProcessed", "IsSubscriptionActive", "IsInitialSubscriptionOfferProcessed",
                            "LastSubscriptionDailyRewardDate", "NativeWeightBonus"})
        EXPECT_TRUE(written.Contains(key)) << key;
    EXPECT_TRUE(written["StarterOffers"].Contains("ShowCounts"));
}

TEST(InAppDataTest, FlagArraysRegrowKeepingTheirFlagsAndAreNeverShortened) {
    InAppData data;
    data.SpecialOffers.BuyingOffers = {true, false, true, false, true};
    data.StarterOffers.BuyingOffers = {true};
    data.InitialOffers = {false, true, false, false, true, true, false};
    // Each array is padded with false up to its minimum of 6, 2 or 4 flags: five special flags
    // become six, one starter flag becomes two, and the seven initial flags already exceed four
    // and stay as they are.
    data.RegrowOfferArrays();
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ(data.SpecialOffers.BuyingOffers, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(data.StarterOffers.BuyingOffers, (std::vector<bool>{true, false}));
    EXPECT_EQ(data.InitialOffers.size(), 7u) << "a newer build's flags stay";
    EXPECT_TRUE(data.InitialOffers[5]);

    InAppData missing;
    missing.InitialOffers.clear();
    // The query regrows the array itself, so it changes the record and works even when nobody
    // called RegrowOfferArrays() first.
    EXPECT_FALSE(missing.IsInitialOfferBuyed(0));
    EXPECT_EQ(missing.InitialOffers.size(), 4u) << "the first query makes the array";
    EXPECT_FALSE(missing.IsInitialOfferBuyed(9)) << "a number past the array is not bought";
}

TEST(InAppDataTest, ABadSaveKeepsItsArraysClampsCountsAndDropsAnUnreadableDate) {
    engine::LogCapture capture;
    InAppData data = Read(R"({
        "SpecialOffers": {"BuyingOffers": [true, false, true]},
        "StarterOffers": {"ShowCounts": [3, -2]},
        "InitialOffers": [true, false, false, false, false, false, false, false, true],
        "LastSubscriptionDailyRewardDate": "yesterday-ish",
        "IsSubscriptionActive": true})");
    // Reading reports a wrong length but leaves the array at three entries; padding to six is the
    // separate job of RegrowOfferArrays().
    EXPECT_EQ(data.SpecialOffers.BuyingOffers, (std::vector<bool>{true, false, true}));
    // The negative count is raised to 0 on its own, and its neighbour 3 is untouched.
    EXPECT_EQ(data.StarterOffers.ShowCounts, (std::vector<int>{3, 0}));
    EXPECT_EQ(data.InitialOffers.size(), 9u);
    EXPECT_EQ(data.LastSubscriptionDailyRewardDate, engine::DateTime::MinValue());
    // This key follows the unreadable date in the JSON, so one bad value doesn't stop the rest
    // from being read.
    EXPECT_TRUE(data.IsSubscriptionActive);
    EXPECT_TRUE(capture.Contains("SpecialOffers.BuyingOffers holds 3 entries"));
    EXPECT_TRUE(capture.Contains("ShowCounts[1]"));
    EXPECT_TRUE(capture.Contains("InitialOffers holds 9 entries"));
    EXPECT_TRUE(capture.Contains("LastSubscriptionDailyRewardDate"));

    engine::LogCapture second;
    InAppData old = Read(R"({"NativeWeightBonus": 2.5})");
    // An absent array differs from a short one: it ends up with its four default flags, and the
    // log calls it missing instead of giving a length.
    EXPECT_EQ(old.InitialOffers, std::vector<bool>(4, false));
    EXPECT_TRUE(second.Contains("InitialOffers is missing"));
}

TEST(StoreProductCatalogueTest, EveryMemberIsOfferedTypedByItsRowOrAsConsumable) {
    engine::LogCapture capture;
    const auto catalogue = StoreProductCatalogue::FromJson(engine::Json::Parse(R"({"Products": [
        {"Product": "OpenDog", "Type": "NonConsumable"},
        {"Product": "Subscription", "Type": "Subscription"},
        {"Product": "ChestwithMoney", "Type": "Consumable"},
        {"Product": "RemoveAdsOffer", "Type": "Forever"}]})"));
    // Four rows still yield an entry for each member. The test stops here on a mismatch, since the
    // lookups below index without a bounds check.
    ASSERT_EQ(catalogue.size(), 65u);
    auto typeOf = [&](ShopProductNames p) { return catalogue[static_cast<size_t>(p)].type; };
    // Index 2 is the chest's enum value, and its id comes from the enum name with the Cyrillic
    // letter, not from the JSON row spelled with a Latin C.
    EXPECT_EQ(catalogue[2].id, engine::EnumName(ShopProductNames::СhestwithMoney));
    EXPECT_EQ(typeOf(ShopProductNames::OpenDog), engine::ProductType::NonConsumable);
    EXPECT_EQ(typeOf(ShopProductNames::Subscription), engine::ProductType::Subscription);
    // "Forever" is no known type, so the row falls back to consumable, just as a product without a
    // row does.
    EXPECT_EQ(typeOf(ShopProductNames::RemoveAdsOffer), engine::ProductType::Consumable);
    EXPECT_EQ(typeOf(ShopProductNames::BunchofCoins), engine::ProductType::Consumable);
    // Rows count from zero in the log, so row 2 is the third one; that it equals the chest's
    // catalogue index is a coincidence.
    EXPECT_TRUE(capture.Contains("row 2 names no product (\"ChestwithMoney\"); skipped"));
    EXPECT_TRUE(capture.Contains("no row for BunchofCoins; offered as consumable"));
    EXPECT_TRUE(capture.Contains("RemoveAdsOffer: Type is none of"));
}

TEST(StoreProductCatalogueTest, TheContentTypesTheKitsOffersAndDogAsKeptAndTheRestAsUsedUp) {
    engine::LogCapture capture;
    // Building the path from the source directory macro makes the test independent of the working
    // directory it runs in.
    std::ifstream in(std::string(KELVARO_SOURCE_DIR) + "/content/settings/StoreProducts.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto catalogue = StoreProductCatalogue::FromJson(engine::Json::Parse(text.str()));
    // Any line with this tag fails the check, so an unknown type in the shipped content is caught
    // here too.
    EXPECT_FALSE(capture.Contains("[StoreProducts]")) << "every product has a row and every row a product";
    int kept = 0;
    for (const auto& d : catalogue) kept += d.type == engine::ProductType::NonConsumable;
    // Adding or retyping a kept product in the content means changing this number with it.
    EXPECT_EQ(kept, 11);
    EXPECT_EQ(catalogue.back().type, engine::ProductType::Subscription);
}

}  // namespace
