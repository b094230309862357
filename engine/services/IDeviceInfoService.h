#pragma once
#include <string>

#include "engine/core/DateTime.h"

namespace engine {

enum class NetworkReachability { NotReachable, Carrier, LAN };

// Facts about the device and the build.
class IDeviceInfoService {
public:
    virtual ~IDeviceInfoService() = default;

    // The language as the game names it: "English", "Russian", "German", "Ukrainian",
    // "ChineseSimplified", "ChineseTraditional", "French", "Spanish", "Italian", "Portuguese",
    // "Japanese", "Korean", "Turkish", "Polish", "Thai".
    virtual std::string Language() const = 0;
    // Two-letter upper-case country codes; empty when unknown.
    virtual std::string Region() const = 0;
    virtual std::string SimCountry() const = 0;
    virtual std::string NetworkCountry() const = 0;

    virtual bool IsAndroid() const = 0;
    virtual bool IsMobile() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual NetworkReachability Reachability() const = 0;
    // The wall clock in the device's zone.
    virtual DateTime LocalNow() const = 0;
};

}  // namespace engine
