// The purchase manager's failure reports: which failures are worth a report, with what reason and
// stage, and the wait for the analytics service.
#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/monetisation/IAP.h"
#include "game/shell/services/InternetConnectionSystem.h"

namespace {

// Works byte by byte; the lambda takes unsigned char because std::tolower is undefined for a
// negative char, which a byte of non-ASCII text can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Comparing a std::string with each entry matches the characters, not the pointers; N is deduced,
// so a list can grow without a count to update.
template <size_t N>
bool OneOf(const std::string& value, const char* const (&list)[N]) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* v) { return value == v; });
}

// The switch names each value without a default; the return after it covers a value outside those
// three.
const char* ReachabilityName(engine::NetworkReachability reachability) {
    switch (reachability) {
        case engine::NetworkReachability::NotReachable: return "NotReachable";
        case engine::NetworkReachability::Carrier: return "ReachableViaCarrierDataNetwork";
        case engine::NetworkReachability::LAN: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

const char* Flag(bool value) { return value ? "1" : "0"; }

// Reasons that never produce a purchase failure report, online or not. The match is exact, so a
// code changed in ClassifyStoreFailure or ReasonCode must change here too, or its reports start
// again.
constexpr const char* ExpectedReasons[] = {"store_not_ready",   "provider_not_initialized", "product_not_found",
                                           "product_unavailable", "store_unavailable",      "developer_error"};
// Kept out of the reports only while the device is offline; the same reasons are reported when
// there is a connection.
constexpr const char* OfflineReasons[] = {"network_error", "dns_resolution_failed", "destination_connect_failed",
                                          "request_timeout"};
constexpr const char* SuppressedTraceReasons[] = {"store_not_ready",   "product_not_found", "product_unavailable",
                                                  "store_unavailable", "developer_error"};

}  // namespace

// Sorts a store result into a stage and a reason by searching its lowercased message, so every
// marker here must be lower case. Nullopt means the text or status was not recognised, and the
// callers then use their own fallback.
std::optional<IAP::StoreClassification> IAP::ClassifyStoreFailure(const PurchaseResult& result) {
    const std::string message = Lower(result.ErrorText());
    // The first match wins: a message holding both "product not found" and "not initialized"
    // becomes product_not_found, not store_not_ready.
    if (result.Status() == IapOperationStatusType::Failed) {
        if (Has(message, "product not found")) return StoreClassification{"preflight", "product_not_found"};
        if (Has(message, "available to purchase")) return StoreClassification{"preflight", "product_unavailable"};
        if (Has(message, "billing unavailable")) return StoreClassification{"provider_request", "store_unavailable"};
        if (Has(message, "developererror") || Has(message, "signed correctly"))
            return StoreClassification{"provider_request", "developer_error"};
        if (Has(message, "not initialized")) return StoreClassification{"preflight", "store_not_ready"};
        if (Has(message, "cannot connect") || Has(message, "cannot resolve") ||
            Has(message, "googleplaystore connection failed"))
            return StoreClassification{"store_request", "network_or_store_connectivity"};
        return std::nullopt;
    }
    // This status is always classified: an empty or unfamiliar message still ends as
    // store_not_ready.
    if (result.Status() == IapOperationStatusType::NotInitialized) {
        if (Has(message, "product not found")) return StoreClassification{"preflight", "product_not_found"};
        if (Has(message, "available to purchase")) return StoreClassification{"preflight", "product_unavailable"};
        return StoreClassification{"preflight", "store_not_ready"};
    }
    return std::nullopt;
}

// The store's classification goes first, so one text can give two codes: a failed "Cannot connect"
// is network_or_store_connectivity from the store provider but destination_connect_failed from
// another. A store result without a classification falls through to the general tests.
std::string IAP::ReasonCode(const PurchaseResult* result) const {
    if (!result) return "unknown";
    // The null test matters: with both pointers null the comparison alone would be true.
    if (_activeProvider && _activeProvider == _storeProvider)
        if (auto classified = ClassifyStoreFailure(*result)) return classified->reason;
    if (result->Status() == IapOperationStatusType::NotInitialized) return "provider_not_initialized";
    if (result->Status() == IapOperationStatusType::Cancelled) return "user_cancelled";
    // Narrow markers are tested before broad ones: "Network timeout" gives request_timeout, and
    // "Unknown network error" gives network_error.
    const std::string message = Lower(result->ErrorText());
    if (Has(message, "cannot resolve")) return "dns_resolution_failed";
    if (Has(message, "cannot connect")) return "destination_connect_failed";
    if (Has(message, "timeout")) return "request_timeout";
    if (Has(message, "network")) return "network_error";
    if (Has(message, "unknown")) return "unknown_store_error";
    return "unclassified_failure";
}

// Follows the same order as ReasonCode, so that the stage and reason in one report come from the
// same classification.
std::string IAP::Stage(const PurchaseResult* result) const {
    if (!result) return "unknown";
    if (_activeProvider && _activeProvider == _storeProvider)
        if (auto classified = ClassifyStoreFailure(*result)) return classified->stage;
    if (result->Status() == IapOperationStatusType::NotInitialized) return "preflight";
    return "provider_request";
}

// Either source is enough to count as offline. Without a connection system the device's
// reachability decides alone.
bool IAP::IsInternetUnavailable() const {
    InternetConnectionSystem* connection = InternetConnectionSystem::Instance();
    if (connection && connection->IsOffline()) return true;
    return engine::Services::Device().Reachability() == engine::NetworkReachability::NotReachable;
}

// Builds "key=value" pairs joined by semicolons, with 1 or 0 for flags, read when the report is
// made rather than when the purchase failed. online=0 also stands for an absent connection system.
std::string IAP::FailureContext() const {
    InternetConnectionSystem* connection = InternetConnectionSystem::Instance();
    std::string context = "provider=" + ActiveProviderName();
    context += std::string(";providerReady=") + Flag(_activeProvider && _activeProvider->IsInitialized());
    context += std::string(";online=") + Flag(connection && connection->IsOnline());
    context += std::string(";reachability=") + ReachabilityName(engine::Services::Device().Reachability());
    // The three billing flags appear only when the store is the active provider; for another one
    // the keys are left out, not set to 0.
    if (_activeProvider && _activeProvider == _storeProvider) {
        const engine::IBillingService& billing = engine::Services::Billing();
        context += std::string(";storeProductsReady=") + Flag(billing.IsInitialized());
        context += std::string(";storeCanStartPurchase=") + Flag(billing.CanStartPurchase());
        context += std::string(";storePurchaseReady=") + Flag(billing.IsReadyToBuy());
    }
    return context;
}

void IAP::TryTrackPurchaseTrace(const std::string& stage, const std::string& reason) {
    if (_purchaseTraceSent || stage.empty() || reason.empty()) return;
    // Set before the filters below, so a suppressed reason uses up the trace as well: after
    // product_not_found, a later developer_error is not even examined until the flag is cleared.
    _purchaseTraceSent = true;
    if (OneOf(reason, SuppressedTraceReasons)) return;
    // A connectivity failure is traced only when the device seems online, which points at the
    // store's side.
    if (reason == "network_or_store_connectivity" && IsInternetUnavailable()) return;
    TrackIapError("[IAP Purchase Trace] Provider: " + ActiveProviderName() + ". Product: " +
                  std::string(engine::EnumName(_lastBoughtProduct)) + ". Stage: " + stage + ". Reason: " + reason);
}

// Success, cancellation and unrecognised failures return without spending the trace flag.
void IAP::TryTrackPurchaseTrace(const PurchaseResult& result) {
    if (!_activeProvider || _activeProvider != _storeProvider) return;
    if (result.Status() == IapOperationStatusType::Success || result.Status() == IapOperationStatusType::Cancelled) return;
    if (auto classified = ClassifyStoreFailure(result)) TryTrackPurchaseTrace(classified->stage, classified->reason);
}

// For a provider other than the store, "Cannot resolve host" gives dns_resolution_failed: reported
// while online, dropped while offline.
bool IAP::ShouldSuppressPurchaseFailureAnalytics(const PurchaseResult& result) const {
    const std::string reason = ReasonCode(&result);
    if (OneOf(reason, ExpectedReasons)) return true;
    return OneOf(reason, OfflineReasons) && IsInternetUnavailable();
}

void IAP::TrackPurchaseFailure(const PurchaseResult& result) {
    // Cancellation needs its own test because user_cancelled is in neither list. Success is not
    // filtered here, so callers pass failures only.
    if (result.Status() == IapOperationStatusType::Cancelled || ShouldSuppressPurchaseFailureAnalytics(result)) return;
    TrackIapError("[IAP Purchase Failed] Provider: " + ActiveProviderName() +
                  ". Product: " + std::string(engine::EnumName(result.Product())) +
                  ". Status: " + std::string(engine::EnumName(result.Status())) + ". ReasonCode: " + ReasonCode(&result) +
                  ". Stage: " + Stage(&result) + ". Context: " + FailureContext() + ". Error: " + result.ErrorText());
}

// Names the provider it is given, not the active one, and a null provider is allowed. No reason
// filter applies: every unsuccessful restore is reported.
void IAP::TrackRestoreResult(const Provider* provider, const std::string& source, const RestoreResult& result) {
    if (result.IsSuccess()) return;
    TrackIapError("[IAP Restore Failed] Provider: " + (provider ? provider->ProviderName() : std::string(UnknownProvider)) +
                  ". Source: " + source + ". Error: " + result.ErrorText());
}

// Sends at once when analytics is ready; otherwise a routine waits for it, one per text, each with
// its own deadline.
void IAP::TrackIapError(const std::string& text) {
    if (text.empty()) return;
    if (engine::Services::Analytics().IsInitialized()) {
        engine::Services::Analytics().ErrorEvent(engine::ErrorSeverity::Warning, text);
        return;
    }
    // A disabled manager starts no wait; the text goes to the log instead of being lost silently.
    if (!isActiveAndEnabled()) {
        engine::Log::Warning("[IAP] Analytics event skipped because SDK is not initialized. Event: error:" + text);
        return;
    }
    StartRoutine(WaitForAnalytics(text, Now() + AnalyticsInitWaitTimeout));
}

// Takes the text by value, since the routine outlives the caller's string and a reference would
// dangle after the first suspension.
engine::Routine IAP::WaitForAnalytics(std::string text, double deadline) {
    for (;;) {
        if (engine::Services::Analytics().IsInitialized()) {
            engine::Services::Analytics().ErrorEvent(engine::ErrorSeverity::Warning, text);
            co_return;
        }
        // Tested after readiness, so a service that is ready at the last wake still gets the
        // event. With a poll interval of 2 and a deadline 5 away, the checks fall at about 0, 2, 4
        // and 6, and the last one gives up.
        if (Now() >= deadline) {
            engine::Log::Warning("[IAP] Analytics event skipped because SDK is not initialized. Event: error:" + text);
            co_return;
        }
        const double next = Now() + AnalyticsInitPollInterval;
        auto due = [this, next] { return Now() >= next; };
        co_await engine::WaitUntil(due);
    }
}
