/*
 * Each override reads its field at the moment of the call, so a test can change locale, platform,
 * reachability or clock in mid-run and the next query sees it. The fields are independent: setting
 * android does not set mobile.
 */
#pragma once
#include "engine/services/IDeviceInfoService.h"

namespace engine {

// A device whose every answer is a field a test sets.
class TestDeviceInfoService : public IDeviceInfoService {
public:
    std::string Language() const override { return language; }
    std::string Region() const override { return region; }
    std::string SimCountry() const override { return simCountry; }
    std::string NetworkCountry() const override { return networkCountry; }
    bool IsAndroid() const override { return android; }
    bool IsMobile() const override { return mobile; }
    std::string AppVersion() const override { return appVersion; }
    NetworkReachability Reachability() const override { return reachability; }
    DateTime LocalNow() const override { return now; }

    std::string language = "English";
    std::string region = "US";
    std::string simCountry;
    std::string networkCountry;
    bool android = false;
    bool mobile = false;
    std::string appVersion = "1.0";
    NetworkReachability reachability = NetworkReachability::LAN;
    // Stands still until a test assigns it, which keeps time-dependent checks repeatable.
    DateTime now{2025, 1, 15, 12, 0, 0};
};

}  // namespace engine
