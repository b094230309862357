/*
 * Exercises the services behind the Services getters: the local ones, the scripted test doubles
 * and the URL escaping. An answer usually goes through MainThreadQueue::Main(): a call queues it,
 * and a later Drain fires the callback or event, so tests check that nothing came inside the call
 * and then drain. The timed local ads also need Time::BeginFrame to move the clock. Doubles may
 * answer inside the call, ads when told to and billing by default. Installed services and the main
 * queue are shared by the process, so the fixture empties both around each test.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/LocalAdsService.h"
#include "engine/services/LocalUrlService.h"
#include "engine/services/RecordedHapticsService.h"
#include "engine/services/TestAdsService.h"
#include "engine/services/TestAnalyticsService.h"
#include "engine/services/TestBillingService.h"
#include "engine/services/TestHttpService.h"
#include "engine/time/Time.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace engine;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        MainThreadQueue::Main().Clear();
        Services::Reset();
    }
    // The queue is cleared and not drained, because a waiting callback may hold references to
    // locals of a test body that has already ended.
    ~ServicesTest() override {
        Services::Reset();
        MainThreadQueue::Main().Clear();
    }
};

TEST(UrlEscapeTest, EscapesLikeTheCommonEngineSoPlusCanBecomePercentTwenty) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A space turns into a plus, so a real plus has to become %2B for the two to stay apart. Text
    // outside ASCII is escaped byte by byte with capital hex digits: the two bytes D0 9F of the
    // first Cyrillic letter give %D0%9F.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"Bug report", "Bug+report"},
        {"1+1=2", "1%2B1%3D2"},
        {"a&b?c/d#e", "a%26b%3Fc%2Fd%23e"},
        {"me@example.com", "me%40example.com"},
        {"line\nnext", "line%0Anext"},
        {"100%", "100%25"},
        {"\xD0\x9F\xD1\x80\xD0\xB8", "%D0%9F%D1%80%D0%B8"},  // "При"
    };
    for (const auto& c : cases) EXPECT_EQ(IUrlService::EscapeURL(c.text), c.escaped) << c.text;

    // What the game does for a mailto subject: the spaces become %20 and a real plus survives.
    std::string subject = IUrlService::EscapeURL("Save lost + crash");
    // Any plus left after escaping stands for a space, as a real one is already %2B. The search
    // starts over each time and still ends, since the text put in contains no plus.
    for (size_t at; (at = subject.find('+')) != std::string::npos;) subject.replace(at, 1, "%20");
    EXPECT_EQ(subject, "Save%20lost%20%2B%20crash");
}

TEST(UrlServiceTest, HeadlessRecordsAndTheOpenerRefusesAnythingButWebAndMailLinks) {
    // Record mode keeps each address exactly as passed, in order; the space in the first one is
    // neither escaped nor refused.
    LocalUrlService recorder(LocalUrlService::Mode::Record);
    recorder.OpenURL("https://example.com/a b");
    recorder.OpenURL("mailto:x@example.com?subject=Hi");
    EXPECT_EQ(recorder.Opened(), (std::vector<std::string>{"https://example.com/a b",
                                                          "mailto:x@example.com?subject=Hi"}));

    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com", true},   {"HTTP://example.com", true},
        {"mailto:a@b.c", true},          {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},  {"--help", false},
        {"https://a.b/\nrm -rf", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalUrlService::IsOpenable(c.url), c.openable) << c.url;

    // An address that gets refused is used here, so Open mode is tested without launching
    // anything.
    LocalUrlService opener(LocalUrlService::Mode::Open);
    LogCapture log;
    opener.OpenURL("file:///etc/passwd");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[LocalUrlService] refusing to open"));
}

TEST_F(ServicesTest, HapticsAreRecordedInOrder) {
    Services::InstallDefaults(::testing::TempDir(), ServiceOptions{true, "", "1.0"});
    auto& haptics = Services::Haptics();
    haptics.Light();
    haptics.Heavy();
    haptics.Selection();
    haptics.Medium();
    // The getter returns only the interface. The cast shows that this install chose the recording
    // service, and reaches the pulses it kept.
    auto* recorded = dynamic_cast<RecordedHapticsService*>(&haptics);
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->Pulses(), (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Heavy,
                                                            HapticPulse::Selection, HapticPulse::Medium}));
}

// An offline install answers every request as unreachable and sends nothing; the default one
// reaches the server.
TEST_F(ServicesTest, AnOfflineInstallNeverSendsARequest) {
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "default");
        // A real server on the loopback interface counts what reaches it, so the offline pass is
        // judged by zero requests and not just by the error it reports.
        kvtest::LoopbackHttpServer server([](const std::string&) { return kvtest::LoopbackHttpServer::Reply(200, "{}"); });
        ServiceOptions options;
        options.offline = offline;
        Services::InstallDefaults(::testing::TempDir(), options);
        std::optional<HttpResponse> answer;
        Services::Http().Get(server.Url("/json/"), 5.0, [&](const HttpResponse& r) { answer = r; });
        EXPECT_FALSE(answer) << "answered inside the call";
        // The default install does real network work, so the answer may take many drains. The loop
        // polls up to 500 times with 10 ms between, about 5 seconds, which is also the timeout
        // given to Get.
        for (int i = 0; i < 500 && !answer; ++i) {
            MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->result, offline ? HttpResult::ConnectionError : HttpResult::Success) << answer->error;
        EXPECT_EQ(server.Requests().size(), offline ? 0u : 1u);
        // Services are dropped while answer and server are still in scope, because the callback
        // given to Get refers to answer.
        Services::Reset();
    }
}

TEST_F(ServicesTest, GettersReachTheInstalledServicesAndAnEmptySlotFallsBackWithAWarning) {
    // The doubles struct keeps its own handle to each installed object, so a test can script or
    // inspect the same service that the game reaches through a getter. The address checks below
    // prove that they are the same objects.
    TestDoubles doubles = Services::InstallTestDoubles();
    EXPECT_EQ(&Services::Analytics(), doubles.analytics.get());
    EXPECT_EQ(&Services::Http(), doubles.http.get());
    EXPECT_EQ(&Services::Url(), doubles.url.get());
    Services::Analytics().Initialize();
    Services::Analytics().DesignEvent("Shop:Open");
    // Only the event is recorded; Initialize itself is not counted as a call. The flag is false
    // because Initialize came first.
    ASSERT_EQ(doubles.analytics->calls.size(), 1u);
    EXPECT_FALSE(doubles.analytics->calls[0].beforeInitialize);

    auto own = std::make_shared<TestAnalyticsService>();
    Services::SetAnalytics(own);
    EXPECT_EQ(&Services::Analytics(), own.get());

    Services::Reset();
    LogCapture log;
    // The slot is empty after Reset, so both calls reach the fallback and do nothing harmful to
    // the caller, yet the warning appears once and not per call.
    Services::Games().ShowLeaderboard("best");
    Services::Games().ShowLeaderboard("best");
    EXPECT_EQ(log.Count("[Services] no games service installed"), 1);
}

// The desktop's ad provider answers as its settings say, through the queue, on the real clock.
TEST_F(ServicesTest, LocalAdsAnswerAsTheirSettingsSay) {
    // ready is the state after Initialize, shown and rewarded are what the second show brings, and
    // failure is the format's name plus the reason, or empty when nothing fails.
    struct Case {
        LocalAdsSettings settings;
        bool ready, shown, rewarded;
        const char* failure;
    };
    auto with = [](bool fill, bool grant, bool failToShow) {
        LocalAdsSettings s;
        s.Fill = fill;
        s.GrantReward = grant;
        s.FailToShow = failToShow;
        s.DurationSeconds = 1.0f;
        return s;
    };
    // Two kinds of failure are kept apart: without fill the ad is never ready, while a display
    // failure strikes an ad that did report ready. In the second row the ad runs and hides as
    // usual but grants nothing.
    const Case cases[] = {
        {with(true, true, false), true, true, true, ""},
        {with(true, false, false), true, true, false, ""},
        {with(false, true, false), false, false, false, "Rewarded no fill"},
        {with(true, true, true), true, false, false, "Rewarded display failed"},
    };
    for (const Case& c : cases) {
        // The clock is shared by the process, so each case starts it over before its provider is
        // built.
        Time::Reset();
        LocalAdsService ads(c.settings);
        std::vector<std::string> failures;
        bool shown = false, hidden = false, rewarded = false, hiddenBeforeReward = false;
        ads.AdFailed.Add([&](AdFormat f, std::string why) { failures.push_back(std::string(ToString(f)) + " " + why); });
        ads.AdShown.Add([&](AdFormat) { shown = true; });
        ads.AdHidden.Add([&](AdFormat) { hidden = true; });
        ads.ShowRewarded("Revive", [&] { rewarded = true; });
        MainThreadQueue::Main().Drain();
        EXPECT_EQ(failures, (std::vector<std::string>{"Rewarded not initialised"})) << "shown before Initialize";
        // Drops the "not initialised" report, so that the final check sees only what the second
        // show reports.
        failures.clear();
        ads.Initialize([](bool ok) { EXPECT_TRUE(ok); });
        MainThreadQueue::Main().Drain();
        EXPECT_EQ(ads.IsRewardedReady(), c.ready);
        // The callback copies hidden at the moment of the reward, which lets the order of the two
        // be checked after both have happened.
        ads.ShowRewarded("Revive", [&] {
            rewarded = true;
            hiddenBeforeReward = hidden;
        });
        EXPECT_FALSE(shown) << "never inside the call";
        // 0.5 s of frames, then the rest of the ad's second.
        for (int i = 0; i < 30; ++i) {
            Time::BeginFrame(1.0f / 60);
            MainThreadQueue::Main().Drain();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(rewarded) << "not before the ad ran its time";
        // Another 40 frames bring the clock to 70/60, about 1.17 seconds. That passes the ad's one
        // second and leaves frames over for a reward and a hide that come in separate drains.
        for (int i = 0; i < 40; ++i) {
            Time::BeginFrame(1.0f / 60);
            MainThreadQueue::Main().Drain();
        }
        EXPECT_EQ(hidden, c.shown);
        EXPECT_EQ(rewarded, c.rewarded);
        if (c.rewarded) {
            EXPECT_FALSE(hiddenBeforeReward) << "the reward comes before the hide";
        }
        EXPECT_EQ(failures.empty() ? std::string() : failures[0], c.failure);
        EXPECT_FALSE(ads.showing());
    }
    Time::Reset();
}

// Runs one show of the desktop provider to its end, a frame a drain, and writes what it reported;
// "|" stands between reports that came in different drains after the ad appeared.
std::vector<std::string> PlayLocalAd(LocalAdsService& ads, AdFormat format) {
    std::vector<std::string> seen;
    int drain = 0, lastDrain = -1;
    auto note = [&](std::string what) {
        // The bar goes in only when an earlier report came in another drain, so none stands before
        // the first report. However many drains pass in between, one bar is written: shown, then
        // reward long after, then hidden a drain later gives shown, bar, reward, bar, hidden.
        if (lastDrain >= 0 && drain != lastDrain) seen.push_back("|");
        lastDrain = drain;
        seen.push_back(std::move(what));
    };
    Event<AdFormat>::Token shown = ads.AdShown.Add([&](AdFormat) { note("shown"); });
    auto hidden = ads.AdHidden.Add([&](AdFormat) { note("hidden"); });
    auto failed = ads.AdFailed.Add([&](AdFormat, std::string why) { note("failed: " + why); });
    if (format == AdFormat::Rewarded)
        ads.ShowRewarded("Revive", [&] { note("reward"); });
    else
        ads.ShowInterstitial("Level end");
    // Runs 90 frames, 1.5 seconds, which covers an ad of one second and its closing reports. The
    // note lambda reads drain by reference and so sees the current count.
    for (; drain < 90; ++drain) {
        Time::BeginFrame(1.0f / 60);
        MainThreadQueue::Main().Drain();
    }
    // The handlers refer to locals of this function, and the caller plays the same provider again,
    // so they must be removed before the return.
    ads.AdShown.Remove(shown);
    ads.AdHidden.Remove(hidden);
    ads.AdFailed.Remove(failed);
    return seen;
}

// Each scripted ending, in both report orders: the reward a drain before the hide by default, the
// hide first and in the same drain when the order says so; a scripted ending serves one show.
TEST_F(ServicesTest, LocalAdsEndAsTheScriptSaysInEitherOrder) {
    using V = std::vector<std::string>;
    struct Case {
        AdFormat format;
        const char* outcome;
        const char* order;
        V reports;
    };
    // Keep the two completed rewarded rows first and in this order, because the loop below looks
    // them up by index 0 and 1 as the expected result of the next show. An interstitial has no
    // reward, so the report order changes nothing for it.
    const Case cases[] = {
        {AdFormat::Rewarded, "complete", "RewardFirst", {"shown", "|", "reward", "|", "hidden"}},
        {AdFormat::Rewarded, "complete", "HiddenFirst", {"shown", "|", "hidden", "reward"}},
        {AdFormat::Rewarded, "double", "RewardFirst", {"shown", "|", "reward", "reward", "|", "hidden"}},
        {AdFormat::Rewarded, "double", "HiddenFirst", {"shown", "|", "hidden", "reward", "reward"}},
        {AdFormat::Rewarded, "skip", "RewardFirst", {"shown", "|", "hidden"}},
        {AdFormat::Rewarded, "fail", "RewardFirst", {"failed: display failed"}},
        {AdFormat::Interstitial, "complete", "RewardFirst", {"shown", "|", "hidden"}},
        {AdFormat::Interstitial, "fail", "HiddenFirst", {"failed: display failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.format)) + " " + c.outcome + " " + c.order);
        Time::Reset();
        LocalAdsSettings settings;
        settings.DurationSeconds = 1.0f;
        settings.RewardOrder = c.order;
        LocalAdsService ads(settings);
        // The empty callback is allowed: a caller that does not care about the result can leave it
        // out.
        ads.Initialize({});
        MainThreadQueue::Main().Drain();
        LocalAdsScript script;
        std::string why;
        ASSERT_TRUE(LocalAdsService::ParseScript(
            {c.format == AdFormat::Rewarded ? "rewarded" : "interstitial", c.outcome}, script, why)) << why;
        ads.ApplyScript(script);
        EXPECT_EQ(PlayLocalAd(ads, c.format), c.reports);
        // The first letter of the order picks the row: 'R' for RewardFirst takes row 0, 'H' for
        // HiddenFirst takes row 1. An interstitial ends the same way under both.
        const V complete = c.format == AdFormat::Rewarded ? cases[c.order[0] == 'R' ? 0 : 1].reports
                                                          : V{"shown", "|", "hidden"};
        // The second play applies no script, so it shows that the scripted ending was used up by
        // the first.
        EXPECT_EQ(PlayLocalAd(ads, c.format), complete) << "the next show is the settings' again";
    }
    Time::Reset();
}

// Loads answer a drain later; the first LoadFailures fail and empty the format until one succeeds.
// A script's no-fill holds until it says fill.
TEST_F(ServicesTest, LocalAdsLoadsFailFirstAndNoFillHoldsUntilChanged) {
    LocalAdsSettings settings;
    // The count is shared by the formats: the rewarded load uses failure 1 and the interstitial
    // load failure 2, so the second rewarded load is the first to succeed.
    settings.LoadFailures = 2;
    LocalAdsService ads(settings);
    std::vector<std::string> loads;
    ads.AdLoaded.Add([&](AdFormat f) { loads.push_back(std::string(ToString(f)) + " loaded"); });
    ads.AdLoadFailed.Add([&](AdFormat f, std::string why) { loads.push_back(std::string(ToString(f)) + " " + why); });
    // A load before Initialize is refused and does not use up one of the counted failures; the
    // numbering below still starts at 1.
    ads.Load(AdFormat::Rewarded);
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(loads, (std::vector<std::string>{"Rewarded not initialised"}));
    loads.clear();
    ads.Initialize({});
    MainThreadQueue::Main().Drain();
    EXPECT_TRUE(ads.IsRewardedReady()) << "an ad is on hand once started";
    ads.Load(AdFormat::Rewarded);
    ads.Load(AdFormat::Interstitial);
    EXPECT_TRUE(loads.empty()) << "never inside the call";
    MainThreadQueue::Main().Drain();
    // A failed load takes away even the ad that was on hand from the start, for its own format.
    EXPECT_FALSE(ads.IsRewardedReady());
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.Load(AdFormat::Rewarded);
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(loads, (std::vector<std::string>{"Rewarded load 1 of the first 2 fails",
                                               "Interstitial load 2 of the first 2 fails", "Rewarded loaded"}));
    EXPECT_TRUE(ads.IsRewardedReady());
    EXPECT_FALSE(ads.IsInterstitialReady()) << "its failed load still stands";

    LocalAdsScript script;
    std::string why;
    ASSERT_TRUE(LocalAdsService::ParseScript({"rewarded", "no-fill"}, script, why));
    // No-fill takes effect as soon as the script is applied, with no drain needed.
    ads.ApplyScript(script);
    EXPECT_FALSE(ads.IsRewardedReady());
    loads.clear();
    ads.Load(AdFormat::Rewarded);
    ads.Load(AdFormat::Rewarded);
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(loads, (std::vector<std::string>{"Rewarded no fill", "Rewarded no fill"}));
    ASSERT_TRUE(LocalAdsService::ParseScript({"rewarded", "fill"}, script, why));
    ads.ApplyScript(script);
    // After the script says fill, the test loads again and drains before it expects an ad to be
    // ready.
    ads.Load(AdFormat::Rewarded);
    MainThreadQueue::Main().Drain();
    EXPECT_TRUE(ads.IsRewardedReady());
}

// The banner is drawn with what it was created with, shown and hidden on request, and not at all
// without fill.
TEST_F(ServicesTest, LocalAdsBannerShowsAsCreatedUnlessUnfilled) {
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "filled" : "unfilled");
        LocalAdsSettings settings;
        settings.BannerFill = fill;
        LocalAdsService ads(settings);
        std::vector<std::string> drawn;
        // The hook is static and the lambda refers to locals of this pass, so it has to be set
        // back to null before the pass ends. Reading the extra with at() throws if it is missing,
        // so a drawn line also proves that the creation extras arrived.
        LocalAdsService::bannerOverlay = [&](bool on, const BannerRequest& b) {
            drawn.push_back(std::string(on ? "on " : "off ") + std::to_string(static_cast<int>(b.width)) + " " +
                            b.extras.at("adaptive_banner"));
        };
        int shown = 0, hidden = 0;
        // The comparison adds 1 for a banner and 0 for any other format.
        ads.AdShown.Add([&](AdFormat f) { shown += f == AdFormat::Banner; });
        ads.AdHidden.Add([&](AdFormat f) { hidden += f == AdFormat::Banner; });
        ads.Initialize({});
        ads.SetUserConsent(true, false);
        // Shown before it is created, a banner draws nothing, even after the drain, and raises no
        // AdShown; the final count of 1 belongs to the later show.
        ads.ShowBanner();
        MainThreadQueue::Main().Drain();
        EXPECT_TRUE(drawn.empty()) << "no banner was created";
        ads.CreateBanner({"", BannerPosition::TopCenter, Color::white(), 320.0f, {{"adaptive_banner", "false"}}});
        // Two requests in a row must give one draw and one AdShown, as showing a banner that is
        // already up changes nothing.
        ads.ShowBanner();
        ads.ShowBanner();
        EXPECT_TRUE(drawn.empty()) << "never inside the call";
        MainThreadQueue::Main().Drain();
        EXPECT_EQ(ads.bannerShown(), fill);
        ads.HideBanner();
        MainThreadQueue::Main().Drain();
        // The width 320.0 is cast to int, so a filled banner leaves "on 320 false" and "off 320
        // false". Without fill the hide is silent too, since nothing was up.
        const std::vector<std::string> expected =
            fill ? std::vector<std::string>{"on 320 false", "off 320 false"} : std::vector<std::string>{};
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(shown, fill ? 1 : 0);
        EXPECT_EQ(hidden, fill ? 1 : 0);
        EXPECT_EQ(ads.consent(), std::optional<bool>(true));
        EXPECT_EQ(ads.doNotSell(), std::optional<bool>(false));
        LocalAdsService::bannerOverlay = nullptr;
    }
}

TEST_F(ServicesTest, AnAnswerQueuedByAServiceThatIsGoneIsDropped) {
    Services::InstallDefaults(::testing::TempDir(), ServiceOptions{true, "", "1.0"});
    // This answer is queued by the installed provider, which the next line replaces before any
    // drain takes place.
    Services::Ads().ShowInterstitial("Level end");
    TestDoubles doubles = Services::InstallTestDoubles();
    doubles.ads->ShowInterstitial("Level end");
    Services::Reset();
    // Reset drops the registry's handle and this drops the test's own; both must go for the double
    // to be freed while its answer still waits in the queue.
    doubles.ads.reset();
    EXPECT_EQ(MainThreadQueue::Main().Drain(), 2u);  // both ran and touched nothing freed
}

TEST_F(ServicesTest, TestAdsScriptOutcomesAndTheHiddenBeforeRewardOrder) {
    TestDoubles doubles = Services::InstallTestDoubles();
    auto& ads = Services::Ads();
    std::vector<std::string> order;
    ads.AdShown.Add([&](AdFormat) { order.push_back("shown"); });
    ads.AdHidden.Add([&](AdFormat) { order.push_back("hidden"); });
    ads.AdFailed.Add([&](AdFormat, std::string why) { order.push_back("failed: " + why); });

    // By default the double answers through the queue, hence the empty order before the drain and
    // the reward ahead of the hide after it.
    ads.ShowRewarded("Revive", [&] { order.push_back("reward"); });
    EXPECT_TRUE(order.empty());
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "reward", "hidden"}));

    order.clear();
    doubles.ads->hiddenBeforeReward = true;
    // From here on the double reports inside the call, so the remaining steps need no drain. Both
    // switches stay set for all later shows, which is why the hide keeps coming before the
    // rewards.
    doubles.ads->delivery = Delivery::Synchronous;
    ads.ShowRewarded("Revive", [&] { order.push_back("reward"); });
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "hidden", "reward"}));

    order.clear();
    doubles.ads->rewardedOutcome = TestAdsService::Outcome::Doubled;
    ads.ShowRewarded("Revive", [&] { order.push_back("reward"); });
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "hidden", "reward", "reward"}));

    order.clear();
    doubles.ads->rewardedOutcome = TestAdsService::Outcome::Skipped;
    ads.ShowRewarded("Revive", [&] { order.push_back("reward"); });
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "hidden"}));

    order.clear();
    doubles.ads->rewardedReady = false;
    ads.ShowRewarded("Revive", [&] { order.push_back("reward"); });
    EXPECT_EQ(order, (std::vector<std::string>{"failed: not ready"}));
    // All five shows are recorded, including the last one, which failed as not ready.
    EXPECT_EQ(doubles.ads->rewardedShows.size(), 5u);

    order.clear();
    ads.AdLoaded.Add([&](AdFormat f) { order.push_back(std::string("loaded ") + ToString(f)); });
    ads.AdLoadFailed.Add([&](AdFormat f, std::string why) { order.push_back(std::string("load failed ") + ToString(f) + ": " + why); });
    // Each load takes one text off this list and fails with it. With a single entry the first load
    // fails, and the second finds the list empty and succeeds.
    doubles.ads->loadFailures = {"no fill"};
    ads.Load(AdFormat::Interstitial);
    ads.Load(AdFormat::Interstitial);
    EXPECT_EQ(order, (std::vector<std::string>{"load failed Interstitial: no fill", "loaded Interstitial"}));
    EXPECT_EQ(doubles.ads->loads.size(), 2u);
}

TEST_F(ServicesTest, TestBillingAnswersInsideBuyAndRestoresOwnedProducts) {
    TestDoubles doubles = Services::InstallTestDoubles();
    // Only this product gets a price, so the other one must come back with priceLoaded false.
    doubles.billing->prices["no_ads"] = "$2.99";
    auto& billing = Services::Billing();

    std::vector<Product> loaded;
    billing.Initialize({{"no_ads", ProductType::NonConsumable}, {"coins", ProductType::Consumable}},
                       [&](BillingResult r, const std::vector<Product>& p) {
                           EXPECT_TRUE(r.ok());
                           loaded = p;
                       });
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].localizedPrice, "$2.99");
    EXPECT_FALSE(loaded[1].priceLoaded);

    bool answered = false;
    billing.Buy("no_ads", [&](BillingResult r, const Product& p) {
        answered = true;
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(p.id, "no_ads");
    });
    EXPECT_TRUE(answered);  // synchronous, like a store that answers inside Buy
    // An entry here overrides the answer for that product alone. An id that was never passed to
    // Initialize fails without any entry.
    doubles.billing->buyResultFor["coins"] = {BillingStatus::Canceled, "user canceled"};
    billing.Buy("coins", [&](BillingResult r, const Product&) { EXPECT_EQ(r.status, BillingStatus::Canceled); });
    billing.Buy("missing", [&](BillingResult r, const Product&) { EXPECT_EQ(r.status, BillingStatus::Failed); });

    std::vector<std::string> restored;
    bool done = false;
    // The products come one by one through the first callback, and the second marks the end. Only
    // no_ads returns, as the purchase of coins was canceled.
    billing.Restore([&](BillingResult, const Product& p) { restored.push_back(p.id); }, [&](BillingResult) { done = true; });
    EXPECT_EQ(restored, (std::vector<std::string>{"no_ads"}));
    EXPECT_TRUE(done);
}

TEST_F(ServicesTest, TestHttpAnswersFromItsResponderOnTheNextDrainOrWhenReleased) {
    TestDoubles doubles = Services::InstallTestDoubles();
    // The reply is chosen by address. A 404 counts as ProtocolError and not as a failed
    // connection, which gives "ProtocolError:" with an empty body.
    doubles.http->responder = [](const HttpRequest& r) {
        return r.url == "https://example.com/time" ? TestHttpService::Ok("42") : TestHttpService::Ok("", 404);
    };
    std::vector<std::string> got;
    auto record = [&](const HttpResponse& r) { got.push_back(std::string(ToString(r.result)) + ":" + r.body); };
    Services::Http().Get("https://example.com/time", 10, record);
    Services::Http().Head("https://example.com/other", 5, record);
    EXPECT_TRUE(got.empty());
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(got, (std::vector<std::string>{"Success:42", "ProtocolError:"}));
    // Requests are recorded in the order they were made, with the method and timeout each was
    // given.
    ASSERT_EQ(doubles.http->requests.size(), 2u);
    EXPECT_EQ(doubles.http->requests[1].method, HttpMethod::Head);
    EXPECT_DOUBLE_EQ(doubles.http->requests[1].timeoutSeconds, 5.0);

    got.clear();
    // With replies held, a drain alone delivers nothing. ReleaseReplies returns how many it let
    // go, and the test drains once more before it expects the body.
    doubles.http->holdReplies = true;
    Services::Http().Get("https://example.com/time", 10, record);
    MainThreadQueue::Main().Drain();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(doubles.http->ReleaseReplies(), 1);
    MainThreadQueue::Main().Drain();
    EXPECT_EQ(got, (std::vector<std::string>{"Success:42"}));
}

}  // namespace
