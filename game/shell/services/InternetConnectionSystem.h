#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/IHttpService.h"
#include "engine/time/Routine.h"
#include "game/shell/services/InternetConnectionSettings.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

// Whether the last network contact worked (`IsOnline`) and whether the player is taken to be in
// Russia (`IsRussia`), which chooses the payment provider and the offers that may be shown.
//
// Online state comes from the device's reachability, the results of the game's web requests and a
// small probe sent while the game believes it is offline. The country comes from the store's
// country when the store has reported one, else from a weighted vote of the SIM card, the mobile
// network, the device region and an IP lookup, in which no single weak signal decides alone.
class InternetConnectionSystem : public SingletonBehaviourDontDestroy<InternetConnectionSystem> {
public:
    static constexpr const char* RussiaCountryCode = "RU";
    static constexpr const char* RussiaStorefrontCountryCode = "RUS";
    static constexpr double CountryLookupTimeout = 10.0;
    static constexpr double ConnectivityProbeTimeout = 5.0;
    static constexpr float RequestPollInterval = 0.5f;
    static constexpr int SimWeight = 3;
    static constexpr int NetworkWeight = 2;
    static constexpr int DeviceRegionWeight = 1;
    static constexpr int IpWeight = 1;

    struct CountrySignals {
        std::string store;
        std::string sim;
        std::string network;
        std::string deviceRegion;
        std::string ip;
    };

    // A fallback signal (SIM, network, region, IP): exactly two letters, upper-cased; else empty.
    static std::string NormalizeCountryCode(std::string_view code);
    // The store's code: two or three letters, upper-cased, "RUS" read as "RU"; else empty.
    static std::string NormalizeStoreCountryCode(std::string_view code);
    // The store's country when present, else the vote: above 1 is Russia.
    static bool ResolveIsRussia(const CountrySignals& signals);
    // Whether the lookup may go to that address: HTTPS, or plain HTTP to this machine only (tests).
    static bool IsAllowedServiceUrl(std::string_view url);

    bool IsOnline() const { return _isOnline; }
    bool IsOffline() const { return !_isOnline; }
    bool IsRussia() const { return _isRussia; }
    const CountrySignals& Signals() const { return _signals; }

    // The payment service's requests report their results here.
    void ReportRequestResult(engine::HttpResult result);
    // Sends a prepared request, feeds its result into the online state and calls back with it.
    void SendRequest(engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> callback);
    void TryRefreshStoreCountry();

    // Settings of the service; read from content when it registers, replaceable before it starts.
    void SetSettings(InternetConnectionSettings settings) { _settings = std::move(settings); }
    const InternetConnectionSettings& Settings() const { return _settings; }

    // Read-outs for tools and tests.
    bool IsCountryRequestInProgress() const { return _isCountryRequestInProgress; }
    bool IsConnectionProbeInProgress() const { return _isConnectionProbeInProgress; }

    void CheckCountry();
    void CheckConnection();

protected:
    void AfterInit() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static bool IsReachable();
    void RefreshLocalCountrySignals();
    void ResolveCountry();
    void OnStoreCountryReceived(const std::string& code);
    // Logs each change, so a run's log shows when the game went on- or offline.
    void SetOnline(bool online);
    void UpdateConnectionState(engine::HttpResult result);
    void OnCountryReply(const engine::HttpResponse& response);
    void OnReturnToGame();
    engine::Routine AwaitRequest(engine::HttpRequest request,
                                 std::function<void(const engine::HttpResponse&)> callback);

    InternetConnectionSettings _settings;
    bool _isOnline = true;
    bool _isRussia = false;
    bool _isConnectionProbeInProgress = false;
    bool _isCountryRequestInProgress = false;
    bool _warnedUrl = false;
    CountrySignals _signals;
};
