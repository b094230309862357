/*
 * Keeps two answers current: whether the game is online and whether the player counts as being in
 * Russia. Requests go through SendRequest and AwaitRequest, which feed each result into
 * UpdateConnectionState before the caller's callback runs; returning online refreshes the store
 * country and starts an IP lookup if none has succeeded yet. Country signals are normalised into
 * _signals, and ResolveCountry must run after a change to them for _isRussia to follow. Two marks
 * keep the lookup and the probe to one request each at a time.
 */
#include "game/shell/services/InternetConnectionSystem.h"

#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "game/monetisation/IAP.h"
#include "game/shell/services/GlobalGamePrefs.h"
#include "game/shell/scenes/Initializer.h"
#include "game/shell/save/LocationData.h"

namespace {

// Trimmed and upper-cased when every character is a letter A to Z and the length fits; else empty.
std::string Letters(std::string_view code, std::size_t minLength, std::size_t maxLength) {
    // A blank code ends here, so the search for the last character below is sure to find one. The
    // length is measured after trimming: " ru\n" passes as "RU", while "R1" gives an empty result.
    const auto first = code.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    code = code.substr(first, code.find_last_not_of(" \t\r\n") - first + 1);
    if (code.size() < minLength || code.size() > maxLength) return {};
    std::string out;
    for (char c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return {};
        out.push_back(c);
    }
    return out;
}

// An absent signal abstains, while any other country votes against with the full weight: for the
// SIM card that is 0, +3 or -3.
int Vote(const std::string& code, int weight) {
    if (code.empty()) return 0;
    return code == InternetConnectionSystem::RussiaCountryCode ? weight : -weight;
}

// substr stops at the end of a shorter text, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string InternetConnectionSystem::NormalizeCountryCode(std::string_view code) { return Letters(code, 2, 2); }

std::string InternetConnectionSystem::NormalizeStoreCountryCode(std::string_view code) {
    std::string out = Letters(code, 2, 3);
    // Only Russia's three-letter code is folded, since the result is only compared with "RU";
    // "USA" stays as it is and counts as another country.
    if (out == RussiaStorefrontCountryCode) out = RussiaCountryCode;
    return out;
}

// A store country settles the matter in both directions. Otherwise a Russian SIM (+3) on a foreign
// network (-2) scores 1, which is not enough; a Russian device region lifts it to 2 and the answer
// to true. Region or IP alone also stops at 1.
bool InternetConnectionSystem::ResolveIsRussia(const CountrySignals& s) {
    if (!s.store.empty()) return s.store == RussiaCountryCode;
    const int score = Vote(s.sim, SimWeight) + Vote(s.network, NetworkWeight) +
                      Vote(s.deviceRegion, DeviceRegionWeight) + Vote(s.ip, IpWeight);
    return score > 1;
}

bool InternetConnectionSystem::IsAllowedServiceUrl(std::string_view url) {
    if (StartsWith(url, "https://")) return url.size() > 8;
    // Plain HTTP only to this machine, where the tests run their server.
    for (std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (StartsWith(url, local) && (url.size() == local.size() || url[local.size()] == ':' || url[local.size()] == '/'))
            return true;
    }
    return false;
}

// Tells only that the device has some network; whether a request gets through is learned from its
// result.
bool InternetConnectionSystem::IsReachable() {
    return engine::Services::Device().Reachability() != engine::NetworkReachability::NotReachable;
}

void InternetConnectionSystem::AfterInit() {
    SingletonBehaviourDontDestroy<InternetConnectionSystem>::AfterInit();
    engine::LoadSettings(_settings, "InternetConnectionSettings");
}

void InternetConnectionSystem::Start() {
    // The local signals are read and resolved first, so IsRussia() has an answer before any
    // request returns. Online is likewise assumed from reachability until a request fails.
    RefreshLocalCountrySignals();
    ResolveCountry();
    SetOnline(IsReachable());
    // The interval is fixed here, so settings replaced later change the addresses of the next
    // requests but not this period.
    InvokeRepeating("CheckConnection", _settings.CheckConnectPerSeconds, _settings.CheckConnectPerSeconds,
                    [this] { CheckConnection(); });

    engine::Prefs& prefs = engine::Prefs::Current();
    float delay = Initializer::CountryBaseInitializeTime;
    if (!prefs.HasKey(GlobalGamePrefs::FirstLaunchCountry)) {
        // Written when the check is scheduled, not when it succeeds, so the first-launch delay is
        // used once even if that lookup fails.
        prefs.SetInt(GlobalGamePrefs::FirstLaunchCountry, 1);
        delay = Initializer::CountryFirstInitializeTime;
    }
    Invoke("CheckCountry", delay, [this] { CheckCountry(); });
    TryRefreshStoreCountry();
}

void InternetConnectionSystem::OnEnable() {
    IAP::OnStoreCountryReceived.Subscribe(this, ENGINE_METHOD(InternetConnectionSystem::OnStoreCountryReceived));
}

void InternetConnectionSystem::OnDisable() {
    IAP::OnStoreCountryReceived.Unsubscribe(this, ENGINE_METHOD(InternetConnectionSystem::OnStoreCountryReceived));
    // Disabling stops the routines that wait for the requests; their marks must not stay set, or
    // no lookup or probe would ever be sent again.
    _isCountryRequestInProgress = false;
    _isConnectionProbeInProgress = false;
}

void InternetConnectionSystem::OnApplicationFocus(bool focused) {
    if (focused) OnReturnToGame();
}

void InternetConnectionSystem::OnApplicationPause(bool paused) {
    if (!paused) OnReturnToGame();
}

// Runs on focus and on resume; if both arrive, the probe mark keeps the second call from sending
// another probe. The IP signal is kept.
void InternetConnectionSystem::OnReturnToGame() {
    RefreshLocalCountrySignals();
    ResolveCountry();
    CheckConnection();
    TryRefreshStoreCountry();
}

void InternetConnectionSystem::RefreshLocalCountrySignals() {
    // Cleared before reading, so a SIM card or network that is gone, or a failed call, leaves no
    // old vote behind.
    _signals.sim.clear();
    _signals.network.clear();
    try {
        engine::IDeviceInfoService& device = engine::Services::Device();
        _signals.deviceRegion = NormalizeCountryCode(device.Region());
        _signals.sim = NormalizeCountryCode(device.SimCountry());
        _signals.network = NormalizeCountryCode(device.NetworkCountry());
    } catch (const std::exception&) {
        // A platform call that fails leaves what it did not read empty.
    }
}

void InternetConnectionSystem::ResolveCountry() { _isRussia = ResolveIsRussia(_signals); }

void InternetConnectionSystem::OnStoreCountryReceived(const std::string& code) {
    std::string normalized = NormalizeStoreCountryCode(code);
    // An unusable code changes nothing: once known, the store country stays until another usable
    // one replaces it.
    if (normalized.empty()) return;
    _signals.store = std::move(normalized);
    ResolveCountry();
}

void InternetConnectionSystem::TryRefreshStoreCountry() { IAP::TryRefreshStoreCountry(); }

void InternetConnectionSystem::ReportRequestResult(engine::HttpResult result) { UpdateConnectionState(result); }

// The callback runs from a routine of this component, so disabling the component before the reply
// means it is never called.
void InternetConnectionSystem::SendRequest(engine::HttpRequest request,
                                           std::function<void(const engine::HttpResponse&)> callback) {
    StartRoutine(AwaitRequest(std::move(request), std::move(callback)));
}

void InternetConnectionSystem::SetOnline(bool online) {
    if (online != _isOnline) engine::Log::Info(online ? "[InternetConnectionSystem] online" : "[InternetConnectionSystem] offline");
    _isOnline = online;
}

void InternetConnectionSystem::UpdateConnectionState(engine::HttpResult result) {
    if (!IsReachable()) {
        SetOnline(false);
        return;
    }
    // Must be read before SetOnline changes it; the retries below belong to the step from offline
    // to online, not to every success.
    const bool wasOffline = !_isOnline;
    SetOnline(result == engine::HttpResult::Success);
    if (wasOffline && _isOnline) {
        TryRefreshStoreCountry();
        if (_signals.ip.empty()) CheckCountry();
    }
}

// The reply is picked up by polling every half second, so the state change and the callback can
// trail the actual answer by about that long.
engine::Routine InternetConnectionSystem::AwaitRequest(engine::HttpRequest request,
                                                       std::function<void(const engine::HttpResponse&)> callback) {
    struct Reply {
        bool done = false;
        engine::HttpResponse response;
    };
    // The reply owns what it writes: the service may answer after this component is gone.
    auto reply = std::make_shared<Reply>();
    engine::Services::Http().Send(std::move(request), [reply](const engine::HttpResponse& response) {
        reply->response = response;
        reply->done = true;
    });
    while (!reply->done) co_await engine::WaitForSeconds{RequestPollInterval};
    // For a country lookup its mark is still set at this point, so the CheckCountry that a return
    // online triggers is turned away instead of sending a second lookup.
    if (Instance()) UpdateConnectionState(reply->response.result);
    if (callback) callback(reply->response);
}

void InternetConnectionSystem::CheckCountry() {
    if (_isCountryRequestInProgress || !IsReachable()) return;
    if (!IsAllowedServiceUrl(_settings.CountryLookupUrl)) {
        // The check can be repeated, so the warning is given once per instance.
        if (!_warnedUrl)
            engine::Log::Warning("[InternetConnectionSystem] the country lookup needs an https address, not \"" +
                                 _settings.CountryLookupUrl + "\"");
        _warnedUrl = true;
        return;
    }
    _isCountryRequestInProgress = true;
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Get;
    request.url = _settings.CountryLookupUrl;
    request.timeoutSeconds = CountryLookupTimeout;
    SendRequest(std::move(request), [this](const engine::HttpResponse& response) { OnCountryReply(response); });
}

void InternetConnectionSystem::OnCountryReply(const engine::HttpResponse& response) {
    // Cleared before the early returns, so a failed or unreadable reply does not block the next
    // lookup.
    _isCountryRequestInProgress = false;
    UpdateConnectionState(response.result);
    if (!response.success() || response.body.empty()) return;
    // An unreadable or unexpected reply is no answer: the IP signal stays as it was.
    std::optional<LocationData> location = LocationData::FromReply(response.body);
    if (!location) return;
    std::string code = NormalizeCountryCode(location->country_code);
    if (code.empty()) return;
    _signals.ip = std::move(code);
    ResolveCountry();
}

// Sends nothing while online; losing the network or a failed request is what brings the game
// offline, and the probe then looks for the way back.
void InternetConnectionSystem::CheckConnection() {
    if (!IsReachable()) {
        SetOnline(false);
        return;
    }
    if (_isOnline || _isConnectionProbeInProgress) return;
    if (!IsAllowedServiceUrl(_settings.ConnectivityProbeUrl)) return;
    _isConnectionProbeInProgress = true;
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Head;
    request.url = _settings.ConnectivityProbeUrl;
    request.timeoutSeconds = ConnectivityProbeTimeout;
    // Only the mark is cleared here, because AwaitRequest has already applied the result to the
    // online state.
    SendRequest(std::move(request), [this](const engine::HttpResponse&) { _isConnectionProbeInProgress = false; });
}
