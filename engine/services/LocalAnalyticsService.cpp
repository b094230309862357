/*
 * Turns each analytics call into a JSON object and appends it as one line to a file. The public
 * event methods build the event's own fields and pass them with a type and a name to Write, which
 * adds the UTC time, writes the line and flushes it. Initialize must run first, as Write drops
 * events sent before it with a warning. One mutex covers opening and writing, and once either
 * fails, later events are dropped silently.
 */
#include "engine/services/LocalAnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string UtcTimestamp() {
    using namespace std::chrono;
    // One reading of the clock gives both the seconds and the milliseconds, so the two parts can't
    // come from different instants; 1738324800123 ms since the epoch leaves 123 after the modulo.
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(std::filesystem::path dataDir)
    : path_(std::move(dataDir) / FileName) {}

void LocalAnalyticsService::Initialize() {
    std::lock_guard lock(mutex_);
    if (initialized_) return;
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
        // The service still counts as initialized after a failed open: callers go on as usual, and
        // Write returns early without repeating the warning for every event.
        failed_ = true;
        Log::Warning("[LocalAnalyticsService] cannot open " + path_.string() +
                     ": events will not be written");
    }
    initialized_ = true;
}

void LocalAnalyticsService::Write(const char* type, const std::string& name, Json fields) {
    std::lock_guard lock(mutex_);
    if (!initialized_) {
        Log::Warning(std::string("[LocalAnalyticsService] ") + type + " event \"" + name +
                     "\" sent before Initialize: dropped");
        return;
    }
    if (failed_) return;
    // The time is taken under the lock, so lines from several threads are stamped in the order
    // they are written.
    Json line = Json::Object({{"type", type},
                              {"name", name},
                              {"fields", std::move(fields)},
                              {"time", UtcTimestamp()}});
    out_ << line.Dump() << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        Log::Warning("[LocalAnalyticsService] writing " + path_.string() + " failed");
    }
}

void LocalAnalyticsService::DesignEvent(const std::string& name, std::optional<double> value) {
    Json fields = Json::Object();
    // Without a value the event keeps an empty fields object, so an absent value differs from 0 in
    // the file.
    if (value) fields.Set("value", *value);
    Write("design", name, std::move(fields));
}

void LocalAnalyticsService::AdEvent(AdAction action, AdFormat format, const std::string& network,
                                    const std::string& placement) {
    Write("ad", placement,
          Json::Object({{"action", ToString(action)},
                        {"format", ToString(format)},
                        {"network", network},
                        {"placement", placement}}));
}

void LocalAnalyticsService::BusinessEvent(const std::string& currency, long long amount,
                                          const std::string& itemType, const std::string& itemId,
                                          const std::string& cartType) {
    Write("business", itemType + ":" + itemId,
          Json::Object({{"currency", currency},
                        {"amount", amount},
                        {"itemType", itemType},
                        {"itemId", itemId},
                        {"cartType", cartType}}));
}

void LocalAnalyticsService::ProgressionEvent(ProgressionStatus status,
                                             const std::vector<std::string>& names,
                                             std::optional<int> score) {
    std::string path;
    Json list = Json::Array();
    // The names joined with ':' become the event's name, and the list keeps them apart: "World1"
    // and "Level2" give "World1:Level2". An empty list gives an empty name.
    for (auto& n : names) {
        if (!path.empty()) path += ':';
        path += n;
        list.PushBack(n);
    }
    Json fields = Json::Object({{"status", ToString(status)}, {"names", std::move(list)}});
    if (score) fields.Set("score", *score);
    Write("progression", path, std::move(fields));
}

void LocalAnalyticsService::ErrorEvent(ErrorSeverity severity, const std::string& message) {
    Write("error", ToString(severity),
          Json::Object({{"severity", ToString(severity)}, {"message", message}}));
}

}  // namespace engine
