/*
 * Holds one shared pointer per phone service in a single static Slots object that the accessors
 * reach through S(). Getters go through Get, which fills an empty slot before it hands out a
 * reference; setters overwrite a slot and drop its share of the old service. InstallDefaults and
 * InstallTestDoubles fill the whole set, and Reset empties it. Nothing here locks, and an install
 * has to come before the first getter to avoid the fallback.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/CurlHttpService.h"
#include "engine/services/OfflineHttpService.h"
#include "engine/services/LocalAdsService.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalStoreService.h"
#include "engine/services/LocalDeviceInfoService.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalInAppReviewService.h"
#include "engine/services/LocalInAppUpdateService.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/services/LocalUrlService.h"
#include "engine/services/RecordedHapticsService.h"
#include "engine/services/TestAdsService.h"
#include "engine/services/TestAnalyticsService.h"
#include "engine/services/TestBillingService.h"
#include "engine/services/TestDeviceInfoService.h"
#include "engine/services/TestGamesService.h"
#include "engine/services/TestHttpService.h"
#include "engine/services/TestInAppReviewService.h"
#include "engine/services/TestInAppUpdateService.h"
#include "engine/services/TestNotificationService.h"

namespace engine {
namespace {

// A null pointer means nothing is installed. A new service needs a member here, a getter, a setter
// and a line in both install functions; Reset covers it without a change.
struct Slots {
    std::shared_ptr<IAdsService> ads;
    std::shared_ptr<IAnalyticsService> analytics;
    std::shared_ptr<IGamesService> games;
    std::shared_ptr<IBillingService> billing;
    std::shared_ptr<INotificationService> notifications;
    std::shared_ptr<IInAppReviewService> review;
    std::shared_ptr<IInAppUpdateService> update;
    std::shared_ptr<IHapticsService> haptics;
    std::shared_ptr<IDeviceInfoService> device;
    std::shared_ptr<IUrlService> url;
    std::shared_ptr<IHttpService> http;
};

Slots& S() {
    // The queue must outlive the services: an HTTP worker may post into it until its service is
    // destroyed, and statics are destroyed in reverse order of construction.
    MainThreadQueue::Main();
    // Built on the first call and reused after that. Reset assigns over this object rather than
    // destroying it.
    static Slots slots;
    return slots;
}

// Takes the slot by reference so that the double is stored in it: the warning appears once, and
// later calls return the same object until the slot is emptied or replaced. Interface is deduced
// from the slot, so callers name only Double, which must derive from it and be default
// constructible.
template <class Double, class Interface>
Interface& Get(std::shared_ptr<Interface>& slot, const char* name) {
    if (!slot) {
        Log::Warning(std::string("[Services] no ") + name + " service installed: using a test double");
        slot = std::make_shared<Double>();
    }
    return *slot;
}

}  // namespace

// The returned reference does not own the service. Fetch it again after a setter, an install or
// Reset, since these can destroy the object behind it.
IAdsService& Services::Ads() { return Get<TestAdsService>(S().ads, "ads"); }
IAnalyticsService& Services::Analytics() { return Get<TestAnalyticsService>(S().analytics, "analytics"); }
IGamesService& Services::Games() { return Get<TestGamesService>(S().games, "games"); }
IBillingService& Services::Billing() { return Get<TestBillingService>(S().billing, "billing"); }
INotificationService& Services::Notifications() {
    return Get<TestNotificationService>(S().notifications, "notification");
}
IInAppReviewService& Services::InAppReview() { return Get<TestInAppReviewService>(S().review, "in-app review"); }
IInAppUpdateService& Services::InAppUpdate() { return Get<TestInAppUpdateService>(S().update, "in-app update"); }
IHapticsService& Services::Haptics() { return Get<RecordedHapticsService>(S().haptics, "haptics"); }
IDeviceInfoService& Services::Device() { return Get<TestDeviceInfoService>(S().device, "device information"); }
// Falls back on the desktop class with its default construction; unlike InstallTestDoubles, it
// does not ask for Record mode.
IUrlService& Services::Url() { return Get<LocalUrlService>(S().url, "URL"); }
IHttpService& Services::Http() { return Get<TestHttpService>(S().http, "HTTP"); }

// Passing null empties the slot, so the next getter installs a double there. The replaced service
// is destroyed at once unless someone else holds a share.
void Services::SetAds(std::shared_ptr<IAdsService> s) { S().ads = std::move(s); }
void Services::SetAnalytics(std::shared_ptr<IAnalyticsService> s) { S().analytics = std::move(s); }
void Services::SetGames(std::shared_ptr<IGamesService> s) { S().games = std::move(s); }
void Services::SetBilling(std::shared_ptr<IBillingService> s) { S().billing = std::move(s); }
void Services::SetNotifications(std::shared_ptr<INotificationService> s) { S().notifications = std::move(s); }
void Services::SetInAppReview(std::shared_ptr<IInAppReviewService> s) { S().review = std::move(s); }
void Services::SetInAppUpdate(std::shared_ptr<IInAppUpdateService> s) { S().update = std::move(s); }
void Services::SetHaptics(std::shared_ptr<IHapticsService> s) { S().haptics = std::move(s); }
void Services::SetDevice(std::shared_ptr<IDeviceInfoService> s) { S().device = std::move(s); }
void Services::SetUrl(std::shared_ptr<IUrlService> s) { S().url = std::move(s); }
void Services::SetHttp(std::shared_ptr<IHttpService> s) { S().http = std::move(s); }

void Services::InstallDefaults(const std::filesystem::path& dataDir, const ServiceOptions& options) {
    auto& s = S();
    s.ads = std::make_shared<LocalAdsService>();
    s.analytics = std::make_shared<LocalAnalyticsService>(dataDir);
    s.games = std::make_shared<LocalGamesService>(dataDir);
    s.billing = std::make_shared<LocalStoreService>(dataDir);
    s.notifications = std::make_shared<LocalNotificationService>(dataDir);
    s.review = std::make_shared<LocalInAppReviewService>();
    s.update = std::make_shared<LocalInAppUpdateService>();
    s.haptics = std::make_shared<RecordedHapticsService>();
    // Kept under its concrete type while it is configured, then stored as the interface pointer.
    auto device = std::make_shared<LocalDeviceInfoService>();
    if (!options.language.empty()) device->SetLanguage(options.language);
    device->SetAppVersion(options.appVersion);
    s.device = device;
    s.url = std::make_shared<LocalUrlService>(options.headless ? LocalUrlService::Mode::Record
                                                               : LocalUrlService::Mode::Open);
    // Independent of headless: a headless run with offline left false still gets the curl service.
    if (options.offline)
        s.http = std::make_shared<OfflineHttpService>();
    else
        s.http = std::make_shared<CurlHttpService>();
}

// Builds the full set before touching a slot. Each double then has two owners, the slot and the
// returned struct, so while a test holds the struct its doubles survive Reset, and queued
// callbacks that watch their Lifetime still run.
TestDoubles Services::InstallTestDoubles() {
    TestDoubles d;
    d.ads = std::make_shared<TestAdsService>();
    d.analytics = std::make_shared<TestAnalyticsService>();
    d.games = std::make_shared<TestGamesService>();
    d.billing = std::make_shared<TestBillingService>();
    d.notifications = std::make_shared<TestNotificationService>();
    d.review = std::make_shared<TestInAppReviewService>();
    d.update = std::make_shared<TestInAppUpdateService>();
    d.haptics = std::make_shared<RecordedHapticsService>();
    d.device = std::make_shared<TestDeviceInfoService>();
    d.url = std::make_shared<LocalUrlService>(LocalUrlService::Mode::Record);
    d.http = std::make_shared<TestHttpService>();
    auto& s = S();
    s.ads = d.ads;
    s.analytics = d.analytics;
    s.games = d.games;
    s.billing = d.billing;
    s.notifications = d.notifications;
    s.review = d.review;
    s.update = d.update;
    s.haptics = d.haptics;
    s.device = d.device;
    s.url = d.url;
    s.http = d.http;
    return d;
}

// Assigning an empty Slots releases the services in member order, ads first and http last.
// Services also held elsewhere live on.
void Services::Reset() { S() = Slots{}; }

}  // namespace engine
