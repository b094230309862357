// The purchase manager over fake providers, a fake reward handler and a clock the test sets.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/TestAnalyticsService.h"
#include "engine/services/TestBillingService.h"
#include "engine/services/TestDeviceInfoService.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/StoreIapPaymentProvider.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/services/InternetConnectionSystem.h"
#include "game/ui/PauseUI.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using P = ShopProductNames;
using Result = IapPurchaseResult<P>;
using Restore = IapRestoreResult<P>;
using Status = IapOperationStatusType;

// A provider that answers as the test sets: at once when an answer is set, else when the test says.
class FakeProvider : public engine::Behaviour,
                     public IIapPaymentProvider<P>,
                     public IExternalPendingPurchaseProvider<P>,
                     public ISubscriptionStatusProvider<P> {
public:
    // Reads the plain flag, so a test can flip readiness by hand without going through Initialize.
    bool IsInitialized() const override { return initialized; }
    std::string ProviderName() const override { return name; }
    // With initAnswer set, the callback runs before Initialize returns; with it reset, the
    // callback is parked until AnswerInit. Tests that need the moment between the request and the
    // answer must reset initAnswer before the first frame.
    void Initialize(std::function<void(const IapInitializeResult&)> done) override {
        ++initializeCalls;
        if (!initAnswer) {
            pendingInit = std::move(done);
            return;
        }
        // Set before the callback, so that code run from done already sees the new state through
        // IsInitialized.
        initialized = initAnswer->IsSuccess();
        done(*initAnswer);
    }
    // Needs an Initialize that was left waiting. With no callback parked, calling the empty
    // std::function throws std::bad_function_call.
    void AnswerInit(const IapInitializeResult& r) {
        initialized = r.IsSuccess();
        auto done = std::move(pendingInit);
        done(r);
    }
    // An answer can come in three ways: a refusal inside the call while not initialised, a preset
    // answer inside the call, or a callback kept for AnswerPurchase. There is one slot for the
    // kept callback, so a second waiting purchase would overwrite the first.
    void Purchase(P product, std::function<void(const Result&)> done) override {
        // Recorded before the readiness check, so refused requests are listed too. An empty list
        // therefore proves that the manager stopped the purchase before it reached the provider.
        purchases.push_back(product);
        if (!initialized) {
            done(Result::NotInitialized(product, std::nullopt));
            return;
        }
        // The preset answer is not used up: every later purchase gets it until the test changes
        // it. It also leaves pendingPurchase alone, so an older waiting callback survives.
        if (purchaseAnswer) {
            done(*purchaseAnswer);
            return;
        }
        pendingPurchase = std::move(done);
    }
    void AnswerPurchase(const Result& r) {
        // Moved to a local first, so the callback may start another purchase and fill
        // pendingPurchase without replacing the function that is still running.
        auto done = std::move(pendingPurchase);
        done(r);
    }
    void RestorePurchases(std::function<void(const Restore&)> done) override {
        ++restoreCalls;
        done(restoreAnswer);
    }
    bool HasPendingPurchase() const override { return hasPending; }
    void ResumePendingPurchase(std::function<void(const Result&)> done) override {
        ++resumeCalls;
        // Cleared before the answer goes out, so a check made from inside the callback no longer
        // finds the same payment pending.
        hasPending = false;
        done(resumeAnswer);
    }
    // Two separate facts: the return value says whether the store can tell at all, and active
    // holds its answer. The out value is written even when the return is false, so a caller must
    // look at the return first.
    bool TryGetSubscriptionActive(P, bool& active) override {
        active = subscriptionActive;
        return subscriptionKnown;
    }

    std::string name = "Fake";
    bool initialized = false;
    // Start-up succeeds at once by default. A test that wants a failure or a delay changes this
    // between Make and Start.
    std::optional<IapInitializeResult> initAnswer = IapInitializeResult::Success();
    std::function<void(const IapInitializeResult&)> pendingInit;
    int initializeCalls = 0;
    // Empty by default, so a purchase stays in progress until AnswerPurchase is called.
    std::optional<Result> purchaseAnswer;
    std::function<void(const Result&)> pendingPurchase;
    std::vector<P> purchases;
    // A successful restore with no products: it counts as a call but gives the handler nothing to
    // grant.
    Restore restoreAnswer = Restore::Success({});
    int restoreCalls = 0;
    bool hasPending = false;
    Result resumeAnswer = Result::Success(P::BunchofCoins);
    int resumeCalls = 0;
    // The default pair, known but not active, makes the subscription check end as inactive. A
    // loaded save then leaves "subscription off" in the handler's log, which some tests clear
    // first.
    bool subscriptionKnown = true;
    bool subscriptionActive = false;
};

// Stands in for the game's rewards by writing one line per call. Purchases and restores get
// different words, so a test can tell which route a product took, and the shared list keeps the
// order between grants and subscription changes.
class FakeHandler : public engine::Behaviour,
                    public IIapRewardHandler<P>,
                    public ISubscriptionStateHandler,
                    public IIapGrantCatalogue<P> {
public:
    void GrantPurchase(P p) override { log.push_back("grant " + std::string(engine::EnumName(p))); }
    void GrantRestoredPurchase(P p) override { log.push_back("restored " + std::string(engine::EnumName(p))); }
    void OnSubscriptionActivated() override { log.push_back("subscription on"); }
    void OnSubscriptionExpired() override { log.push_back("subscription off"); }
    // SkipAdsHuge is the one product that grants nothing here, which gives the refusal test
    // something to ask for.
    bool GrantsSomething(P p) const override { return p != P::SkipAdsHuge; }
    std::vector<std::string>* shared = nullptr;
    std::vector<std::string> log;
};

