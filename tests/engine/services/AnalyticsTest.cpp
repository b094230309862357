/*
 * Sends events through LocalAnalyticsService, then reads analytics.jsonl back and checks it line
 * by line. The fixture gives each test its own directory and parses each line of the file as a
 * separate JSON value. One test covers the shape of the event kinds, the other what happens before
 * Initialize and across two runs on the same directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/LocalAnalyticsService.h"

using engine::Json;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        // The constructor may ask for the current test's name, since GoogleTest sets it before it
        // builds the fixture. Removing the directory here clears what an interrupted earlier run
        // left, which would otherwise add to the line counts.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    ~AnalyticsTest() override { std::filesystem::remove_all(dir); }

    // The first test calls this while the service is still alive, so an event must have reached
    // the file by the time its call returns, not at destruction.
    std::vector<Json> Lines() const {
        std::vector<Json> out;
        std::ifstream in(dir / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(Json::Parse(line));
        return out;
    }

    std::filesystem::path dir;
};

TEST_F(AnalyticsTest, EveryEventKindIsOneParseableLineWithTypeNameFieldsAndTime) {
    // Neither this directory nor its parent exists at this point, so the service has to create
    // both.
    engine::LocalAnalyticsService analytics(dir / "nested");
    analytics.Initialize();
    EXPECT_TRUE(analytics.IsInitialized());
    analytics.DesignEvent("Tutorial:Step2", 3.5);
    analytics.DesignEvent("Menu:Open");
    analytics.AdEvent(engine::AdAction::RewardReceived, engine::AdFormat::Rewarded, "local", "Revive");
    analytics.BusinessEvent("USD", 199, "bundle", "starter_pack", "Shop");
    analytics.ProgressionEvent(engine::ProgressionStatus::Complete, {"Day", "-1"}, 120);
    // The quotes and the line break must be escaped in the file, or this event would spread over
    // two lines and the count of six would be off. The last two bytes are one UTF-8 character,
    // which must come back unchanged.
    analytics.ErrorEvent(engine::ErrorSeverity::Warning, "line \"one\"\nline two \xD0\x96");

    // Lines() reads from dir, so it is moved to where the service wrote.
    dir /= "nested";
    std::vector<Json> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);

    // regex_match needs the whole string to fit: exactly three decimals of a second and a closing
    // Z for UTC.
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (auto& l : lines) {
        ASSERT_TRUE(l.IsObject());
        EXPECT_TRUE(l["fields"].IsObject());
        EXPECT_TRUE(std::regex_match(l["time"].AsString(), iso)) << l["time"].AsString();
    }
    EXPECT_EQ(lines[0]["type"].AsString(), "design");
    EXPECT_EQ(lines[0]["name"].AsString(), "Tutorial:Step2");
    EXPECT_DOUBLE_EQ(lines[0]["fields"]["value"].AsDouble(), 3.5);
    // An event sent without a value leaves the key out instead of writing 0, so the two can be
    // told apart.
    EXPECT_FALSE(lines[1]["fields"].Contains("value"));

    EXPECT_EQ(lines[2]["type"].AsString(), "ad");
    EXPECT_EQ(lines[2]["fields"]["action"].AsString(), "RewardReceived");
    EXPECT_EQ(lines[2]["fields"]["format"].AsString(), "Rewarded");
    EXPECT_EQ(lines[2]["fields"]["placement"].AsString(), "Revive");

    EXPECT_EQ(lines[3]["type"].AsString(), "business");
    EXPECT_EQ(lines[3]["fields"]["amount"].AsInt(), 199);
    EXPECT_EQ(lines[3]["fields"]["currency"].AsString(), "USD");
    EXPECT_EQ(lines[3]["fields"]["itemId"].AsString(), "starter_pack");

    EXPECT_EQ(lines[4]["type"].AsString(), "progression");
    // The parts are joined with a colon for the name, so {"Day", "-1"} gives "Day:-1", while the
    // names field keeps them as a list.
    EXPECT_EQ(lines[4]["name"].AsString(), "Day:-1");
    EXPECT_EQ(lines[4]["fields"]["status"].AsString(), "Complete");
    EXPECT_EQ(lines[4]["fields"]["names"], Json::Array({"Day", "-1"}));
    EXPECT_EQ(lines[4]["fields"]["score"].AsInt(), 120);

    EXPECT_EQ(lines[5]["type"].AsString(), "error");
    EXPECT_EQ(lines[5]["fields"]["severity"].AsString(), "Warning");
    EXPECT_EQ(lines[5]["fields"]["message"].AsString(), "line \"one\"\nline two \xD0\x96");
}

TEST_F(AnalyticsTest, EventsBeforeInitializeAreDroppedAndARestartAppends) {
    {
        engine::LocalAnalyticsService analytics(dir);
        engine::LogCapture log;
        analytics.DesignEvent("Early");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "[LocalAnalyticsService] design event \"Early\" sent before Initialize"));
        analytics.Initialize();
        analytics.DesignEvent("First run");
    }
    {
        engine::LocalAnalyticsService analytics(dir);
        analytics.Initialize();
        analytics.DesignEvent("Second run");
    }
    std::vector<Json> lines = Lines();
    // Two lines prove two things: "Early" was not held back and written after Initialize, and the
    // second service added to the file instead of truncating it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"].AsString(), "First run");
    EXPECT_EQ(lines[1]["name"].AsString(), "Second run");
}

}  // namespace
