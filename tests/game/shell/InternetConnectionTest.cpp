/*
 * Tests how the player's country and the online state are worked out. The first group feeds tables
 * of input to static functions and needs no world. The second runs the service as a component: a
 * test creates it, advances frames, then reads its state, the requests recorded by the HTTP double
 * or the number of store requests. Prefs, store events, the service registry and the main-thread
 * queue are reached through statics, so set-up order and teardown matter. The last test replaces
 * the HTTP double with real requests to a server on this machine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/CurlHttpService.h"
#include "engine/services/TestDeviceInfoService.h"
#include "engine/services/TestHttpService.h"
#include "engine/storage/Prefs.h"
#include "game/monetisation/IAP.h"
#include "game/shell/services/GlobalGamePrefs.h"
#include "game/shell/services/InternetConnectionSystem.h"
#include "game/shell/save/LocationData.h"
#include "tests/game/shell/ShellTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using Signals = InternetConnectionSystem::CountrySignals;

// Both functions trim and upper-case, but differ on length. The fallback form takes exactly two
// letters, so "RUS" gives an empty string. The store form also takes three, and turns "RUS" into
// "RU" while "USA" stays as it is. Digits, inner spaces and non-ASCII letters make a code count as
// absent in both.
TEST(CountryTest, CodesAreNormalisedAndBadOnesCountAsAbsent) {
    struct Case {
        const char* code;
        const char* fallback;
        const char* store;
    };
    const std::vector<Case> cases = {
        {"ru", "RU", "RU"},   {" de \n", "DE", "DE"}, {"RUS", "", "RU"}, {"rus", "", "RU"},
        {"USA", "", "USA"},   {"R1", "", ""},         {"RUSS", "", ""},  {"", "", ""},
        {"   ", "", ""},      {"R", "", ""},          {"Ä", "", ""},     {"U S", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InternetConnectionSystem::NormalizeCountryCode(c.code), c.fallback) << '"' << c.code << '"';
        EXPECT_EQ(InternetConnectionSystem::NormalizeStoreCountryCode(c.code), c.store) << '"' << c.code << '"';
    }
}

// A store code settles the matter, even against four other signals. Without one, the SIM weighs 3,
// the network 2, the device region 1 and the IP 1; a Russian code adds its weight, another
// country's subtracts it and an empty one counts for nothing. The total must reach 2: SIM against
// network gives 3 - 2 = 1, which is not enough, while region plus IP gives 1 + 1 = 2, which is.
TEST(CountryTest, TheStoreDecidesAloneElseTheWeightedVote) {
    struct Case {
        Signals signals;
        bool russia;
    };
    const std::vector<Case> cases = {
        {{"RU", "", "", "", ""}, true},
        {{"US", "RU", "RU", "RU", "RU"}, false},
        {{"", "RU", "DE", "", ""}, false},   // 3 - 2
        {{"", "", "", "RU", "RU"}, true},    // 1 + 1
        {{"", "", "", "", "RU"}, false},     // the IP alone never decides
        {{"", "RU", "", "", ""}, true},      // 3
        {{"", "", "RU", "", ""}, true},      // 2
        {{"", "RU", "", "US", "US"}, false}, // 3 - 1 - 1
        {{"", "", "", "", ""}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InternetConnectionSystem::ResolveIsRussia(c.signals), c.russia)
            << c.signals.store << "/" << c.signals.sim << "/" << c.signals.network << "/" << c.signals.deviceRegion
            << "/" << c.signals.ip;
}

// The code is returned as it was sent, so "rus" stays in lower case here and normalising is a
// separate step. The last body is well-formed JSON with a good code, and is refused purely because
// its padding takes it over MaxReplyBytes.
TEST(CountryTest, OnlyASmallJsonObjectWithATwoOrThreeLetterCodeIsAnAnswer) {
    struct Case {
        std::string body;
        const char* code;  // nullptr: no answer
    };
    const std::vector<Case> cases = {
        {R"({"ip":"1.2.3.4","country_code":"RU","country_name":"Russia"})", "RU"},
        {R"({"country_code":"rus"})", "rus"},
        {R"({"country_code":"RUSSI"})", nullptr},
        {R"({"country_code":"R1"})", nullptr},
        {R"({"country_code":7})", nullptr},
        {R"({"country":"RU"})", nullptr},
        {R"(["RU"])", nullptr},
        {"<html>RU</html>", nullptr},
        {"", nullptr},
        {R"({"country_code":"RU","pad":")" + std::string(LocationData::MaxReplyBytes, 'x') + "\"}", nullptr},
    };
    for (const auto& c : cases) {
        auto location = LocationData::FromReply(c.body);
        if (c.code) {
            // An assertion, because the next line dereferences the result.
            ASSERT_TRUE(location) << c.body;
            EXPECT_EQ(location->country_code, c.code);
        } else {
            // Shortened, since the oversized body would otherwise flood the failure message.
            EXPECT_FALSE(location) << c.body.substr(0, 60);
        }
    }
}

TEST(CountryTest, OnlyHttpsOrThisMachineMayBeAsked) {
    EXPECT_TRUE(InternetConnectionSystem::IsAllowedServiceUrl("https://geo.example/json/"));
    EXPECT_TRUE(InternetConnectionSystem::IsAllowedServiceUrl("http://127.0.0.1:8080/json/"));
    EXPECT_TRUE(InternetConnectionSystem::IsAllowedServiceUrl("http://localhost/"));
    EXPECT_FALSE(InternetConnectionSystem::IsAllowedServiceUrl("http://geo.example/json/"));
    EXPECT_FALSE(InternetConnectionSystem::IsAllowedServiceUrl("http://127.0.0.1.evil.example/"));
    EXPECT_FALSE(InternetConnectionSystem::IsAllowedServiceUrl("file:///etc/passwd"));
    EXPECT_FALSE(InternetConnectionSystem::IsAllowedServiceUrl(""));
}

class InternetConnectionTest : public kvtest::ShellTest {
protected:
    InternetConnectionTest() {
        // The event is static and the callback holds this fixture's address, so the destructor has
        // to clear it before the fixture goes away.
        IAP::OnStoreCountryRequested.Add([this] { ++storeRequests; });
    }
    ~InternetConnectionTest() override {
        IAP::OnStoreCountryRequested.Clear();
        IAP::OnStoreCountryReceived.Clear();
        engine::Services::Reset();
        // Work queued for the main thread by one test must not run during the next.
        engine::MainThreadQueue::Main().Clear();
    }

    // Settings are applied right after the component is added and before any frame runs. The
    // one-second check interval keeps the offline and recovery test short.
    InternetConnectionSystem* StartService(const std::string& lookup = "https://geo.example/json/",
                                           const std::string& probe = "https://geo.example/") {
        auto* service = engine::GameObject::Create("InternetConnectionSystem")->AddComponent<InternetConnectionSystem>();
        InternetConnectionSettings settings;
        settings.CountryLookupUrl = lookup;
        settings.ConnectivityProbeUrl = probe;
        settings.CheckConnectPerSeconds = 1.0f;
        service->SetSettings(settings);
        return service;
    }
    // Runs frames of 0.1 s, giving the HTTP worker real time between them, until `done` or 10 s.
    template <class F>
    bool RunUntil(F done) {
        // The limit is in real time because the HTTP worker runs on the real clock, while each
        // frame advances game time by 0.1 s.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, so a condition met by the very last frame still counts.
        return done();
    }

    int storeRequests = 0;
};

TEST_F(InternetConnectionTest, TheFirstLaunchLooksTheCountryUpAfterOneSecondLaterOnesAfterThree) {
    // The order matters: the first pass leaves the FirstLaunchCountry key in the prefs, and that
    // is what makes the second pass a later launch.
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first launch" : "later launch");
        doubles.http->requests.clear();
        auto* service = StartService();
        Frames(1);
        // The counter belongs to the fixture and runs on across both passes, so one request per
        // start gives 1, then 2.
        EXPECT_EQ(storeRequests, first ? 1 : 2);
        const float delay = first ? 1.0f : 3.0f;
        // Brackets the delay with a few frames of slack. For 1 s, 1 + 56 = 57 frames pass with no
        // request, and by frame 63 there must be one; for 3 s the bounds are 177 and 183.
        Frames(static_cast<int>(delay * 60) - 4);
        EXPECT_TRUE(doubles.http->requests.empty());
        Frames(6);
        ASSERT_EQ(doubles.http->requests.size(), 1u);
        EXPECT_EQ(doubles.http->requests[0].method, engine::HttpMethod::Get);
        EXPECT_EQ(doubles.http->requests[0].timeoutSeconds, 10.0);
        EXPECT_TRUE(engine::Prefs::Current().HasKey(GlobalGamePrefs::FirstLaunchCountry));
        world->DestroyImmediate(service->gameObject());
        // Drops the static instance too, so the next pass starts without the old service.
        InternetConnectionSystem::ClearInstance();
    }
}

TEST_F(InternetConnectionTest, LocalSignalsDecideAtStartAndTheStoreOverrulesForGood) {
    doubles.device->region = "RU";
    // The lower-case SIM code must be normalised before it votes; with the region it gives 3 + 1
    // in favour.
    doubles.device->simCountry = "ru";
    auto* service = StartService();
    Frames(1);
    EXPECT_TRUE(service->IsRussia());
    IAP::OnStoreCountryReceived.Invoke("USA");
    EXPECT_FALSE(service->IsRussia());
    // An invalid store code is ignored and does not erase the valid one before it, so "USA" stays
    // in force. A later valid code does replace it.
    IAP::OnStoreCountryReceived.Invoke("R2D2");
    EXPECT_FALSE(service->IsRussia());
    EXPECT_EQ(service->Signals().store, "USA");
    IAP::OnStoreCountryReceived.Invoke(" rus ");
    EXPECT_TRUE(service->IsRussia());
}

TEST_F(InternetConnectionTest, WithoutReachabilityNothingIsSentAndTheGameIsOffline) {
    doubles.device->reachability = engine::NetworkReachability::NotReachable;
    auto* service = StartService();
    Frames(60 * 5);
    EXPECT_TRUE(service->IsOffline());
    EXPECT_TRUE(doubles.http->requests.empty());
    // A request reported as successful does not bring the game online while the device itself has
    // no network.
    service->ReportRequestResult(engine::HttpResult::Success);
    EXPECT_TRUE(service->IsOffline());
}

TEST_F(InternetConnectionTest, AnUnreadableOrOddReplyLeavesTheIpSignalAlone) {
    for (const char* body : {"not json", R"({"country_code":"RUSSI"})", R"({"country_code":"RU"})"}) {
        // All three replies succeed as HTTP, so the service counts as online whatever the body
        // holds; only the IP signal depends on the content. The third body is the good one, for
        // contrast.
        doubles.http->responder = [body](const engine::HttpRequest&) { return engine::TestHttpService::Ok(body); };
        auto* service = StartService();
        // Four seconds cover both lookup delays: 1 s in the first pass and 3 s in the later ones.
        Frames(60 * 4);
        EXPECT_TRUE(service->IsOnline()) << body;
        EXPECT_FALSE(service->IsCountryRequestInProgress());
        // The closing quote is part of the search, so "RUSSI" does not pass for "RU".
        EXPECT_EQ(service->Signals().ip, std::string(body).find("\"RU\"") != std::string::npos ? "RU" : "") << body;
        world->DestroyImmediate(service->gameObject());
        InternetConnectionSystem::ClearInstance();
    }
}

TEST_F(InternetConnectionTest, OfflineThenAProbeBringsItOnlineAndRefreshesTheStoreAndTheCountry) {
    engine::Services::SetHttp(std::make_shared<engine::CurlHttpService>());
    // Declared before the server, whose handler refers to it, so it is destroyed after the server.
    int lookups = 0;
    kvtest::LoopbackHttpServer server([&lookups](const std::string& line) {
        // The trailing space ends the path, so only exactly /json/ matches. The first lookup fails
        // with 503 and puts the service offline; the ones after it succeed.
        if (line.rfind("GET /json/ ", 0) == 0)
            return ++lookups == 1 ? kvtest::LoopbackHttpServer::Reply(503, "{}")
                                  : kvtest::LoopbackHttpServer::Reply(200, R"({"country_code":"RU"})");
        if (line.rfind("HEAD / ", 0) == 0) return kvtest::LoopbackHttpServer::Reply(200, "");
        return kvtest::LoopbackHttpServer::Reply(404, "");
    });
    auto* service = StartService(server.Url("/json/"), server.Url("/"));

    ASSERT_TRUE(RunUntil([&] { return service->IsOffline(); }));
    // Starting the service has already asked the store, so the count is taken here and the
    // recovery is measured as a difference of one.
    const int storeRequestsWhenOffline = storeRequests;
    ASSERT_TRUE(RunUntil([&] { return service->Signals().ip == "RU"; }));
    EXPECT_TRUE(service->IsOnline());
    EXPECT_EQ(storeRequests, storeRequestsWhenOffline + 1);
    // The full sequence: the failed lookup, one probe that succeeds, then the repeated lookup.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"GET /json/ HTTP/1.1", "HEAD / HTTP/1.1",
                                                           "GET /json/ HTTP/1.1"}));
    // Online, the periodic check sends nothing more.
    Frames(30, 0.1f);
    EXPECT_EQ(server.Requests().size(), 3u);
}

}  // namespace