class IAPTest : public kvtest::SaveSystemTest {
protected:
    IAPTest() {
        // Ready from the start, so error reports go out straight away; the test about waiting
        // turns it off again.
        doubles.analytics->initialized = true;
        saves = StartSaveSystem();
        // These events are static and outlive any one manager. One subscription made here
        // therefore covers every manager that a test builds in a loop.
        IAP::OnPurchaseCompleted.Add([this](const Result& r) {
            completed.push_back(r);
            events.push_back("completed " + std::string(engine::EnumName(r.Status())));
        });
        IAP::OnInApp.Add([this](const std::string& currency, float price, const std::string& provider,
                                const std::string& product, const std::string& cart) {
            // The cast drops the fraction: 2.99 is recorded as 2, and 0.99 as 0. A small price
            // thus looks the same as a true zero, and only the product name tells them apart.
            inApp.push_back(currency + " " + std::to_string(static_cast<int>(price)) + " " + provider + " " + product + " " + cart);
            events.push_back("inapp");
        });
        IAP::OnSubscriptionValidationCompleted.Add([this](SubscriptionValidationStatus s) {
            validations.push_back(s);
            // Reads the manager's own status while the event is running, which shows whether it
            // was stored before the event was raised. The null check covers an event that arrives
            // before Make.
            statusAtEvent = iap ? iap->LastSubscriptionValidationStatus() : s;
        });
    }
    // The lambdas capture this fixture, so they must be gone before it is. Clear removes every
    // subscriber, those of other objects included.
    ~IAPTest() override {
        for (auto* e : {&IAP::OnStoreCountryRequested}) e->Clear();
        IAP::OnPurchaseCompleted.Clear();
        IAP::OnInApp.Clear();
        IAP::OnSubscriptionValidationCompleted.Clear();
        IAP::OnStoreCountryReceived.Clear();
    }

    // The defaults describe the plain case: a handler and the store, with no web provider. The
    // first two web flags say whether a provider exists, the use flags whether its switch is on;
    // the two are independent so that a switch can be on with nothing behind it.
    struct Setup {
        bool handler = true;
        bool store = true;
        bool yookassa = false;
        bool xsolla = false;
        bool useYookassa = false;
        bool useXsolla = false;
        bool subscriptionOff = false;
    };
    // The manager and its parts; started with the next frame.
    void Make() { Make(Setup{}); }
    // Everything is handed over before a frame runs, so the manager finds its parts, clock and
    // switches in place when it starts. The gap between Make and Start is where tests adjust the
    // fakes. Calling it again points the fixture at the new objects but does not destroy the old
    // ones.
    void Make(const Setup& s) {
        IAP::Parts parts;
        // Also sets the fixture's own pointer through out, so the test and the manager hold the
        // same provider.
        auto make = [&](const char* objectName, const char* providerName, FakeProvider*& out) {
            engine::GameObject* go = engine::GameObject::Create(objectName);
            out = go->AddComponent<FakeProvider>();
            out->name = providerName;
            return go;
        };
        if (s.handler) {
            engine::GameObject* go = engine::GameObject::Create("Handler");
            handler = go->AddComponent<FakeHandler>();
            parts.rewardHandler = go;
        }
        if (s.store) parts.storeProvider = make("Store", "StoreIAP", store);
        if (s.yookassa) parts.yookassaProvider = make("Yookassa", "Yookassa", yookassa);
        if (s.xsolla) parts.xsollaProvider = make("Xsolla", "Xsolla", xsolla);
        iapObject = engine::GameObject::Create("IAP");
        iap = iapObject->AddComponent<IAP>();
        iap->SetParts(parts);
        // The clock reads the fixture's member on each call, so time stands still until Advance
        // moves it.
        iap->SetClock([this] { return now; });
        iap->SetUseYookassa(s.useYookassa);
        iap->SetUseXsolla(s.useXsolla);
        SubscriptionOfferSettings settings;
        settings.DisableSubscription = s.subscriptionOff;
        iap->SetSubscriptionOfferSettings(settings);
    }
    void Start() { Frame(); }
    // Moves the clock first and then runs a single frame. A large step is one late look at the
    // clock, not many frames in between: Advance(30) gives a ten-second timer one chance to fire,
    // not three.
    void Advance(double seconds) {
        now += seconds;
        Frame();
    }
    // Raises the load event by hand with the live data, so a test can choose when a save arrives
    // and repeat it.
    void LoadSave() { SaveSystem::OnLoadSave.Invoke(*saves->Data()); }
    // A reference into the data that LoadSave passes on, so changes made through it are seen by
    // the next load.
    InAppData& Record() { return *saves->Data()->IAP; }
    // The region flag through the store's country, as the connection service settles it.
    void Russia() {
        // The listener must exist before the country is announced, or nothing would take up the
        // flag. An existing one is reused.
        if (!InternetConnectionSystem::Instance())
            engine::GameObject::Create("InternetConnectionSystem")->AddComponent<InternetConnectionSystem>();
        IAP::OnStoreCountryReceived.Invoke("RU");
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(InternetConnectionSystem::Instance()->IsRussia());
    }
    // Keeps the calls of type "error", in the order they were made; other analytics calls do not
    // disturb the exact comparisons.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& c : doubles.analytics->calls)
            if (c.type == "error") out.push_back(c.name);
        return out;
    }

    SaveSystem* saves = nullptr;
    engine::GameObject* iapObject = nullptr;
    IAP* iap = nullptr;
    FakeHandler* handler = nullptr;
    FakeProvider* store = nullptr;
    FakeProvider* yookassa = nullptr;
    FakeProvider* xsolla = nullptr;
    double now = 0;
    std::vector<Result> completed;
    std::vector<std::string> inApp;
    std::vector<std::string> events;
    std::vector<SubscriptionValidationStatus> validations;
    std::optional<SubscriptionValidationStatus> statusAtEvent;
};

