// The survival leaderboard's score, its pending flag and its reports over the games service's test
// double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/TestGamesService.h"
#include "game/progression/AchievementsHandler.h"
#include "game/progression/LeaderboardHandler.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/shell/ShellTest.h"

namespace {

class LeaderboardTest : public kvtest::ShellTest {
protected:
    LeaderboardTest() {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        leaderboard = engine::GameObject::Create("Systems")->AddComponent<LeaderboardHandler>();
        leaderboard->SetLeaderboardId("board");
        SaveSystem::OnSave.Add([this](bool) { ++writes; });
        Frame();
    }
    ~LeaderboardTest() override { SaveSystem::OnSave.Clear(); }

    void Pass(float seconds) { Frames(static_cast<int>(seconds * 4.0f + 0.5f), 0.25f); }
    SaveData& Data() { return *saves->Data(); }
    std::vector<long long> Scores() const {
        std::vector<long long> out;
        for (const auto& r : doubles.games->scores) {
            EXPECT_EQ(r.leaderboardId, "board");
            out.push_back(r.score);
        }
        return out;
    }
    void At(int day, int hour, int minute) { clock->SetTime((day * 24 + hour) * 60 + minute); }

    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
    LeaderboardHandler* leaderboard = nullptr;
    int writes = 0;
};

TEST(LeaderboardScoreTest, TenthsOfAGameDayRoundedDown) {
    struct Case {
        int day, hour, minute;
        long long score;
    };
    for (const Case& c : std::vector<Case>{{0, 10, 0, 4}, {0, 23, 59, 9}, {3, 12, 0, 35}, {7, 10, 0, 74}, {0, 2, 23, 0},
                                           {0, 2, 24, 1}, {365, 0, 0, 3650}})
        EXPECT_EQ(LeaderboardHandler::SurvivalScore(c.day, c.hour, c.minute), c.score)
            << c.day << " " << c.hour << ":" << c.minute;
}

TEST_F(LeaderboardTest, TheBestScoreRisesWithTheClockAndNeverFalls) {
    At(3, 12, 0);
    EXPECT_EQ(Data().BestSurvivalLeaderboardScore, 35);
    EXPECT_TRUE(Data().IsLeaderboardScorePending);
    Data().IsLeaderboardScorePending = false;
    At(1, 0, 0);
    leaderboard->OnPlayerStateLoaded();
    EXPECT_EQ(Data().BestSurvivalLeaderboardScore, 35) << "a slot with less time than another's best";
    EXPECT_FALSE(Data().IsLeaderboardScorePending);
    writes = 0;
    Pass(1.0f);
    EXPECT_EQ(writes, 1) << "one meta save for the rise";
    EXPECT_TRUE(Scores().empty()) << "not signed in";
}

TEST_F(LeaderboardTest, AFailureHoldsTheNextReportFifteenSecondsEvenThroughANewHour) {
    doubles.games->signedIn = true;
    doubles.games->reportResult = false;
    At(0, 10, 0);
    Pass(0.5f);
    EXPECT_EQ(Scores(), (std::vector<long long>{4}));
    EXPECT_TRUE(Data().IsLeaderboardScorePending);
    doubles.games->reportResult = true;
    At(0, 12, 0);
    Pass(14.0f);
    EXPECT_EQ(Scores(), (std::vector<long long>{4})) << "the new hour's better score waits too";
    Pass(1.5f);
    EXPECT_EQ(Scores(), (std::vector<long long>{4, 5}));
    EXPECT_FALSE(Data().IsLeaderboardScorePending);
    Pass(20.0f);
    EXPECT_EQ(Scores().size(), 2u) << "one retry per failure";
}

TEST_F(LeaderboardTest, ASignInDuringAReportKeepsTheFlagForTheReportAfterIt) {
    doubles.games->signedIn = true;
    At(0, 10, 0);
    ASSERT_TRUE(leaderboard->IsSyncInProgress());
    AchievementsHandler::OnGpgsAuthenticated.Invoke();
    EXPECT_EQ(Scores().size(), 1u) << "one report at a time";
    Pass(0.25f);
    EXPECT_TRUE(Data().IsLeaderboardScorePending) << "the success belongs to the sign-in before";
    EXPECT_EQ(Scores(), (std::vector<long long>{4, 4}));
    Pass(0.25f);
    EXPECT_FALSE(Data().IsLeaderboardScorePending);
    EXPECT_EQ(leaderboard->AuthenticationGeneration(), 1);
}

TEST_F(LeaderboardTest, ABestOfZeroIsNeverReported) {
    doubles.games->signedIn = true;
    Data().IsLeaderboardScorePending = true;
    AchievementsHandler::OnGpgsAuthenticated.Invoke();
    leaderboard->TrySyncLeaderboardScore();
    leaderboard->OnApplicationFocus(true);
    Pass(1.0f);
    EXPECT_TRUE(Scores().empty());
}

TEST_F(LeaderboardTest, LeavingOrPausingTheGameWritesAtOnce) {
    for (auto leave : {+[](LeaderboardHandler* l) { l->OnApplicationFocus(false); },
                       +[](LeaderboardHandler* l) { l->OnApplicationPause(true); }}) {
        writes = 0;
        At(clock->ActiveDay() + 1, 10, 0);
        EXPECT_TRUE(leaderboard->IsSaveScheduled());
        leave(leaderboard);
        EXPECT_EQ(writes, 1);
        EXPECT_FALSE(leaderboard->IsSaveScheduled());
    }
}

TEST(LeaderboardSaveTest, ANegativeBestInTheFileIsLoggedAndReadAsZero) {
    engine::LogCapture log;
    SaveData data;
    SaveDataFromJson(engine::Json::Parse(R"({"BestSurvivalLeaderboardScore": -12, "IsLeaderboardScorePending": true})"),
                     data);
    EXPECT_EQ(data.BestSurvivalLeaderboardScore, 0);
    EXPECT_TRUE(log.Contains("BestSurvivalLeaderboardScore"));
}

}  // namespace
