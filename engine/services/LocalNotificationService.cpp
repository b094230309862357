#include "engine/services/LocalNotificationService.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/OutputFile.h"

namespace engine {
namespace {

long long NowUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string UtcText(long long unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

bool ParseUtcText(const std::string& text, long long& out) {
    std::tm tm{};
    char zone = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &zone) != 7 ||
        zone != 'Z')
        return false;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    out = static_cast<long long>(timegm(&tm));
    return true;
}

std::string StringField(const Json& entry, const char* key) {
    const Json* value = entry.Find(key);
    return value && value->IsString() ? value->AsString() : std::string();
}

}  // namespace

LocalNotificationService::LocalNotificationService(std::filesystem::path dataDir)
    : path_(std::move(dataDir) / FileName) {
    ReadFile();
}

void LocalNotificationService::ReadFile() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        Json list = Json::Parse(text);
        if (!list.IsArray()) throw std::runtime_error("not a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& item = list[i];
            if (!item.IsObject()) continue;
            Entry entry;
            entry.notification.title = StringField(item, "title");
            entry.notification.text = StringField(item, "text");
            if (const Json* hours = item.Find("delayHours"); hours && hours->IsNumber())
                entry.notification.delayHours = hours->AsDouble();
            entry.notification.smallIcon = StringField(item, "smallIcon");
            entry.notification.largeIcon = StringField(item, "largeIcon");
            entry.notification.customData = StringField(item, "data");
            if (!ParseUtcText(StringField(item, "due"), entry.dueUnixSeconds)) continue;
            pending_.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        Log::Warning("[LocalNotificationService] " + path_.string() + " is not a schedule (" + e.what() +
                     "): starting from none");
        pending_.clear();
    }
}

void LocalNotificationService::DropShown() {
    const long long now = NowUnixSeconds();
    std::erase_if(pending_, [now](const Entry& e) { return e.dueUnixSeconds <= now; });
}

void LocalNotificationService::WriteFile() {
    DropShown();
    Json list = Json::Array();
    for (const Entry& e : pending_) {
        list.PushBack(Json::Object({{"title", e.notification.title},
                                    {"text", e.notification.text},
                                    {"delayHours", e.notification.delayHours},
                                    {"smallIcon", e.notification.smallIcon},
                                    {"largeIcon", e.notification.largeIcon},
                                    {"data", e.notification.customData},
                                    {"due", UtcText(e.dueUnixSeconds)}}));
    }
    std::string error;
    if (!WriteOutputFile(path_, list.Dump(2) + "\n", error)) Log::Warning("[LocalNotificationService] " + error);
}

void LocalNotificationService::Start() {
    if (started_) return;
    started_ = true;
    Log::Info("[LocalNotificationService] notifications are recorded in " + path_.string());
}

void LocalNotificationService::Schedule(const LocalNotification& notification) {
    if (!std::isfinite(notification.delayHours) || notification.delayHours < 0) {
        Log::Warning("[LocalNotificationService] \"" + notification.title + "\" has no delay from now: not scheduled");
        return;
    }
    Entry entry;
    entry.notification = notification;
    entry.dueUnixSeconds = NowUnixSeconds() + static_cast<long long>(std::llround(notification.delayHours * 3600.0));
    pending_.push_back(std::move(entry));
    WriteFile();
}

void LocalNotificationService::CancelAll() {
    pending_.clear();
    WriteFile();
}

}  // namespace engine