// ----- provider choice and initialisation ----------------------------------------------------------------

TEST_F(IAPTest, TheProviderIsChosenByTheSwitchesTheRegionAndWhatIsThere) {
    struct Case {
        bool useYookassa, russia, useXsolla, yookassa, xsolla, store;
        const char* expected;
    };
    // Yookassa needs its switch, the Russian region and a provider, and then wins over Xsolla (row
    // one). Xsolla needs only its switch and a provider, whatever the region (rows three and six).
    // A switch with no provider behind it falls through to the next choice: row seven lands on
    // Xsolla, row nine on the store. With nothing at all the result is null.
    const Case cases[] = {
        {true, true, true, true, true, true, "Yookassa"},   {true, true, false, true, false, true, "Yookassa"},
        {true, false, true, true, true, true, "Xsolla"},    {true, false, false, true, true, true, "StoreIAP"},
        {false, true, false, true, true, true, "StoreIAP"}, {false, true, true, true, true, true, "Xsolla"},
        {true, true, true, false, true, true, "Xsolla"},    {true, true, false, false, true, true, "StoreIAP"},
        {false, false, true, true, false, true, "StoreIAP"}, {false, false, false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        const std::string label = std::string("yookassa ") + (c.useYookassa ? "on" : "off") + (c.russia ? ", Russia" : "") +
                                  ", xsolla " + (c.useXsolla ? "on" : "off");
        // Done before the manager is made, so the region is already settled when the first frame
        // picks a provider.
        if (c.russia) Russia();
        engine::LogCapture capture;
        // Filled by position in the order of Setup, not of Case: handler, store, yookassa, xsolla,
        // then the two switches. Reordering Setup's fields would silently change what these rows
        // test.
        Make({true, c.store, c.yookassa, c.xsolla, c.useYookassa, c.useXsolla});
        Start();
        if (c.expected) {
            ASSERT_TRUE(iap->ActiveProvider()) << label;
            EXPECT_EQ(iap->ActiveProvider()->ProviderName(), c.expected) << label;
        } else {
            EXPECT_FALSE(iap->ActiveProvider()) << label;
            EXPECT_TRUE(capture.Contains("[IAP] Failed to resolve provider before purchase."));
        }
        // Each row needs a fresh manager, so both the object and the static instance go.
        engine::DestroyImmediate(iapObject);
        IAP::ClearInstance();
        // The region flag lives in this object. Without removing it, a row outside Russia would
        // inherit the flag from the row before.
        if (auto* ics = InternetConnectionSystem::Instance()) {
            engine::DestroyImmediate(ics->gameObject());
            InternetConnectionSystem::ClearInstance();
        }
    }
}

TEST_F(IAPTest, TheRegionFlagTurningOnSwitchesTheNextPurchaseAndIsAnsweredForBeforeIt) {
    Make({.yookassa = true, .useYookassa = true});
    // Created without a country, so the region is not yet Russia and the store is the first active
    // provider even though the Yookassa switch is on.
    engine::GameObject::Create("InternetConnectionSystem")->AddComponent<InternetConnectionSystem>();
    Start();
    EXPECT_EQ(iap->ActiveProvider(), store);
    // Forces the two providers apart: the store is ready and Yookassa is not. The value of
    // IsInitialized then shows which of them is being asked.
    yookassa->initialized = false;
    IAP::OnStoreCountryReceived.Invoke("RU");
    EXPECT_FALSE(iap->IsInitialized()) << "answers for the web provider, not yet active";
    EXPECT_EQ(iap->ActiveProvider(), store);
    yookassa->initialized = true;
    EXPECT_TRUE(iap->IsInitialized());
    engine::LogCapture capture;
    // A preset cancel ends the purchase inside the call, so the test sees the switch without
    // leaving a purchase open.
    yookassa->purchaseAnswer = Result::Cancelled(P::OpenDog);
    IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
    EXPECT_EQ(iap->ActiveProvider(), yookassa);
    EXPECT_TRUE(capture.Contains("[IAP] Active provider switched to: Yookassa"));
    EXPECT_EQ(yookassa->purchases, std::vector<P>{P::OpenDog});
}

TEST_F(IAPTest, ATemporaryFailureIsRetriedEveryTenSecondsAndAPermanentOneNever) {
    Make();
    // A connection failure counts as temporary. The times below follow from it: tried at 0, not
    // yet at 9.9, again at 10.1, again at 20.2, and successfully at 30.3, after which the frame at
    // 60.3 starts nothing.
    store->initAnswer = IapInitializeResult::Failed("Cannot connect to store");
    Start();
    EXPECT_EQ(store->initializeCalls, 1);
    EXPECT_TRUE(iap->IsRetryScheduled(store));
    // A spend attempt while a retry is waiting must neither start the provider at once nor add a
    // second timer; the count stays at one.
    iap->TrySpend(P::OpenDog);
    Advance(9.9);
    EXPECT_EQ(store->initializeCalls, 1) << "one pending retry, on real time";
    Advance(0.2);
    EXPECT_EQ(store->initializeCalls, 2);
    Advance(10.1);
    EXPECT_EQ(store->initializeCalls, 3);
    store->initAnswer = IapInitializeResult::Success();
    Advance(10.1);
    EXPECT_EQ(store->initializeCalls, 4);
    Advance(30);
    EXPECT_EQ(store->initializeCalls, 4) << "started: no more retries";

    // The second text differs in case and has words after the phrase, so the match must ignore
    // case and accept the phrase inside a longer message.
    for (const char* permanent : {"No products available", "NO PRODUCTS AVAILABLE for this app", "Provider does not implement billing"}) {
        engine::DestroyImmediate(iapObject);
        IAP::ClearInstance();
        Make();
        store->initAnswer = IapInitializeResult::Failed(permanent);
        Start();
        // Well past the ten-second wait, so a scheduled retry would have shown by now.
        Advance(25);
        EXPECT_EQ(store->initializeCalls, 1) << permanent;
    }
}

// ----- restores and the subscription ---------------------------------------------------------------------

TEST_F(IAPTest, EachStartupRestoreRunsOnceWhicheverComesFirstTheSaveOrTheProvider) {
    // A start-up restore needs two things, a provider that is up and a loaded save, and they can
    // come in either order. Both the active web provider and the store get one of their own.
    for (bool saveFirst : {true, false}) {
        Make({.xsolla = true, .useXsolla = true});
        // Both providers are left waiting, so the test decides when each one comes up.
        xsolla->initAnswer.reset();
        store->initAnswer.reset();
        Start();
        if (saveFirst) LoadSave();
        EXPECT_EQ(xsolla->restoreCalls + store->restoreCalls, 0);
        xsolla->AnswerInit(IapInitializeResult::Success());
        store->AnswerInit(IapInitializeResult::Success());
        if (!saveFirst) {
            EXPECT_EQ(xsolla->restoreCalls + store->restoreCalls, 0) << "nothing before a save is applied";
            LoadSave();
        }
        // A second load and a spend attempt are both chances to restore again; the counts must
        // stay at one for each provider.
        LoadSave();
        iap->TrySpend(P::OpenDog);
        EXPECT_EQ(xsolla->restoreCalls, 1) << (saveFirst ? "save first" : "provider first");
        EXPECT_EQ(store->restoreCalls, 1) << (saveFirst ? "save first" : "provider first");
        engine::DestroyImmediate(iapObject);
        IAP::ClearInstance();
    }
}

TEST_F(IAPTest, ARestoreGrantsEverythingButTheSubscriptionWhichTheStoresCheckDecides) {
    Make();
    // The subscription is in the restored list, yet no "restored Subscription" is expected. The
    // handler hears of it through the separate check, driven by subscriptionActive, and after the
    // other products have been granted.
    store->restoreAnswer = Restore::Success({P::RemoveAdsOffer, P::Subscription, P::OpenDog});
    store->subscriptionActive = true;
    Start();
    LoadSave();
    EXPECT_EQ(handler->log, (std::vector<std::string>{"restored RemoveAdsOffer", "restored OpenDog", "subscription on"}));
    EXPECT_EQ(validations, std::vector<SubscriptionValidationStatus>{SubscriptionValidationStatus::Active});
    EXPECT_EQ(statusAtEvent, SubscriptionValidationStatus::Active) << "the status is set before the event";
}

TEST_F(IAPTest, AManualRestoreBeforeTheProviderIsReadyOnlyAsksItToStartAgain) {
    Make();
    // A permanent reason is used on purpose: it leaves no retry waiting, so the one found further
    // down can only come from the player's request.
    store->initAnswer = IapInitializeResult::Failed("No products available");
    Start();
    LoadSave();
    store->initAnswer = IapInitializeResult::Success();
    PauseUI::OnRestorePurchases.Invoke();
    EXPECT_EQ(store->restoreCalls, 0);
    EXPECT_TRUE(iap->IsRetryScheduled(store)) << "a manual request is not a permanent reason";
    Advance(10.1);
    EXPECT_EQ(store->initializeCalls, 2);
    EXPECT_EQ(store->restoreCalls, 1) << "the start-up restore, once the provider is up";
    // With the provider up, a manual restore runs directly, on top of the start-up one that has
    // already been done.
    IAP::RestorePurchases();
    EXPECT_EQ(store->restoreCalls, 2);
}

TEST_F(IAPTest, TheSubscriptionCheckEndsActiveInactiveOrUnknown) {
    struct Case {
        const char* label;
        bool featureOff, storeUp, known, active;
        SubscriptionValidationStatus status;
        const char* told;
    };
    // In the last two rows the store would say the subscription is active, but the feature switch
    // or the failed start takes precedence and the status is Unknown. Unknown tells the handler
    // nothing, so a player keeps the present state when the store cannot answer.
    const Case cases[] = {
        {"active", false, true, true, true, SubscriptionValidationStatus::Active, "subscription on"},
        {"inactive", false, true, true, false, SubscriptionValidationStatus::Inactive, "subscription off"},
        {"store cannot tell", false, true, false, false, SubscriptionValidationStatus::Unknown, nullptr},
        {"feature off", true, true, true, true, SubscriptionValidationStatus::Unknown, nullptr},
        {"store failed to start", false, false, true, true, SubscriptionValidationStatus::Unknown, nullptr},
    };
    for (const Case& c : cases) {
        validations.clear();
        engine::LogCapture capture;
        Make({.subscriptionOff = c.featureOff});
        if (!c.storeUp) store->initAnswer = IapInitializeResult::Failed("Billing unavailable");
        store->subscriptionKnown = c.known;
        store->subscriptionActive = c.active;
        Start();
        LoadSave();
        ASSERT_FALSE(validations.empty()) << c.label;
        // Looks at the last validation, as a run may raise the event more than once before it
        // settles.
        EXPECT_EQ(validations.back(), c.status) << c.label;
        EXPECT_EQ(iap->LastSubscriptionValidationStatus(), c.status) << c.label;
        const bool told = std::find(handler->log.begin(), handler->log.end(), c.told ? c.told : "") != handler->log.end();
        EXPECT_EQ(told, c.told != nullptr) << c.label;
        if (c.featureOff) {
            EXPECT_TRUE(capture.Contains("Subscription validation skipped: feature disabled."));
        }
        engine::DestroyImmediate(iapObject);
        // The handler goes as well, so each row starts with a single handler and an empty log.
        engine::DestroyImmediate(handler->gameObject());
        IAP::ClearInstance();
    }
}

TEST_F(IAPTest, ALoadedSaveReappliesRemoveAdsPremiumAndWeightEveryTime) {
    Make();
    Start();
    // The offers are read by position: entries 0, 1 and 5 stand for remove ads, premium and
    // weight, and are applied in that order.
    Record().SpecialOffers.BuyingOffers = {true, true, false, false, false, true};
    LoadSave();
    LoadSave();
    const std::vector<std::string> once = {"restored RemoveAdsOffer", "restored PremiumOffer", "restored WeightOffer"};
    // Two loads of three offers give at least six entries. The bound is not exact because the
    // subscription check writes to the same log.
    ASSERT_GE(handler->log.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(handler->log.begin(), handler->log.begin() + 3), once);
    // One entry only, so positions 1 and 5 lie past the end of the array and must be treated as
    // not bought rather than read.
    Record().SpecialOffers.BuyingOffers = {true};
    handler->log.clear();
    LoadSave();
    EXPECT_EQ(handler->log, std::vector<std::string>{"restored RemoveAdsOffer"}) << "a short array counts as not bought";
}

// ----- purchases -----------------------------------------------------------------------------------------

TEST_F(IAPTest, ASuccessCountsGrantsRunsTheActionReportsAndClears) {
    Make();
    Start();
    LoadSave();
    // Loading the save has already written the subscription result, which would spoil the exact
    // comparison below.
    handler->log.clear();
    // The action writes to both lists: the handler's log shows it running after the grant, and the
    // events list shows it running before the analytics and completion events.
    IAP::MakePurchase(P::OpenDog, 2.99f, [this] { events.push_back("action"); handler->log.push_back("action"); });
    EXPECT_TRUE(iap->IsPurchaseInProgress());
    handler->log.push_back("before answer");
    store->AnswerPurchase(Result::Success(P::OpenDog));
    EXPECT_EQ(handler->log, (std::vector<std::string>{"before answer", "grant OpenDog", "action"}));
    EXPECT_EQ(events, (std::vector<std::string>{"action", "inapp", "completed Success"}));
    EXPECT_EQ(inApp, std::vector<std::string>{"USD 2 StoreIAP OpenDog cart"});
    EXPECT_EQ(saves->Data()->Analytics->GetIAP(P::OpenDog), 1);
    EXPECT_FALSE(iap->IsPurchaseInProgress());
    // The product just bought was OpenDog, so BunchofCoins shows that the purchase's fields were
    // put back once it ended.
    EXPECT_EQ(iap->LastBoughtProduct(), P::BunchofCoins);
}

TEST_F(IAPTest, APurchaseIsIgnoredWhileAnotherRunsAndTheSubscriptionWhileItsFeatureIsOff) {
    Make({.subscriptionOff = true});
    Start();
    engine::LogCapture capture;
    // The refusal comes before the purchase is marked as running, so the next request is accepted
    // straight away.
    IAP::MakePurchase(P::Subscription, 4.99f, [this] { events.push_back("action"); });
    EXPECT_TRUE(capture.Contains("[IAP] Subscription purchase rejected: feature disabled."));
    EXPECT_FALSE(iap->IsPurchaseInProgress());
    IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
    bool second = false;
    // The ignored request leaves no trace in the running one: its action is dropped, the provider
    // is not asked and no completion event is raised for it.
    IAP::MakePurchase(P::BunchofCoins, 0.99f, [&] { second = true; });
    EXPECT_TRUE(capture.Contains(
        "[IAP] Purchase ignored because another purchase is in progress. Requested product: BunchofCoins."));
    store->AnswerPurchase(Result::Success(P::OpenDog));
    EXPECT_FALSE(second);
    EXPECT_EQ(store->purchases, std::vector<P>{P::OpenDog});
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(IAPTest, NothingIsSoldThatGrantsNothing) {
    // With no handler nothing could be granted, so even an ordinary product must be refused before
    // any money is asked for.
    Make({.handler = false});
    Start();
    engine::LogCapture capture;
    IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
    EXPECT_TRUE(capture.Contains("[IAP] Purchase refused: OpenDog grants nothing."));
    EXPECT_TRUE(store->purchases.empty());
    engine::DestroyImmediate(iapObject);
    IAP::ClearInstance();

    Make();
    Start();
    // Now a handler exists but says that this product grants nothing. The refusal is the same: no
    // request to the store, no completion event, and the manager stays free.
    IAP::MakePurchase(P::SkipAdsHuge, 9.99f, nullptr);
    EXPECT_TRUE(capture.Contains("[IAP] Purchase refused: SkipAdsHuge grants nothing."));
    EXPECT_TRUE(store->purchases.empty());
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(iap->IsPurchaseInProgress());
}

TEST_F(IAPTest, WithoutAnyProviderAPurchaseSendsOnePreflightTraceAndNoEvent) {
    Make({.store = false});
    Start();
    engine::LogCapture capture;
    IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
    EXPECT_TRUE(capture.Contains("[IAP] Purchase aborted. Active provider is missing."));
    // With no provider to name, the trace says Unknown. A completion event is not raised, so
    // listeners cannot count on one for every call to MakePurchase.
    EXPECT_EQ(Reports(), std::vector<std::string>{
                             "[IAP Purchase Trace] Provider: Unknown. Product: OpenDog. Stage: preflight. Reason: active_provider_missing"});
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(iap->IsPurchaseInProgress());
}

TEST_F(IAPTest, AProviderNotReadyRefusesInsideTheCallIsNotReportedAndIsRetried) {
    Make();
    // A permanent reason, so the failed start leaves no retry behind it. The extra Initialize at
    // the end therefore comes from the refused purchase.
    store->initAnswer = IapInitializeResult::Failed("No products available");
    Start();
    engine::LogCapture capture;
    IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
    // The fake refuses inside Purchase, so the whole cycle of start, answer and clean-up has to
    // work while MakePurchase is still on the stack.
    EXPECT_FALSE(iap->IsPurchaseInProgress()) << "cleared before MakePurchase returned";
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].Status(), Status::NotInitialized);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info,
                                 "[IAP] Purchase failed with expected recoverable state. Status: NotInitialized. Error: "));
    EXPECT_TRUE(Reports().empty()) << "store_not_ready is neither traced nor reported";
    // Compared with the count so far instead of a fixed number; what matters is one more start
    // after the ten-second wait.
    const int before = store->initializeCalls;
    Advance(10.1);
    EXPECT_EQ(store->initializeCalls, before + 1);
}

