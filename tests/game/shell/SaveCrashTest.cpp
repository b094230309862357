#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Json.h"
#include "game/shell/save/SaveRecords.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

// Version `k` of a full five-slot tree: its marks sit at the start, the middle and the end of the
// file, so a file torn between two versions cannot pass for either.
void ApplyVersion(SaveData& data, int k) {
    data.BestSurvivalLeaderboardScore = k;
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
        SaveSlotData& slot = *data.GetSlot(type);
        slot.HasSave = true;
        slot.Time = SaveSlotData::InitialTimeOffsetMinutes + k;
        slot.ViewedNotes = k;
        slot.Location->Position.Position = {static_cast<float>(k), 1.5f, -2.25f};
        slot.DestroyedFluorescentLampIds = {"Lamp_" + std::to_string(k)};
    }
    data.IsLeaderboardScorePending = k % 2 == 1;
    const auto slots = engine::EnumMembers<SaveSlotTypes>();
    data.ActiveSlotType = slots[static_cast<std::size_t>(k) % slots.size()];
}

std::string VersionText(int k) {
    SaveData data;
    data.EnsureInitialized();
    data.SaveVersion = SaveData::CurrentVersion;
    ApplyVersion(data, k);
    return SaveDataToJson(data).Dump(2) + "\n";  // as the store writes it
}

// A kill ends the process, not the machine: the page cache keeps every finished write, so the
// files may live in memory (where a flush costs nothing and a thousand kills fit in seconds).
class SaveCrashTest : public kvtest::SaveSystemTest {
protected:
    SaveCrashTest() {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec)) {
            data = std::filesystem::path("/dev/shm") / ("kelvaro-crash-" + std::to_string(::getpid()));
            std::filesystem::remove_all(data, ec);
            std::filesystem::create_directories(data, ec);
        }
        if (data.empty() || ec) data = dir.path();
        engine::SaveStore::SetCurrent(std::make_unique<engine::SaveStore>(data));
    }
    ~SaveCrashTest() override {
        if (data != dir.path()) {
            std::error_code ec;
            std::filesystem::remove_all(data, ec);
        }
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data)) names.insert(e.path().filename().string());
        return names;
    }

    std::filesystem::path data;
};

// A child process saves the full tree through the save system in a loop and is killed with SIGKILL
// at random moments; after each kill the file must read back as exactly one of the versions
// written, and the data directory must hold nothing but the save.
TEST_F(SaveCrashTest, KilledAtAnyMomentTheFileIsOneOfTheVersionsWritten) {
    constexpr int kKills = 1000;
    SaveSystem* saves = StartSaveSystem();
    // Kills land anywhere in the first two writes or so of each child: the delays span twice a
    // write as this machine and build make it.
    const auto start = std::chrono::steady_clock::now();
    constexpr int kTimed = 20;
    for (int k = 1; k <= kTimed; ++k) {
        ApplyVersion(*saves->Data(), k);
        saves->SaveMetaData(false);
    }
    const auto perWrite = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start) / kTimed;
    ASSERT_TRUE(std::filesystem::exists(data / SaveSystem::FileName));
    const std::set<std::string> expectedNames{SaveSystem::FileName};
    std::map<int, std::string> versionTexts;

    std::mt19937 random(1312);
    std::uniform_int_distribution<long> delayMicros(0, 2 * perWrite.count());
    int version = kTimed;
    int advanced = 0;
    int cutMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int from = version + 1;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(5);  // never outlives a parent that stopped waiting
            for (int k = from;; ++k) {
                ApplyVersion(*saves->Data(), k);
                saves->SaveMetaData(false);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";

        if (Names().size() > 1) ++cutMidWrite;
        saves->TryLoadData();
        ASSERT_FALSE(saves->HasFailedLoad());
        const int loaded = saves->Data()->BestSurvivalLeaderboardScore;
        ASSERT_GE(loaded, version) << "after kill " << kill;
        auto expected = versionTexts.find(loaded);
        if (expected == versionTexts.end()) expected = versionTexts.emplace(loaded, VersionText(loaded)).first;
        // The file is byte for byte one version written (compared whole, not printed: it is long).
        ASSERT_TRUE(kvtest::TempDir::ReadFile(data / SaveSystem::FileName) == expected->second)
            << "after kill " << kill << ": the file is no version written (Best " << loaded << ")";
        ASSERT_EQ(Names(), expectedNames) << "after kill " << kill;
        if (loaded > version) ++advanced;
        version = loaded;
    }
    RecordProperty("microsPerWrite", static_cast<int>(perWrite.count()));
    RecordProperty("advanced", advanced);
    RecordProperty("cutMidWrite", cutMidWrite);
    // The kills landed both between and inside writes. How many land after a finished write depends
    // on how fast the machine forks under load, so only a small share is required.
    EXPECT_GT(advanced, kKills / 100);
    EXPECT_GT(cutMidWrite, 0);
}

}  // namespace
