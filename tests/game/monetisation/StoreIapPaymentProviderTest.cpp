// The store provider over the scripted store: the store's answers as results, restores gathered,
// the subscription's state and the store's country.
// g++ 12 at -O3 reports the case table's strings as maybe uninitialised (a known false positive
// for brace-initialised aggregates holding strings and optionals); the table is sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/TestBillingService.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/StoreIapPaymentProvider.h"
#include "tests/game/shell/ShellTest.h"

namespace {

using engine::BillingResult;
using engine::BillingStatus;
using engine::Delivery;
using engine::ProductType;
using Result = IapPurchaseResult<ShopProductNames>;
using Restore = IapRestoreResult<ShopProductNames>;

// Runs the store payment provider against a scripted billing double and checks how the store's
// answers turn into purchase, restore, subscription and country results. All the fixture's tests
// run twice, with answers given inside the call and with answers given on the next drain, and must
// come out the same. The fixture's helpers start an operation, let two frames pass and return the
// answer, so a test body reads as if the store replied at once. Most tests call Initialize first,
// because purchases and restores are turned down before the store is up.
engine::Product Record(const std::string& id, ProductType type) {
    engine::Product p;
    p.id = id;
    p.type = type;
    return p;
}

// One provider for both ways a store answers: inside the call and on the next drain.
class StoreProviderTest : public kvtest::ShellTest, public ::testing::WithParamInterface<Delivery> {
protected:
    StoreProviderTest() {
        doubles.billing->delivery = GetParam();
        provider = engine::GameObject::Create("StoreIapPaymentProvider")->AddComponent<StoreIapPaymentProvider>();
        // The ids are spelled exactly like the enum members, which is how a product is matched
        // with what the store reports.
        provider->SetCatalogue({{"OpenDog", ProductType::NonConsumable},
                                {"BunchofCoins", ProductType::Consumable},
                                {"RemoveAdsOffer", ProductType::NonConsumable},
                                {"Subscription", ProductType::Subscription}});
    }
    // Static events keep their listeners after a test, and one test adds a listener that refers to
    // a local variable.
    ~StoreProviderTest() override {
        IAP::OnStoreCountryReceived.Clear();
        IAP::OnStoreCountryRequested.Clear();
    }
    // Gives an answer that waits for the next drain time to arrive. Where the store answers inside
    // the call, the frames change nothing.
    void Settle() { Frames(2); }
    void Initialize() {
        // init keeps the latest answer, so a second Initialize in the same test overwrites the
        // first.
        provider->Initialize([this](const IapInitializeResult& r) { init = r; });
        Settle();
    }
    Result Buy(ShopProductNames product) {
        // The callback writes to this local variable, so the answer has to arrive before Buy
        // returns. That is why the frames run in here and not in the tests.
        std::optional<Result> got;
        provider->Purchase(product, [&](const Result& r) { got = r; });
        Settle();
        EXPECT_TRUE(got) << "a purchase is answered once";
        return got.value_or(Result::Failed(product, "no answer"));
    }
    Restore RestoreAll() {
        std::optional<Restore> got;
        provider->RestorePurchases([&](const Restore& r) { got = r; });
        Settle();
        EXPECT_TRUE(got);
        return got.value_or(Restore::Failed("no answer"));
    }