TEST_F(IAPTest, ACancelIsAnnouncedButNeitherTracedNorReported) {
    Make();
    Start();
    store->purchaseAnswer = Result::Cancelled(P::OpenDog);
    // The completion event still goes out, so the screen can react, but the action must not run
    // because nothing was bought.
    IAP::MakePurchase(P::OpenDog, 2.99f, [this] { events.push_back("action"); });
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].Status(), Status::Cancelled);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(inApp.empty());
    EXPECT_EQ(std::count(events.begin(), events.end(), "action"), 0);
}

// ----- the mends -----------------------------------------------------------------------------------------

TEST_F(IAPTest, AnUnansweredPurchaseTimesOutAndALateSuccessIsStillGranted) {
    Make();
    iap->SetPurchaseTimeoutSeconds(900);
    Start();
    bool action = false;
    IAP::MakePurchase(P::OpenDog, 2.99f, [&] { action = true; });
    // One second short of the limit of 900; the next step reaches 901 and ends the purchase as a
    // failure.
    Advance(899);
    EXPECT_TRUE(iap->IsPurchaseInProgress());
    Advance(2);
    EXPECT_FALSE(iap->IsPurchaseInProgress());
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].Status(), Status::Failed);
    EXPECT_EQ(completed[0].ErrorText(), "Purchase timed out.");

    // A preset answer settles the second purchase inside the call and so leaves the first one's
    // callback in the fake, ready to be answered late.
    store->purchaseAnswer = Result::Success(P::BunchofCoins);
    IAP::MakePurchase(P::BunchofCoins, 0.99f, nullptr);
    EXPECT_EQ(inApp.size(), 1u) << "the manager is free again";
    store->AnswerPurchase(Result::Success(P::OpenDog));  // the first purchase's late answer
    EXPECT_FALSE(action) << "nobody waits for it any more";
    EXPECT_EQ(inApp.back(), "USD 0 StoreIAP OpenDog cart") << "granted as a resumed payment";
    // The player may have paid after the manager gave up, so the product is still granted, exactly
    // once. The price of that first call is gone by then, which is why the record above shows 0
    // and not 2.
    EXPECT_EQ(std::count(handler->log.begin(), handler->log.end(), "grant OpenDog"), 1);
}

