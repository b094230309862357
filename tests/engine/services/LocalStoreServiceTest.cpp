// The desktop's sandbox store: its answers, what it keeps between runs and the script's edits.
#include "engine/services/LocalStoreService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/storage/TempDir.h"

namespace {

using namespace engine;

// RemoveAdsOffer, the fourth product of Catalogue, gets no price here, so a test can see how a
// product without one is reported.
LocalStoreSettings Priced() {
    LocalStoreSettings s;
    s.Prices = {{"OpenDog", "$2.99"}, {"BunchofCoins", "$0.99"}, {"Subscription", "$4.99"}};
    return s;
}

// Tests index Products() by position, so the order counts: products[0] is OpenDog and products[2]
// is RemoveAdsOffer. BunchofCoins is the one consumable, the kind that is used up and never kept
// as owned.
const std::vector<ProductDefinition> Catalogue = {{"OpenDog", ProductType::NonConsumable},
                                                  {"BunchofCoins", ProductType::Consumable},
                                                  {"RemoveAdsOffer", ProductType::NonConsumable},
                                                  {"Subscription", ProductType::Subscription}};

class LocalStoreServiceTest : public ::testing::Test {
protected:
    // The main queue outlives each test. Whatever is still queued runs here, while dir still
    // exists, and cannot turn up in the next test's drain.
    ~LocalStoreServiceTest() override { MainThreadQueue::Main().Drain(); }

    // Every call builds a new store on the same directory, which is how a test plays a restart.
    // The callback holds a reference to the local ready, so the drain has to come before the
    // return.
    std::unique_ptr<LocalStoreService> Start(LocalStoreSettings settings = Priced()) {
        auto store = std::make_unique<LocalStoreService>(dir.path(), std::move(settings));
        bool ready = false;
        store->Initialize(Catalogue, [&](BillingResult r, const std::vector<Product>&) { ready = r.ok(); });
        EXPECT_FALSE(ready) << "answers come on the next drain";
        MainThreadQueue::Main().Drain();
        EXPECT_TRUE(ready);
        return store;
    }
    // The empty optional after Buy shows that the callback did not run inside the call. If no
    // answer came even after the drain, the caller gets a default BillingResult instead of a read
    // from an empty optional.
    BillingResult Buy(LocalStoreService& store, const std::string& id) {
        std::optional<BillingResult> got;
        store.Buy(id, [&](BillingResult r, const Product&) { got = r; });
        EXPECT_FALSE(got);
        MainThreadQueue::Main().Drain();
        return got.value_or(BillingResult{});
    }
    // Gathers the ids of the successful answers in the order they come. A failed answer arrives
    // through the same per-product callback and is copied to failure if the caller passed one;
    // with several, the last stays.
    std::vector<std::string> Restored(LocalStoreService& store, std::optional<BillingResult>* failure = nullptr) {
        std::vector<std::string> ids;
        store.Restore(
            [&](BillingResult r, const Product& p) {
                if (r.ok())
                    ids.push_back(p.id);
                else if (failure)
                    *failure = r;
            },
            [](BillingResult) {});
        MainThreadQueue::Main().Drain();
        return ids;
    }
    // Parses the file afresh on each call, so a check against it sees what reached the disk and
    // not what the store holds in memory.
    Json File() const { return Json::Parse(dir.Read(LocalStoreService::StateFileName)); }

