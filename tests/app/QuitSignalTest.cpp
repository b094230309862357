#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <signal.h>

#include "app/QuitSignal.h"

namespace {

void RestoreDefaults() {
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    ResetQuitSignal();
}

// The first signal asks the run to end; a second one while the game is ending (its quit save)
// leaves the process alive to finish it; a third ends it at once.
TEST(QuitSignalTest, TheSecondSignalWaitsForTheSaveAndTheThirdEndsAtOnce) {
    InstallQuitSignals();
    ResetQuitSignal();
    std::raise(SIGHUP);
    EXPECT_EQ(QuitSignal(), SIGHUP);
    EXPECT_STREQ(QuitSignalName(), "SIGHUP");
    std::raise(SIGINT);
    EXPECT_EQ(QuitSignalCount(), 2);
    EXPECT_EQ(QuitSignal(), SIGHUP) << "the first signal names the run's end";
    RestoreDefaults();

    EXPECT_EXIT(
        {
            InstallQuitSignals();
            ResetQuitSignal();
            std::raise(SIGINT);
            std::raise(SIGINT);
            std::raise(SIGTERM);
            std::_Exit(0);  // not reached: the third signal's own default ends it
        },
        testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