TEST_F(IAPTest, ALateFailureAfterTheTimeOutIsOnlyLogged) {
    Make();
    iap->SetPurchaseTimeoutSeconds(5);
    Start();
    IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
    Advance(6);
    // Taken after the time-out, which may have sent reports of its own; only what the late answer
    // adds is being measured.
    const size_t reports = Reports().size();
    engine::LogCapture capture;
    store->AnswerPurchase(Result::Failed(P::OpenDog, "network error"));
    EXPECT_TRUE(capture.Contains("Late answer for OpenDog"));
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(Reports().size(), reports);
}

TEST_F(IAPTest, APendingWebPaymentIsNotResumedWhileThePlayerIsPaying) {
    Make({.xsolla = true, .useXsolla = true});
    Start();
    LoadSave();
    // Set after the load, so the start-up restore has already run and found nothing pending.
    xsolla->hasPending = true;
    xsolla->resumeAnswer = Result::Success(P::WeightOffer);
    IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
    // Asked for in the middle of a purchase. Resuming here would bring a second answer, for
    // WeightOffer, while the one for OpenDog is still awaited.
    IAP::RestorePurchases();
    EXPECT_EQ(xsolla->resumeCalls, 0);
    EXPECT_TRUE(iap->IsPurchaseInProgress());
    xsolla->AnswerPurchase(Result::Success(P::OpenDog));
    IAP::RestorePurchases();
    EXPECT_EQ(xsolla->resumeCalls, 1) << "the next restore settles it";
    EXPECT_EQ(inApp.back(), "USD 0 Xsolla WeightOffer cart");
}