    kvtest::TempDir dir;
};

TEST_F(LocalStoreServiceTest, PricesComeFromTheSettingsAndAMissingOneIsNotLoaded) {
    auto store = Start();
    const auto products = store->Products();
    ASSERT_EQ(products.size(), 4u);
    EXPECT_EQ(products[0].localizedPrice, "$2.99");
    EXPECT_TRUE(products[0].priceLoaded);
    EXPECT_FALSE(products[2].priceLoaded) << "RemoveAdsOffer has no price";
    EXPECT_TRUE(store->CanStartPurchase());
}

TEST_F(LocalStoreServiceTest, EachOutcomeAnswersItsPurchaseInOrderThenTheDefault) {
    auto store = Start();
    // Each script adds one outcome to the end of Next and replaces nothing, so three scripts leave
    // three entries.
    for (const char* words : {"next cancel", "next fail Card declined", "next success"}) {
        LocalStoreScript script;
        std::string why;
        ASSERT_TRUE(LocalStoreService::ParseScript(words, script, why)) << why;
        store->ApplyScript(script);
    }
    EXPECT_EQ(File()["Next"].size(), 3u) << "a script's edit is written at once";
    // Outcomes are used up first in, first out, whichever product is bought: cancel, then fail,
    // then success. The fourth purchase finds none left and falls to the default.
    BillingResult r = Buy(*store, "BunchofCoins");
    EXPECT_EQ(r.status, BillingStatus::Canceled);
    EXPECT_EQ(r.message, "UserCancelled");
    r = Buy(*store, "BunchofCoins");
    EXPECT_EQ(r.status, BillingStatus::Failed);
    EXPECT_EQ(r.message, "Card declined");
    EXPECT_TRUE(Buy(*store, "OpenDog").ok());
    EXPECT_TRUE(Buy(*store, "BunchofCoins").ok()) << "then the settings' default";
    EXPECT_EQ(Buy(*store, "WeightOffer").status, BillingStatus::Failed) << "a product the game did not offer";

    // The refusing default would answer Failed. Getting NotInitialized instead shows that the
    // missing Initialize is decided before any outcome is looked up.
    LocalStoreSettings refusing = Priced();
    refusing.DefaultOutcome = "fail:Sandbox closed";
    LocalStoreService closed(dir.path(), refusing);
    std::optional<BillingResult> got;
    closed.Buy("OpenDog", [&](BillingResult b, const Product&) { got = b; });
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(got->status, BillingStatus::NotInitialized) << "before Initialize";
}

TEST_F(LocalStoreServiceTest, AKeptProductIsRestoredAfterARestartAndAUsedUpOneIsNot) {
    {
        // The inner scope destroys this store before the next one starts, so the second can learn
        // of OpenDog only from the file.
        auto store = Start();
        EXPECT_TRUE(Buy(*store, "OpenDog").ok());
        EXPECT_TRUE(Buy(*store, "BunchofCoins").ok());
        EXPECT_EQ(Restored(*store), std::vector<std::string>{"OpenDog"});
    }
    auto again = Start();
    EXPECT_EQ(Restored(*again), std::vector<std::string>{"OpenDog"});
    // Both purchases succeeded, but the consumable was not written to Owned, which leaves one
    // entry.
    EXPECT_EQ(File()["Owned"].size(), 1u);
}

TEST_F(LocalStoreServiceTest, TheSubscriptionAnswersAsTheStateSays) {
    auto store = Start();
    using State = SubscriptionInfo::State;
    EXPECT_EQ(store->SubscriptionState("Subscription").state, State::NotSubscribed) << "Auto, not owned";
    EXPECT_TRUE(Buy(*store, "Subscription").ok());
    EXPECT_EQ(store->SubscriptionState("Subscription").state, State::Subscribed) << "Auto, owned";
    EXPECT_EQ(store->SubscriptionState("OpenDog").state, State::Unsupported) << "no subscription";
    // The subscription is owned throughout this loop, so "inactive" answering NotSubscribed shows
    // that the script's word outranks ownership. Keep "error" last: the check after the loop reads
    // the state it leaves behind.
    const std::pair<const char*, State> cases[] = {{"inactive", State::NotSubscribed}, {"active", State::Subscribed},
                                                   {"unsupported", State::Unsupported}, {"error", State::Failed}};
    for (const auto& [word, state] : cases) {
        LocalStoreScript script;
        std::string why;
        ASSERT_TRUE(LocalStoreService::ParseScript(std::string("subscription ") + word, script, why));
        store->ApplyScript(script);
        EXPECT_EQ(store->SubscriptionState("Subscription").state, state) << word;
    }
    EXPECT_FALSE(store->SubscriptionState("Subscription").error.empty());
}

TEST_F(LocalStoreServiceTest, ARestoreErrorFailsEveryRestoreWithItsText) {
    // OpenDog is owned, so without the error this restore would return it. The empty list shows
    // that the error takes the place of the products and does not just accompany them.
    dir.Write(LocalStoreService::StateFileName, R"({"Owned": ["OpenDog"], "RestoreError": "Sandbox says no"})");
    auto store = Start();
    std::optional<BillingResult> failure;
    EXPECT_TRUE(Restored(*store, &failure).empty());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "Sandbox says no");
}

