/*
 * Declares an analytics service that writes events to a local file. The event methods share the
 * private Write, which needs Initialize to have opened the stream first.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "engine/services/IAnalyticsService.h"

namespace engine {

// A forward declaration is enough here, because Json appears only as a parameter type of a
// declared function.
class Json;

// Writes each event as one JSON object per line to "analytics.jsonl" in the data directory:
// {"type":"design","name":"Tutorial:Step2","fields":{"value":3.0},"time":"2025-01-31T12:00:00.000Z"}.
// Lines are flushed at once, so a crash loses nothing already sent.
class LocalAnalyticsService : public IAnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit LocalAnalyticsService(std::filesystem::path dataDir);

    using IAnalyticsService::DesignEvent;

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void DesignEvent(const std::string& name, std::optional<double> value) override;
    void AdEvent(AdAction action, AdFormat format, const std::string& network,
                 const std::string& placement) override;
    void BusinessEvent(const std::string& currency, long long amount, const std::string& itemType,
                       const std::string& itemId, const std::string& cartType) override;
    void ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& names,
                          std::optional<int> score) override;
    void ErrorEvent(ErrorSeverity severity, const std::string& message) override;

    const std::filesystem::path& FilePath() const { return path_; }

private:
    void Write(const char* type, const std::string& name, Json fields);

    std::filesystem::path path_;
    // Held by Initialize and Write for their whole run, so the stream and both flags change under
    // it and lines don't interleave.
    std::mutex mutex_;
    std::ofstream out_;
    bool initialized_ = false;
    // Set by a failed open or write and not cleared again, so one failure ends writing for this
    // object's life.
    bool failed_ = false;
};

}  // namespace engine