// ----- failure analytics ---------------------------------------------------------------------------------

TEST_F(IAPTest, StoreFailuresAreClassifiedTracedAndReportedByTheirMessage) {
    struct Case {
        Status status;
        const char* message;
        const char* stage;
        const char* reason;
        bool traced, reported;
    };
    // The message is matched without regard to case and decides before the status does:
    // NotInitialized with "product not found" gives product_not_found, and with no message falls
    // back to store_not_ready. Of these rows only the connectivity reason is traced, while
    // time-outs, unclassified and unknown errors are reported without a trace.
    const Case cases[] = {
        {Status::Failed, "Product not found", "preflight", "product_not_found", false, false},
        {Status::Failed, "Item not AVAILABLE TO PURCHASE", "preflight", "product_unavailable", false, false},
        {Status::Failed, "Billing unavailable", "provider_request", "store_unavailable", false, false},
        {Status::Failed, "DeveloperError: app not signed correctly", "provider_request", "developer_error", false, false},
        {Status::Failed, "Store not initialized", "preflight", "store_not_ready", false, false},
        {Status::Failed, "Cannot connect to server", "store_request", "network_or_store_connectivity", true, true},
        {Status::Failed, "GooglePlayStore connection failed", "store_request", "network_or_store_connectivity", true, true},
        {Status::Failed, "request timeout", "provider_request", "request_timeout", false, true},
        {Status::Failed, "Card declined", "provider_request", "unclassified_failure", false, true},
        {Status::Failed, "Unknown error", "provider_request", "unknown_store_error", false, true},
        {Status::NotInitialized, "", "preflight", "store_not_ready", false, false},
        {Status::NotInitialized, "product not found", "preflight", "product_not_found", false, false},
        {Status::Cancelled, "", "provider_request", "user_cancelled", false, false},
    };
    Make();
    Start();
    for (const Case& c : cases) {
        // Cleared for each row, so the reports read below belong to this purchase alone.
        doubles.analytics->calls.clear();
        const Result result(P::OpenDog, c.status, std::string(c.message));
        store->purchaseAnswer = result;
        IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
        EXPECT_EQ(iap->Stage(&result), c.stage) << c.message;
        EXPECT_EQ(iap->ReasonCode(&result), c.reason) << c.message;
        const auto reports = Reports();
        // A find result of 0 means the text begins with the tag, which separates traces from
        // failure reports in the one list.
        const bool traced = std::any_of(reports.begin(), reports.end(), [](const std::string& r) { return r.find("[IAP Purchase Trace]") == 0; });
        const bool reported = std::any_of(reports.begin(), reports.end(), [](const std::string& r) { return r.find("[IAP Purchase Failed]") == 0; });
        EXPECT_EQ(traced, c.traced) << c.message;
        EXPECT_EQ(reported, c.reported) << c.message;
    }
    // Both calls must accept a null result and answer "unknown".
    EXPECT_EQ(iap->ReasonCode(nullptr), "unknown");
    EXPECT_EQ(iap->Stage(nullptr), "unknown");
}