TEST_F(LocalStoreServiceTest, WhatTheStateCannotNameIsDroppedAndAnUnreadableFileMovedAside) {
    // Each bad value fails for its own reason: "Opendog" differs from the catalogue in case,
    // BunchofCoins is consumable, "explode" is no outcome and "fail:" has no text. The valid
    // values beside them survive, and the bad Subscription falls back to Auto.
    dir.Write(LocalStoreService::StateFileName,
              R"({"Owned": ["OpenDog", "Opendog", "BunchofCoins"], "Next": ["success", "explode", "fail:"],
                  "Subscription": "Sometimes", "Country": "DE"})");
    // The capture has to exist before Start, because the warnings are logged while the store
    // starts.
    LogCapture capture;
    auto store = Start();
    EXPECT_EQ(store->State().Owned, std::vector<std::string>{"OpenDog"});
    EXPECT_EQ(store->State().Next, std::vector<std::string>{"success"});
    EXPECT_EQ(store->State().Subscription, "Auto");
    EXPECT_EQ(store->StorefrontCountry(), "DE");
    for (const char* named : {"\"Opendog\"", "\"BunchofCoins\"", "\"explode\"", "\"fail:\"", "\"Sometimes\""})
        EXPECT_TRUE(capture.Contains(named)) << named;

    dir.Write(LocalStoreService::StateFileName, "{ not json");
    LogCapture second;
    auto fresh = Start();
    EXPECT_TRUE(fresh->State().Owned.empty());
    EXPECT_TRUE(second.Contains("store-sandbox.json is unreadable"));
    bool keptAside = false;
    // Matches the start of the name only, since what follows the dash is left open.
    for (const auto& name : dir.Names()) keptAside |= name.find("store-sandbox.json.unreadable-") == 0;
    EXPECT_TRUE(keptAside);
}

TEST_F(LocalStoreServiceTest, TheScriptsWordsAreCheckedAsAScriptIsRead) {
    struct Case {
        const char* words;
        bool ok;
        const char* value;
    };
    // The value is the form that gets stored, not the words typed: "next fail" joins its text with
    // a colon, "inactive" gains a capital, "ru" becomes "RU" and "none" becomes empty.
    // Subscription words are matched by case, while a country may be typed in lower case but must
    // be two letters.
    const Case cases[] = {
        {"next success", true, "success"},
        {"next cancel", true, "cancel"},
        {"next fail Card declined by bank", true, "fail:Card declined by bank"},
        {"next fail", false, ""},
        {"next maybe", false, ""},
        {"subscription inactive", true, "Inactive"},
        {"subscription Inactive", false, ""},
        {"country ru", true, "RU"},
        {"country none", true, ""},
        {"country R2", false, ""},
        {"country RUSS", false, ""},
        {"refund", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        LocalStoreScript script;
        std::string why;
        EXPECT_EQ(LocalStoreService::ParseScript(c.words, script, why), c.ok) << c.words;
        if (c.ok) {
            EXPECT_EQ(script.value, c.value) << c.words;
        } else {
            // A refusal has to give a reason; value is compared only for accepted words.
            EXPECT_FALSE(why.empty()) << c.words;
        }
    }
}

}  // namespace