    StoreIapPaymentProvider* provider = nullptr;
    std::optional<IapInitializeResult> init;
};

TEST_P(StoreProviderTest, InitialisingAnswersSuccessOrTheStoresFailure) {
    EXPECT_EQ(provider->ProviderName(), "StoreIAP");
    doubles.billing->initializeResult = {BillingStatus::Failed, "Billing unavailable"};
    Initialize();
    ASSERT_TRUE(init);
    EXPECT_EQ(init->Status(), IapOperationStatusType::Failed);
    EXPECT_EQ(init->ErrorMessage(), "Billing unavailable");
    EXPECT_FALSE(provider->IsInitialized());
    // The same provider is initialised again after a failure, so a failed start must not block a
    // later one.
    doubles.billing->initializeResult = {BillingStatus::Success, ""};
    Initialize();
    EXPECT_TRUE(init->IsSuccess());
    EXPECT_TRUE(provider->IsInitialized());
}

TEST_P(StoreProviderTest, APurchaseBeforeTheStoreIsUpIsNotInitializedAtOnceAndNeverReachesIt) {
    std::optional<Result> got;
    provider->Purchase(ShopProductNames::OpenDog, [&](const Result& r) { got = r; });
    // No frames are run before this, so the refusal has to come from the provider inside the call
    // even when the store's own answers would wait for a drain.
    ASSERT_TRUE(got) << "answered inside the call";
    EXPECT_EQ(got->Status(), IapOperationStatusType::NotInitialized);
    EXPECT_FALSE(got->ErrorMessage());
    // The double lists the purchases it receives. An empty list shows that the provider refused
    // without asking the store.
    EXPECT_TRUE(doubles.billing->purchases.empty());

    std::optional<Restore> restored;
    provider->RestorePurchases([&](const Restore& r) { restored = r; });
    ASSERT_TRUE(restored);
    // Unlike the refused purchase, which has a status and no message, the refused restore explains
    // itself in text.
    EXPECT_EQ(restored->ErrorMessage(), "Store is not initialized.");
    EXPECT_EQ(doubles.billing->restoreCalls, 0);
}

TEST_P(StoreProviderTest, TheStoresAnswersBecomeResultsByStatusAndMessage) {
    Initialize();
    struct Case {
        BillingResult answer;
        IapOperationStatusType status;
        std::optional<std::string> message;
    };
    // The message can outweigh the status: Failed with "UserCancelled" or "User Cancelled" in it
    // counts as Cancelled, and Failed with "Store not initialized" as NotInitialized. These two
    // results carry no message, while a real failure such as "Product not found" keeps the store's
    // text.
    const Case cases[] = {
        {{BillingStatus::Success, ""}, IapOperationStatusType::Success, std::nullopt},
        {{BillingStatus::Failed, "Purchase failed: UserCancelled"}, IapOperationStatusType::Cancelled, std::nullopt},
        {{BillingStatus::Failed, "User Cancelled"}, IapOperationStatusType::Cancelled, std::nullopt},
        {{BillingStatus::Canceled, "user canceled"}, IapOperationStatusType::Cancelled, std::nullopt},
        {{BillingStatus::Failed, "Store not initialized"}, IapOperationStatusType::NotInitialized, std::nullopt},
        {{BillingStatus::NotInitialized, "not ready"}, IapOperationStatusType::NotInitialized, std::nullopt},
        {{BillingStatus::Failed, "Product not found"}, IapOperationStatusType::Failed, "Product not found"},
        {{BillingStatus::Unavailable, "Billing unavailable"}, IapOperationStatusType::Failed, "Billing unavailable"},
    };
    for (const Case& c : cases) {
        doubles.billing->buyResult = c.answer;
        const Result r = Buy(ShopProductNames::BunchofCoins);
        EXPECT_EQ(r.Status(), c.status) << c.answer.message;
        EXPECT_EQ(r.ErrorMessage(), c.message) << c.answer.message;
        EXPECT_EQ(r.Product(), ShopProductNames::BunchofCoins);
    }
}

TEST_P(StoreProviderTest, TheProductIsTheOneTheStoreNamesWhenItIsAMember) {
    Initialize();
    // The store answers a request for BunchofCoins with OpenDog, and the result must name what the
    // store delivered.
    doubles.billing->buyRecordFor["BunchofCoins"] = Record("OpenDog", ProductType::NonConsumable);
    EXPECT_EQ(Buy(ShopProductNames::BunchofCoins).Product(), ShopProductNames::OpenDog);
    // One name that is no member and one that differs only in case. Neither matches, so the result
    // falls back to the product that was asked for.
    for (const char* stranger : {"ChestwithMoney", "opendog"}) {
        doubles.billing->buyRecordFor["BunchofCoins"] = Record(stranger, ProductType::Consumable);
        EXPECT_EQ(Buy(ShopProductNames::BunchofCoins).Product(), ShopProductNames::BunchofCoins) << stranger;
    }
}

TEST_P(StoreProviderTest, ARestoreListsKeptProductsOnceInOrderOfFirstReport) {
    Initialize();
    doubles.billing->buyResult = {BillingStatus::Success, ""};
    // RemoveAdsOffer is bought before OpenDog, yet the restored list below starts with OpenDog: it
    // follows the store's reports and not the order of buying.
    Buy(ShopProductNames::RemoveAdsOffer);
    Buy(ShopProductNames::OpenDog);
    Buy(ShopProductNames::BunchofCoins);
    // A repeat that must not be listed twice, a consumable that must not be restored, and an id
    // outside the enum that is skipped with a log line.
    doubles.billing->restoreExtra = {Record("RemoveAdsOffer", ProductType::NonConsumable),
                                     Record("BunchofCoins", ProductType::Consumable),
                                     Record("ChestwithMoney", ProductType::NonConsumable)};
    engine::LogCapture capture;
    const Restore r = RestoreAll();
    ASSERT_TRUE(r.IsSuccess());
    EXPECT_EQ(r.RestoredProducts(), (std::vector<ShopProductNames>{ShopProductNames::OpenDog, ShopProductNames::RemoveAdsOffer}));
    EXPECT_TRUE(capture.Contains("Failed to parse restored product: ChestwithMoney"));
}

TEST_P(StoreProviderTest, OneFailingReportFailsTheWholeRestore) {
    Initialize();
    // Gives the restore a product to report next to the failure, so the empty product list below
    // shows that a partial success is not passed on.
    Buy(ShopProductNames::OpenDog);
    doubles.billing->restoreFailures = {{BillingStatus::Failed, "Network down"}};
    Restore r = RestoreAll();
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_FALSE(r.HasProducts()) << "even with a product reported";
    EXPECT_EQ(r.ErrorMessage(), "Network down");

    // A failure without text still needs a message, so the provider puts in its own.
    doubles.billing->restoreFailures = {{BillingStatus::Failed, ""}};
    r = RestoreAll();
    EXPECT_EQ(r.ErrorMessage(), "Store restore failed.");
    // With the failure gone the restore succeeds, so nothing of the earlier failures may be kept
    // in the provider.
    doubles.billing->restoreFailures.clear();
    EXPECT_TRUE(RestoreAll().IsSuccess()) << "each restore starts clean";
}

TEST_P(StoreProviderTest, TheSubscriptionIsKnownOnlyWhenTheStoreSaysYesOrNo) {
    Initialize();
    using State = engine::SubscriptionInfo::State;
    struct Case {
        State state;
        bool answer;
        bool active;
    };
    // The return value says whether the store gave a clear answer, and active says what it was.
    // Unsupported and Failed both leave the question open and set active to false.
    for (const Case& c : {Case{State::Subscribed, true, true}, Case{State::NotSubscribed, true, false},
                          Case{State::Unsupported, false, false}, Case{State::Failed, false, false}}) {
        engine::SubscriptionInfo info;
        info.state = c.state;
        // Set in all four cases, but expected in the log for Failed alone.
        info.error = "no receipt data";
        doubles.billing->subscriptions["Subscription"] = info;
        engine::LogCapture capture;
        // Starts as true, so a false afterwards must have been written by the call.
        bool active = true;
        EXPECT_EQ(provider->TryGetSubscriptionActive(ShopProductNames::Subscription, active), c.answer);
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(capture.Contains("Failed to get subscription status for Subscription. no receipt data"),
                  c.state == State::Failed);
    }
}

TEST_P(StoreProviderTest, TheStoresCountryIsSentOnceTheStoreIsUp) {
    doubles.billing->country = "RUS";
    std::vector<std::string> received;
    IAP::OnStoreCountryReceived.Add([&](const std::string& code) { received.push_back(code); });
    IAP::TryRefreshStoreCountry();
    EXPECT_TRUE(received.empty()) << "the store is not up yet";
    Initialize();
    // Initialising sends the country by itself, and exactly once. The request made before the
    // store was up is not answered a second time.
    EXPECT_EQ(received, std::vector<std::string>{"RUS"});
    IAP::TryRefreshStoreCountry();
    EXPECT_EQ(received.size(), 2u);
    // An empty code stands for a country the store does not know, and the number of messages must
    // stay at two.
    doubles.billing->country.clear();
    IAP::TryRefreshStoreCountry();
    EXPECT_EQ(received.size(), 2u) << "a store that knows no country says nothing";
}

// Runs the suite once for each way of delivery. The name function makes a failing run say which
// one it was instead of giving an index.
INSTANTIATE_TEST_SUITE_P(Deliveries, StoreProviderTest, ::testing::Values(Delivery::Synchronous, Delivery::NextDrain),
                         [](const auto& info) { return info.param == Delivery::Synchronous ? "Synchronous" : "NextDrain"; });

}  // namespace