TEST_F(IAPTest, AWebProvidersFailuresAreReasonedFromTheMessageAlone) {
    Make({.xsolla = true, .useXsolla = true});
    Start();
    // The store's wording rules do not apply to a web provider: "Product not found" has a reason
    // of its own for the store but is unclassified here. Stage is preflight only for the provider
    // that was not ready.
    const std::pair<Result, std::pair<const char*, const char*>> cases[] = {
        {Result::NotInitialized(P::OpenDog, std::nullopt), {"preflight", "provider_not_initialized"}},
        {Result::Failed(P::OpenDog, "Cannot resolve host"), {"provider_request", "dns_resolution_failed"}},
        {Result::Failed(P::OpenDog, "cannot connect to destination"), {"provider_request", "destination_connect_failed"}},
        {Result::Failed(P::OpenDog, "Network unreachable"), {"provider_request", "network_error"}},
        {Result::Failed(P::OpenDog, "Product not found"), {"provider_request", "unclassified_failure"}},
    };
    for (const auto& [result, expected] : cases) {
        EXPECT_EQ(iap->Stage(&result), expected.first) << result.ErrorText();
        EXPECT_EQ(iap->ReasonCode(&result), expected.second) << result.ErrorText();
    }
    // A provider that was not ready is suppressed even online. A network error is suppressed only
    // while the device is offline, when it says nothing about the provider; an unclassified
    // failure is reported even then.
    EXPECT_TRUE(iap->ShouldSuppressPurchaseFailureAnalytics(cases[0].first));
    EXPECT_FALSE(iap->ShouldSuppressPurchaseFailureAnalytics(cases[3].first)) << "online";
    doubles.device->reachability = engine::NetworkReachability::NotReachable;
    EXPECT_TRUE(iap->ShouldSuppressPurchaseFailureAnalytics(cases[3].first)) << "offline";
    EXPECT_FALSE(iap->ShouldSuppressPurchaseFailureAnalytics(cases[4].first)) << "not a network failure";
}

