#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/IAdsService.h"
#include "engine/services/IAnalyticsService.h"
#include "engine/services/IBillingService.h"
#include "engine/services/IDeviceInfoService.h"
#include "engine/services/IGamesService.h"
#include "engine/services/IHapticsService.h"
#include "engine/services/IHttpService.h"
#include "engine/services/IInAppReviewService.h"
#include "engine/services/IInAppUpdateService.h"
#include "engine/services/INotificationService.h"
#include "engine/services/IUrlService.h"

namespace engine {

class TestAdsService;
class TestAnalyticsService;
class TestGamesService;
class TestBillingService;
class TestNotificationService;
class TestInAppReviewService;
class TestInAppUpdateService;
class RecordedHapticsService;
class TestDeviceInfoService;
class LocalUrlService;
class TestHttpService;

struct ServiceOptions {
    // Headless runs record links instead of opening them.
    bool headless = false;
    // From --language: a game language name or a locale; empty takes the environment's.
    std::string language;
    std::string appVersion = "1.0";
    // HTTP requests are answered "offline" without leaving the machine (OfflineHttpService).
    bool offline = false;
};

// The installed test doubles, for tests to script and inspect.
struct TestDoubles {
    std::shared_ptr<TestAdsService> ads;
    std::shared_ptr<TestAnalyticsService> analytics;
    std::shared_ptr<TestGamesService> games;
    std::shared_ptr<TestBillingService> billing;
    std::shared_ptr<TestNotificationService> notifications;
    std::shared_ptr<TestInAppReviewService> review;
    std::shared_ptr<TestInAppUpdateService> update;
    std::shared_ptr<RecordedHapticsService> haptics;
    std::shared_ptr<TestDeviceInfoService> device;
    std::shared_ptr<LocalUrlService> url;  // in Record mode
    std::shared_ptr<TestHttpService> http;
};

// Where game code reaches the phone's services. Main thread only. A getter whose slot is empty
// installs that service's test double (with a warning), so a forgotten install shows in the log
// rather than as a crash.
class Services {
public:
    static IAdsService& Ads();
    static IAnalyticsService& Analytics();
    static IGamesService& Games();
    static IBillingService& Billing();
    static INotificationService& Notifications();
    static IInAppReviewService& InAppReview();
    static IInAppUpdateService& InAppUpdate();
    static IHapticsService& Haptics();
    static IDeviceInfoService& Device();
    static IUrlService& Url();
    static IHttpService& Http();

    static void SetAds(std::shared_ptr<IAdsService> service);
    static void SetAnalytics(std::shared_ptr<IAnalyticsService> service);
    static void SetGames(std::shared_ptr<IGamesService> service);
    static void SetBilling(std::shared_ptr<IBillingService> service);
    static void SetNotifications(std::shared_ptr<INotificationService> service);
    static void SetInAppReview(std::shared_ptr<IInAppReviewService> service);
    static void SetInAppUpdate(std::shared_ptr<IInAppUpdateService> service);
    static void SetHaptics(std::shared_ptr<IHapticsService> service);
    static void SetDevice(std::shared_ptr<IDeviceInfoService> service);
    static void SetUrl(std::shared_ptr<IUrlService> service);
    static void SetHttp(std::shared_ptr<IHttpService> service);

    // The desktop implementations; analytics, the sandbox store, the games service's and the
    // notifications' records are written into dataDir.
    static void InstallDefaults(const std::filesystem::path& dataDir, const ServiceOptions& options = {});
    // Replaces every service by a fresh test double and returns them.
    static TestDoubles InstallTestDoubles();
    // Empties every slot (an HTTP service stops its worker).
    static void Reset();
};

}  // namespace engine
