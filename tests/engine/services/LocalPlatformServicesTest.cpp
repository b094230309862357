// The desktop's stand-ins for the games service and the local notifications: how they answer and
// what they leave in the data directory.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/LocalNotificationService.h"
#include "tests/engine/storage/TempDir.h"

using engine::Json;

namespace {

// Clock and main queue are shared by the whole process, so both are reset before and after each
// test. A leftover answer or an advanced clock would change when the next test's answers fall due.
class LocalPlatformTest : public ::testing::Test {
protected:
    LocalPlatformTest() {
        engine::Time::Reset();
        engine::MainThreadQueue::Main().Clear();
    }
    ~LocalPlatformTest() override {
        engine::MainThreadQueue::Main().Clear();
        engine::Time::Reset();
    }
    // One frame of the loop: the clocks move on, then the queue is drained.
    static void Frame(float seconds = 0.25f) {
        // Clock first, then queue: turned round, the drain would still see the time of the frame
        // before.
        engine::Time::BeginFrame(seconds);
        engine::MainThreadQueue::Main().Drain();
    }
    // Reads the games service's record, one JSON value per line, and works while the service is
    // still alive.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::istringstream in(dir.Read(engine::LocalGamesService::FileName));
        for (std::string line; std::getline(in, line);) lines.push_back(Json::Parse(line));
        return lines;
    }

    kvtest::TempDir dir;
};

TEST_F(LocalPlatformTest, FailReportsFailsExactlyTheFirstReportsAndEveryAnswerIsRecorded) {
    engine::LocalGamesSettings settings;
    // One counter covers both kinds of report. "first" and "board" use up the two failures and
    // "second" succeeds, while the sign-in before them neither fails nor takes one.
    settings.FailReports = 2;
    // Even without a delay the answers wait for the next frame, which the two checks before
    // Frame() confirm.
    settings.AnswerDelaySeconds = 0.0f;
    engine::LocalGamesService games(dir.path(), settings);
    std::vector<std::string> answers;
    std::optional<engine::SignInStatus> signIn;
    games.SignIn([&](engine::SignInStatus s) { signIn = s; });
    games.ReportAchievementProgress("first", 100.0, [&](bool ok) { answers.push_back(ok ? "ok" : "fail"); });
    games.ReportLeaderboardScore("board", 74, [&](bool ok) { answers.push_back(ok ? "ok" : "fail"); });
    games.ReportAchievementProgress("second", 100.0, [&](bool ok) { answers.push_back(ok ? "ok" : "fail"); });
    EXPECT_FALSE(signIn) << "never inside the call";
    EXPECT_TRUE(answers.empty());
    Frame();
    EXPECT_EQ(signIn, engine::SignInStatus::Success);
    EXPECT_TRUE(games.IsSignedIn());
    EXPECT_EQ(answers, (std::vector<std::string>{"fail", "fail", "ok"}));

    const std::vector<Json> lines = Lines();
    // The sign-in and the three reports, in the order of the calls. Failed reports are recorded as
    // well, with ok set to false.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["type"].AsString(), "signIn");
    EXPECT_TRUE(lines[0]["ok"].AsBool());
    EXPECT_EQ(lines[1]["type"].AsString(), "achievement");
    EXPECT_EQ(lines[1]["id"].AsString(), "first");
    EXPECT_EQ(lines[1]["progress"].AsDouble(), 100.0);
    EXPECT_FALSE(lines[1]["ok"].AsBool());
    EXPECT_EQ(lines[2]["type"].AsString(), "score");
    EXPECT_EQ(lines[2]["leaderboard"].AsString(), "board");
    EXPECT_EQ(lines[2]["score"].AsInt(), 74);
    EXPECT_FALSE(lines[2]["ok"].AsBool());
    EXPECT_TRUE(lines[3]["ok"].AsBool());
    for (const Json& line : lines) EXPECT_EQ(line["time"].AsString().back(), 'Z');
}

TEST_F(LocalPlatformTest, AnswersWaitTheirDelayOnTheRealTimeClock) {
    engine::LocalGamesSettings settings;
    // The delay keeps its default. No answer has come at 0.25 seconds and it is there at 0.5; both
    // values are exact in binary, so the sum meets the limit without rounding.
    settings.SignInStatus = engine::SignInStatus::Canceled;
    engine::LocalGamesService games(dir.path(), settings);
    std::optional<engine::SignInStatus> signIn;
    games.SignIn([&](engine::SignInStatus s) { signIn = s; });
    Frame(0.25f);
    EXPECT_FALSE(signIn);
    Frame(0.25f);
    EXPECT_EQ(signIn, engine::SignInStatus::Canceled);
    // An answer has arrived, but only a successful one may count as signed in.
    EXPECT_FALSE(games.IsSignedIn());
}