TEST_F(IAPTest, TheReportsCarryTheirExactTextsAndOneTraceAtMost) {
    Make();
    engine::GameObject::Create("InternetConnectionSystem")->AddComponent<InternetConnectionSystem>();
    Start();
    store->initialized = true;
    doubles.billing->initialized = true;
    // The one flag turned off, so the expected context ends in storePurchaseReady=0 while the
    // other values are 1. Mixed-up fields would show.
    doubles.billing->readyToBuy = false;
    IAP::MakePurchase(P::OpenDog, 2.99f, nullptr);
    // A trace of this purchase already went out: its failure sends no second one.
    iap->TryTrackPurchaseTrace("store_request", "network_or_store_connectivity");
    // The purchase is still open from the call above, so this failure belongs to the same one as
    // the trace sent by hand. Two reports are expected, one trace and one failure, in that order.
    store->AnswerPurchase(Result::Failed(P::OpenDog, "Cannot connect to server"));
    const std::string context =
        "provider=StoreIAP;providerReady=1;online=1;reachability=ReachableViaLocalAreaNetwork;storeProductsReady=1;"
        "storeCanStartPurchase=1;storePurchaseReady=0";
    EXPECT_EQ(iap->FailureContext(), context);
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "[IAP Purchase Trace] Provider: StoreIAP. Product: OpenDog. Stage: store_request. Reason: "
                             "network_or_store_connectivity",
                             "[IAP Purchase Failed] Provider: StoreIAP. Product: OpenDog. Status: Failed. ReasonCode: "
                             "network_or_store_connectivity. Stage: store_request. Context: " +
                                 context + ". Error: Cannot connect to server"}));
    for (const auto& c : doubles.analytics->calls) EXPECT_EQ(c.severity, engine::ErrorSeverity::Warning);

    doubles.analytics->calls.clear();
    // The failed restore is reported with its source; the successful one that follows must add
    // nothing.
    iap->TrackRestoreResult(store, "manual", Restore::Failed("Sandbox says no"));
    iap->TrackRestoreResult(store, "manual", Restore::Success({}));
    EXPECT_EQ(Reports(), std::vector<std::string>{"[IAP Restore Failed] Provider: StoreIAP. Source: manual. Error: Sandbox says no"});
}

TEST_F(IAPTest, AReportWaitsForTheAnalyticsServiceFifteenSecondsAtMost) {
    Make();
    Start();
    doubles.analytics->initialized = false;
    iap->TrackIapError("first");
    // An empty message is dropped: once the service is ready, "first" is the only report.
    iap->TrackIapError("");
    Advance(2.9);
    EXPECT_TRUE(Reports().empty());
    doubles.analytics->initialized = true;
    // The service became ready while the report was waiting, so it goes out on this frame, 3.2
    // seconds after it was made.
    Advance(0.3);
    EXPECT_EQ(Reports(), std::vector<std::string>{"first"});
    EXPECT_FALSE(doubles.analytics->calls[0].beforeInitialize);

    doubles.analytics->initialized = false;
    engine::LogCapture capture;
    iap->TrackIapError("second");
    iap->TrackIapError("third");
    // Sixty frames of 0.25 seconds make up the 15-second limit. Each waiting report is given up
    // with a log line of its own, once and not on every frame.
    for (int i = 0; i < 60; ++i) Advance(0.25);
    EXPECT_EQ(capture.Count("event skipped because SDK is not initialized. Event: error:second"), 1);
    EXPECT_EQ(capture.Count("event skipped because SDK is not initialized. Event: error:third"), 1);
    doubles.analytics->initialized = true;
    // The service is ready again, but both reports have been discarded, so the count is still the
    // one from the first half.
    Advance(1);
    EXPECT_EQ(Reports().size(), 1u) << "dropped, never sent late";
}

}  // namespace
