/*
 * Simulates a games service on the desktop: sign-ins and reports get a configured answer after a
 * delay, and each answer is written to a file. A call fixes its result at once and hands a closure
 * to AnswerLater, which posts it to the main-thread queue. AnswerWhenDue posts it again until its
 * time has come, then the closure records the answer and runs the caller's callback. Both
 * constructors end with Settle, which corrects the settings before a call can use them.
 */
#include "engine/services/LocalGamesService.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

std::string UtcTimestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

std::string ReadWhole(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) ok = false;
    return text;
}

}  // namespace

LocalGamesService::LocalGamesService(std::filesystem::path dataDir)
    : path_(dataDir / FileName) {
    // The order gives precedence: the data directory's file is read over the content's settings,
    // and Settle then checks the result of both.
    LoadSettings(settings_, "LocalGamesSettings");
    std::string why;
    if (!ReadDataDirectorySettings(dataDir, settings_, why))
        Log::Warning("[LocalGamesService] " + why + ": using the content's settings");
    Settle();
}

LocalGamesService::LocalGamesService(std::filesystem::path dataDir, LocalGamesSettings settings)
    : path_(std::move(dataDir) / FileName), settings_(std::move(settings)) {
    Settle();
}

bool LocalGamesService::ReadDataDirectorySettings(const std::filesystem::path& dataDir,
                                                  LocalGamesSettings& settings, std::string& why) {
    const std::filesystem::path path = dataDir / SettingsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    bool readOk = false;
    const std::string text = ReadWhole(path, readOk);
    if (!readOk) {
        why = "cannot read " + path.string();
        return false;
    }
    try {
        Json json = Json::Parse(text);
        if (!json.IsObject()) throw SaveFormatError("expected an object");
        // Reading goes into a copy, so an exception halfway leaves the caller's settings
        // untouched. The object check above throws into the same catch, which turns the failure
        // into a reason.
        LocalGamesSettings copy = settings;
        JsonReader reader(ReadMode::Settings, "[LocalGamesService] " + path.string() + ":");
        reader.Read(json, copy);
        settings = copy;
        return true;
    } catch (const std::exception& e) {
        why = path.string() + " is not usable (" + e.what() + ")";
        return false;
    }
}

void LocalGamesService::Settle() {
    if (settings_.FailReports < 0) {
        Log::Warning("[LocalGamesService] FailReports below 0; using 0");
        settings_.FailReports = 0;
    }
    // An infinite delay would keep an answer in the queue for ever, so isfinite is checked as well
    // as the sign.
    if (!std::isfinite(settings_.AnswerDelaySeconds) || settings_.AnswerDelaySeconds < 0) {
        Log::Warning("[LocalGamesService] AnswerDelaySeconds is not a number of seconds from 0; using 0.5");
        settings_.AnswerDelaySeconds = 0.5f;
    }
}

namespace {

// An answer waiting for its time. Only the queued task holds it, so a run that ends (or a service
// that goes) before the answer is due frees it with the queue instead of keeping it alive.
struct PendingAnswer {
    double due = 0;
    std::function<void()> answer;
    std::weak_ptr<void> alive;
};

void AnswerWhenDue(std::shared_ptr<PendingAnswer> pending) {
    // The closures hold a plain this, so an answer whose service is gone is dropped without
    // calling it.
    if (pending->alive.expired()) return;
    // The small margin absorbs rounding: with due at 5.5, a clock summed from frame steps to
    // 5.4999999999 counts as on time instead of costing one more frame.
    if (Time::realtimeSinceStartup() + 1e-9 < pending->due) {
        // The queue runs what was posted before each drain only, so waiting costs one check a frame.
        MainThreadQueue::Main().Post([pending = std::move(pending)]() mutable { AnswerWhenDue(std::move(pending)); });
        return;
    }
    pending->answer();
}

}  // namespace

void LocalGamesService::AnswerLater(std::function<void()> answer) {
    auto pending = std::make_shared<PendingAnswer>();
    // Even with a delay of 0 the answer goes through the queue, so it doesn't arrive inside the
    // call.
    pending->due = Time::realtimeSinceStartup() + settings_.AnswerDelaySeconds;
    pending->answer = std::move(answer);
    pending->alive = lifetime_.Watch();
    MainThreadQueue::Main().Post([pending = std::move(pending)]() mutable { AnswerWhenDue(std::move(pending)); });
}

void LocalGamesService::Record(Json line) {
    // Set by a failed open or write; from then on answers still reach their callers but leave no
    // line.
    if (openFailed_) return;
    if (!out_.is_open()) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
        if (!out_) {
            openFailed_ = true;
            Log::Warning("[LocalGamesService] cannot open " + path_.string() + ": answers will not be recorded");
            return;
        }
    }
    // The wall clock says when it happened; the game's real-time clock, which a headless run steps
    // faster than the wall clock, says how far into the run.
    line.Set("sinceStart", Time::realtimeSinceStartup());
    line.Set("time", UtcTimestamp());
    out_ << line.Dump() << '\n';
    out_.flush();
    if (!out_) {
        openFailed_ = true;
        Log::Warning("[LocalGamesService] writing " + path_.string() + " failed");
    }
}

void LocalGamesService::SignIn(std::function<void(SignInStatus)> onDone) {
    const SignInStatus status = settings_.SignInStatus;
    AnswerLater([this, status, onDone = std::move(onDone)] {
        // Set before the callback runs, so IsSignedIn already agrees with the status the caller
        // receives. A later failed sign-in clears it again.
        signedIn_ = status == SignInStatus::Success;
        Record(Json::Object({{"type", "signIn"},
                             {"status", std::string(EnumName(status))},
                             {"ok", status == SignInStatus::Success}}));
        if (onDone) onDone(status);
    });
}

void LocalGamesService::ReportAchievementProgress(const std::string& achievementId, double progress,
                                                  std::function<void(bool ok)> onDone) {
    // Counted at the call and not at the answer, so call order decides which reports fail. With
    // FailReports 2, counts 0 and 1 answer false and the third report, at count 2, answers true.
    const bool ok = reports_++ >= settings_.FailReports;
    AnswerLater([this, achievementId, progress, ok, onDone = std::move(onDone)] {
        Record(Json::Object({{"type", "achievement"}, {"id", achievementId}, {"progress", progress}, {"ok", ok}}));
        if (onDone) onDone(ok);
    });
}

void LocalGamesService::ReportLeaderboardScore(const std::string& leaderboardId, long long score,
                                               std::function<void(bool ok)> onDone) {
    // Shares the counter with achievements: with FailReports 1, a failed achievement report lets
    // the next score succeed.
    const bool ok = reports_++ >= settings_.FailReports;
    AnswerLater([this, leaderboardId, score, ok, onDone = std::move(onDone)] {
        Record(Json::Object({{"type", "score"}, {"leaderboard", leaderboardId}, {"score", score}, {"ok", ok}}));
        if (onDone) onDone(ok);
    });
}

// Has no screen to open, and writes only a log message, not a line in the file.
void LocalGamesService::ShowLeaderboard(const std::string& leaderboardId) {
    Log::Info("[LocalGamesService] no leaderboard screen on this platform (\"" + leaderboardId + "\")");
}

}  // namespace engine
