#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/services/IAdsService.h"

namespace engine {

enum class AdAction { Request, Loaded, Show, FailedShow, Clicked, RewardReceived };
enum class ProgressionStatus { Start, Complete, Fail };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

const char* ToString(AdAction action);
const char* ToString(AdFormat format);
const char* ToString(ProgressionStatus status);
const char* ToString(ErrorSeverity severity);

// Gameplay telemetry. Events sent before Initialize are dropped with a warning, as the providers do.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // name is a colon-separated path ("Tutorial:Step2").
    virtual void DesignEvent(const std::string& name, std::optional<double> value) = 0;
    virtual void AdEvent(AdAction action, AdFormat format, const std::string& network,
                         const std::string& placement) = 0;
    // amount is in the currency's minor units (cents).
    virtual void BusinessEvent(const std::string& currency, long long amount,
                               const std::string& itemType, const std::string& itemId,
                               const std::string& cartType) = 0;
    // names: one to three levels, outermost first.
    virtual void ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& names,
                                  std::optional<int> score) = 0;
    virtual void ErrorEvent(ErrorSeverity severity, const std::string& message) = 0;

    void DesignEvent(const std::string& name) { DesignEvent(name, std::nullopt); }
};

}  // namespace engine
