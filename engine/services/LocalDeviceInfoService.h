#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/IDeviceInfoService.h"

namespace engine {

// The desktop as a device. The language and region come from the POSIX locale (LC_ALL, then
// LC_MESSAGES, then LANG); a desktop has no SIM, so its SIM and network countries are empty.
// Reachability is LAN while any non-loopback interface is up with an address.
class LocalDeviceInfoService : public IDeviceInfoService {
public:
    LocalDeviceInfoService();

    std::string Language() const override { return language_; }
    std::string Region() const override { return region_; }
    std::string SimCountry() const override { return {}; }
    std::string NetworkCountry() const override { return {}; }
    bool IsAndroid() const override { return false; }
    bool IsMobile() const override { return false; }
    std::string AppVersion() const override { return appVersion_; }
    NetworkReachability Reachability() const override;
    DateTime LocalNow() const override { return DateTime::Now(); }

    // Accepts a game language name in any case ("Russian", "chinesesimplified") or a locale
    // ("ru_RU.UTF-8", "zh-Hant"). Returns false and keeps the language when it is neither.
    bool SetLanguage(std::string_view nameOrLocale);
    void SetRegion(std::string region) { region_ = std::move(region); }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
    // Fixes the answer (tests, an offline switch); nullopt asks the system again.
    void SetReachability(std::optional<NetworkReachability> reachability) {
        reachabilityOverride_ = reachability;
    }

    // The first non-empty of LC_ALL, LC_MESSAGES and LANG; "C" when none is set.
    static std::string LocaleFromEnvironment();
    // Unknown languages, "C" and "POSIX" give "English".
    static std::string LanguageFromLocale(std::string_view locale);
    // The locale's country part upper-cased ("pt_BR" -> "BR"); empty when it has none.
    static std::string RegionFromLocale(std::string_view locale);
    // The game's language name matching text case-insensitively, or empty.
    static std::string CanonicalLanguageName(std::string_view text);

private:
    std::string language_;
    std::string region_;
    std::string appVersion_ = "1.0";
    std::optional<NetworkReachability> reachabilityOverride_;
    mutable NetworkReachability cachedReachability_ = NetworkReachability::NotReachable;
    mutable std::chrono::steady_clock::time_point reachabilityCheckedAt_{};
    mutable bool reachabilityChecked_ = false;
};

}  // namespace engine
