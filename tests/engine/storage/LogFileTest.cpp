/*
 * Runs the real Log and LogFile against a temporary directory and reads back the text they leave
 * there. LogFile is used through static calls, so the open file is state shared between tests, and
 * the fixture closes it after each one. The tests cover rotation on Open, the cutting of very long
 * lines, the size cap and a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/LogFile.h"
#include "tests/engine/storage/TempDir.h"

using namespace engine;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() { Log::SetConsoleEnabled(false); }
    // This body runs before the member dir is destroyed, so the log file is closed while its
    // directory is still held. It also runs when an ASSERT ends a test early.
    ~LogFileTest() override {
        LogFile::Close();
        Log::SetConsoleEnabled(true);
    }
    kvtest::TempDir dir;
};

TEST_F(LogFileTest, EachRunWritesItsLinesAndKeepsTheRunBeforeAsDotOne) {
    ASSERT_TRUE(LogFile::Open(dir / LogFile::FileName));
    Log::Warning("[Test] first run");
    // Each Open moves the last run's file to the .1 name. After the third Open, the second run is
    // in .1 and the first run is gone.
    ASSERT_TRUE(LogFile::Open(dir / LogFile::FileName));
    Log::Info("[Test] second run");
    ASSERT_TRUE(LogFile::Open(dir / LogFile::FileName));
    Log::Error("[Test] third run");
    LogFile::Close();
    Log::Info("[Test] after closing");

    const std::string current = dir.Read("kelvaro.log");
    const std::string previous = dir.Read("kelvaro.log.1");
    EXPECT_NE(current.find("[error] [Test] third run\n"), std::string::npos) << current;
    EXPECT_NE(previous.find("[info] [Test] second run\n"), std::string::npos) << previous;
    EXPECT_EQ(current.find("second run"), std::string::npos);
    EXPECT_EQ(current.find("after closing"), std::string::npos);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"kelvaro.log", "kelvaro.log.1"})) << "two runs kept, no more";
}

// One line of megabytes is cut, so the lines after it still fit under the file's cap.
TEST_F(LogFileTest, AHugeLineIsCutAndTheNextOneIsKept) {
    ASSERT_TRUE(LogFile::Open(dir / LogFile::FileName));
    // The length reported below counts the whole message: 7 bytes of "[Test] " plus 8388608
    // letters make 8388615.
    Log::Warning("[Test] " + std::string(8u << 20, 'y'));
    Log::Info("[Test] the original was kept as save.unreadable-1");
    LogFile::Close();
    const std::string text = dir.Read("kelvaro.log");
    EXPECT_LT(text.size(), 2 * Log::MaxLineBytes);
    EXPECT_NE(text.find("yyyy... (8388615 bytes)"), std::string::npos);
    EXPECT_NE(text.find("the original was kept as save.unreadable-1"), std::string::npos);
    // A cut never splits a character.
    EXPECT_EQ(EchoValue(std::string(EchoLimit, 'a')), std::string(EchoLimit, 'a'));
    // The two-byte character fills bytes 200 and 201. The cut drops it whole and leaves 199
    // letters, while the reported length is that of the full value: 199 + 2 + 100 = 301.
    const std::string cut = EchoValue(std::string(199, 'a') + "\xC3\xA9" + std::string(100, 'b'));
    EXPECT_EQ(cut, std::string(199, 'a') + "... (301 bytes)");
}

TEST_F(LogFileTest, AFileStopsAtItsCapWithALastLineSayingSo) {
    constexpr std::uintmax_t cap = 4096;
    ASSERT_TRUE(LogFile::Open(dir / LogFile::FileName, cap));
    // Each message is at least 42 bytes, so a thousand of them go far past the 4096-byte cap.
    for (int i = 0; i < 1000; ++i) Log::Info("[Test] line " + std::to_string(i) + " of a loop that logs too much");
    LogFile::Close();

    const std::string text = dir.Read("kelvaro.log");
    EXPECT_LE(text.size(), cap);
    EXPECT_NE(text.find("[Test] line 0 "), std::string::npos);
    EXPECT_EQ(text.find("[Test] line 999 "), std::string::npos);
    // The text ends in a newline, so the search starts one byte before it to find the end of the
    // line above.
    const std::string lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_NE(lastLine.find("[warning] [LogFile] the log reached its size limit"), std::string::npos) << lastLine;
}

TEST_F(LogFileTest, AnUnwritablePlaceIsReportedAndTheGameLogsOn) {
    // A plain file standing where a directory is needed makes the path impossible to open.
    dir.Write("not-a-directory", "");
    LogCapture log;
    EXPECT_FALSE(LogFile::Open(dir / "not-a-directory" / LogFile::FileName));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot write the log file"));
    EXPECT_FALSE(LogFile::IsOpen());
}

}  // namespace