TEST_F(LocalPlatformTest, TheDataDirectorysSettingsReplaceTheContentsUnlessTheyDoNotParse) {
    // Written before the service is built, since the settings are read during construction.
    dir.Write(engine::LocalGamesService::SettingsFileName, R"({"SignInStatus": "Failed", "FailReports": 1})");
    {
        engine::LocalGamesService games(dir.path());
        EXPECT_EQ(games.settings().SignInStatus, engine::SignInStatus::Failed);
        EXPECT_EQ(games.settings().FailReports, 1);
        EXPECT_FLOAT_EQ(games.settings().AnswerDelaySeconds, 0.5f) << "a field it leaves out keeps the content's";
    }
    // Text that is not JSON, JSON that is not an object, and a field of the wrong type. Each must
    // leave the settings as they were and log exactly one line.
    for (const char* broken : {"{ not json", "[1, 2]", R"({"FailReports": "many"})"}) {
        dir.Write(engine::LocalGamesService::SettingsFileName, broken);
        // Created before the service, so that what its constructor logs is captured.
        engine::LogCapture log;
        engine::LocalGamesService games(dir.path());
        EXPECT_EQ(games.settings().SignInStatus, engine::SignInStatus::Success) << broken;
        EXPECT_EQ(games.settings().FailReports, 0) << broken;
        EXPECT_EQ(log.Count("[LocalGamesService]"), 1) << broken;
    }
}

TEST_F(LocalPlatformTest, TheNotificationFileHoldsWhatIsStillScheduled) {
    {
        engine::LocalNotificationService notifications(dir.path());
        notifications.Start();
        // The fields are title, text, delay in hours, small icon, large icon and data, as the
        // checks on the file below show.
        notifications.Schedule({"Fire", "It is out", 6.0, "kelvaro", "survival", "Notification #0"});
        notifications.Schedule({"Story", "Come back", 72.0, "kelvaro", "survival", "Notification #1"});
        // Read while the service is alive, so Schedule itself must write the file and not leave
        // that to the destructor.
        const Json list = Json::Parse(dir.Read(engine::LocalNotificationService::FileName));
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0]["title"].AsString(), "Fire");
        EXPECT_EQ(list[0]["text"].AsString(), "It is out");
        EXPECT_EQ(list[0]["delayHours"].AsDouble(), 6.0);
        EXPECT_EQ(list[0]["smallIcon"].AsString(), "kelvaro");
        EXPECT_EQ(list[0]["largeIcon"].AsString(), "survival");
        EXPECT_EQ(list[1]["data"].AsString(), "Notification #1");
        EXPECT_EQ(list[0]["due"].AsString().back(), 'Z');
        // Times written in one fixed format and one zone sort as text in the order of time, so
        // comparing strings is enough: 6 hours comes before 72.
        EXPECT_LT(list[0]["due"].AsString(), list[1]["due"].AsString());
    }
    {
        // A later run starts from the schedule the last one left.
        engine::LocalNotificationService notifications(dir.path());
        // The schedule is there right after construction, without a call to Start.
        EXPECT_EQ(notifications.pending().size(), 2u);
        notifications.CancelAll();
        EXPECT_EQ(Json::Parse(dir.Read(engine::LocalNotificationService::FileName)).size(), 0u);
        // Cancelling leaves an empty list in the file, which a later run can still parse.
        EXPECT_TRUE(Json::Parse(dir.Read(engine::LocalNotificationService::FileName)).IsArray());
    }
    // The stored due time decides, not the delay: one hour counted from now would still lie ahead,
    // but this due time is long past. The old entry is therefore gone once the file is written
    // again, and only the new one remains.
    dir.Write(engine::LocalNotificationService::FileName,
              R"([{"title":"Old","delayHours":1,"data":"x","due":"2001-01-01T00:00:00Z"}])");
    engine::LocalNotificationService notifications(dir.path());
    notifications.Schedule({"New", "", 1.0, "", "", "y"});
    const Json list = Json::Parse(dir.Read(engine::LocalNotificationService::FileName));
    ASSERT_EQ(list.size(), 1u) << "one whose time has come was shown";
    EXPECT_EQ(list[0]["title"].AsString(), "New");
}

}  // namespace
