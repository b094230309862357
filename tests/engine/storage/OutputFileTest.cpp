#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/storage/OutputFile.h"
#include "engine/storage/TempDir.h"

namespace {

// An output that cannot be written whole leaves the file it would replace as it was, and no
// temporary file beside it; the error says why.
TEST(OutputFileTest, AWriteThatFailsLeavesTheOldFileWhole) {
    kvtest::TempDir dir;
    dir.Write("shot.png", "old picture");
    std::string error;
    // A disk that fills up mid-write, as far as the writer can tell: the file size limit.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = engine::WriteOutputFile(dir / "shot.png", std::string(100000, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write " + (dir / "shot.png").string() + ": File too large"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("shot.png"), "old picture");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"shot.png"});

    // Written whole, it replaces the file, through missing directories too.
    ASSERT_TRUE(engine::WriteOutputFile(dir / "shot.png", "new picture", error)) << error;
    EXPECT_EQ(dir.Read("shot.png"), "new picture");
    ASSERT_TRUE(engine::WriteOutputFile(dir / "a/b/ui.json", "{}", error)) << error;
    EXPECT_EQ(dir.Read("a/b/ui.json"), "{}");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a", "shot.png"}));
}

// A device is written in place: /dev/null takes anything, /dev/full says it is full, and a
// directory is refused.
TEST(OutputFileTest, DevicesAreWrittenInPlaceAndTheirErrorsReported) {
    std::string error;
    EXPECT_TRUE(engine::WriteOutputFile("/dev/null", "{}", error)) << error;
    EXPECT_FALSE(engine::WriteOutputFile("/dev/full", "{}", error));
    EXPECT_NE(error.find("cannot write /dev/full: No space left on device"), std::string::npos) << error;
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir / "folder");
    EXPECT_FALSE(engine::WriteOutputFile(dir / "folder", "{}", error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

}  // namespace
