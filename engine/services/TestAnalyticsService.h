/*
 * Keeps analytics calls in memory as one list of a common record type, so a test can check the
 * order across kinds of event. Each event method starts its record through Make, which fills the
 * shared fields and the early flag, then adds its own fields and appends it. Initialize leaves the
 * list as it is, so early events remain visible.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/IAnalyticsService.h"

namespace engine {

// Records every call; events before Initialize are recorded too but flagged, so a test can catch
// a caller that sends too early.
class TestAnalyticsService : public IAnalyticsService {
public:
    // One shape for all kinds of event; fields that a kind does not use keep their defaults. Check
    // type before reading them: a "design" call also has adAction Show and amount 0.
    struct Call {
        std::string type;  // "design", "ad", "business", "progression", "error"
        std::string name;  // design name, placement, item id, joined progression names, message
        std::optional<double> value;
        AdAction adAction = AdAction::Show;
        AdFormat adFormat = AdFormat::Interstitial;
        std::string network;
        std::string currency;
        long long amount = 0;
        std::string itemType;
        std::string cartType;
        ProgressionStatus status = ProgressionStatus::Start;
        std::vector<std::string> names;
        std::optional<int> score;
        ErrorSeverity severity = ErrorSeverity::Info;
        bool beforeInitialize = false;
    };

    using IAnalyticsService::DesignEvent;

    void Initialize() override {
        // Counts repeats too, so a test can assert that startup initialises exactly once.
        ++initializeCalls;
        initialized = true;
    }
    bool IsInitialized() const override { return initialized; }
    void DesignEvent(const std::string& name, std::optional<double> value) override {
        Call c = Make("design", name);
        c.value = value;
        calls.push_back(std::move(c));
    }
    void AdEvent(AdAction action, AdFormat format, const std::string& network,
                 const std::string& placement) override {
        Call c = Make("ad", placement);
        c.adAction = action;
        c.adFormat = format;
        c.network = network;
        calls.push_back(std::move(c));
    }
    void BusinessEvent(const std::string& currency, long long amount, const std::string& itemType,
                       const std::string& itemId, const std::string& cartType) override {
        Call c = Make("business", itemId);
        c.currency = currency;
        c.amount = amount;
        c.itemType = itemType;
        c.cartType = cartType;
        calls.push_back(std::move(c));
    }
    void ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& names,
                          std::optional<int> score) override {
        std::string joined;
        // Puts a colon between names: {"world1", "level3"} becomes "world1:level3". The list is
        // stored in names as well, because a name that itself holds a colon could not be split
        // back out of the joined form.
        for (auto& n : names) joined += (joined.empty() ? "" : ":") + n;
        Call c = Make("progression", joined);
        c.status = status;
        c.names = names;
        c.score = score;
        calls.push_back(std::move(c));
    }
    void ErrorEvent(ErrorSeverity severity, const std::string& message) override {
        Call c = Make("error", message);
        c.severity = severity;
        calls.push_back(std::move(c));
    }

    // The recorded calls of one type, in order.
    std::vector<Call> OfType(const std::string& type) const {
        // Holds copies, so the result stays valid while further events are recorded; a type that
        // was not recorded gives an empty vector.
        std::vector<Call> out;
        for (auto& c : calls)
            if (c.type == type) out.push_back(c);
        return out;
    }

    bool initialized = false;
    int initializeCalls = 0;
    std::vector<Call> calls;

private:
    Call Make(const char* type, const std::string& name) const {
        Call c;
        c.type = type;
        c.name = name;
        // Fixed when the event arrives, so a later Initialize does not clear the flag on earlier
        // calls.
        c.beforeInitialize = !initialized;
        return c;
    }
};

}  // namespace engine
