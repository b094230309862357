#include <gtest/gtest.h>
#include <signal.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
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

// How many kills a run makes. The full thousand take most of a minute: CI's release pass asks for
// them (KELVARO_SAVE_CRASH_KILLS=1000); other runs make a hundred, which still cut writes in both
// halves many times over.
int KillCount() {
    const char* text = std::getenv("KELVARO_SAVE_CRASH_KILLS");
    if (!text) return 100;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && n > 0 && n <= 100000 ? static_cast<int>(n) : 100;
}

// The child's reports: after each finished save it writes the version it saved.
class ReportPipe {
public:
    ReportPipe() {
        if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    ~ReportPipe() {
        for (int fd : fds_)
            if (fd >= 0) ::close(fd);
    }
    ReportPipe(const ReportPipe&) = delete;
    ReportPipe& operator=(const ReportPipe&) = delete;

    bool ok() const { return fds_[0] >= 0; }
    // In the child: its end for writing only.
    void BecomeWriter() {
        ::close(fds_[0]);
        fds_[0] = -1;
    }
    void Report(int version) const {
        [[maybe_unused]] auto n = ::write(fds_[1], &version, sizeof version);
    }
    // In the parent, once the child is forked: its end for reading only, so the end of the child
    // reads as the end of the pipe.
    void BecomeReader() {
        ::close(fds_[1]);
        fds_[1] = -1;
    }
    // The next version reported, or nullopt when none came within `timeout` or the child is gone.
    std::optional<int> Next(std::chrono::milliseconds timeout) const {
        pollfd p{fds_[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
        int version = 0;
        if (::read(fds_[0], &version, sizeof version) != static_cast<ssize_t>(sizeof version)) return std::nullopt;
        return version;
    }

private:
    int fds_[2] = {-1, -1};
};

// A child process saves the full tree through the save system in a loop, reporting each finished
// save, and is killed with SIGKILL within its first few writes: after none to three reports, either
// a random part of a write later or as soon as its next write shows in the directory. The kill
// moments follow what the child reports and shows, so a fast machine and a loaded one both spread
// them across whole writes and cut the file's own write too.
// After each kill the file must read back as exactly one of the versions written, never older
// than the last one the child reported finished, and the data directory must hold nothing but the
// save.
TEST_F(SaveCrashTest, KilledAtAnyMomentTheFileIsOneOfTheVersionsWritten) {
    const int kills = KillCount();
    SaveSystem* saves = StartSaveSystem();
    // The first guess of a write's duration, before the children report their own.
    const auto start = std::chrono::steady_clock::now();
    constexpr int kTimed = 20;
    for (int k = 1; k <= kTimed; ++k) {
        ApplyVersion(*saves->Data(), k);
        saves->SaveMetaData(false);
    }
    double microsPerWrite = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kTimed;
    ASSERT_TRUE(std::filesystem::exists(data / SaveSystem::FileName));
    const std::set<std::string> expectedNames{SaveSystem::FileName};
    std::map<int, std::string> versionTexts;

    std::mt19937 random(1312);
    std::uniform_int_distribution<int> reportsBeforeKill(0, 3);
    std::uniform_real_distribution<double> partOfAWrite(0.0, 1.0);
    constexpr auto kReportTimeout = std::chrono::seconds(10);
    int version = kTimed;
    int advanced = 0;
    int cutMidWrite = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int from = version + 1;
        ReportPipe reports;
        ASSERT_TRUE(reports.ok());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(30);  // never outlives a parent that stopped waiting
            reports.BecomeWriter();
            for (int k = from;; ++k) {
                ApplyVersion(*saves->Data(), k);
                saves->SaveMetaData(false);
                reports.Report(k);
            }
        }
        reports.BecomeReader();
        const int waitFor = reportsBeforeKill(random);
        int reported = 0;
        auto lastReport = std::chrono::steady_clock::now();
        for (int r = 0; r < waitFor; ++r) {
            const auto got = reports.Next(kReportTimeout);
            if (!got) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
            ASSERT_TRUE(got) << "the child reported no finished save within 10 s";
            const auto now = std::chrono::steady_clock::now();
            // Writes after the first, timed as the child makes them, steer the later kills.
            if (r > 0)
                microsPerWrite = 0.9 * microsPerWrite + 0.1 * std::chrono::duration<double, std::micro>(now - lastReport).count();
            lastReport = now;
            reported = *got;
        }
        if (kill % 2 == 0) {
            // Anywhere in the next write.
            std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(partOfAWrite(random) * microsPerWrite));
        } else {
            // Inside the file's own write, which is a small part of a save: as soon as anything but
            // the save shows in the directory, the child is writing it.
            const auto deadline = std::chrono::steady_clock::now() + kReportTimeout;
            while (Names().size() < 2 && std::chrono::steady_clock::now() < deadline) {
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        // Saves that finished between the last report read and the kill raise the floor too.
        while (const auto got = reports.Next(std::chrono::milliseconds(0))) reported = *got;

        if (Names().size() > 1) ++cutMidWrite;
        saves->TryLoadData();
        ASSERT_FALSE(saves->HasFailedLoad());
        const int loaded = saves->Data()->BestSurvivalLeaderboardScore;
        ASSERT_GE(loaded, version) << "after kill " << kill;
        ASSERT_GE(loaded, reported) << "after kill " << kill << ": a save reported finished was lost";
        auto expected = versionTexts.find(loaded);
        if (expected == versionTexts.end()) expected = versionTexts.emplace(loaded, VersionText(loaded)).first;
        // The file is byte for byte one version written (compared whole, not printed: it is long).
        ASSERT_TRUE(kvtest::TempDir::ReadFile(data / SaveSystem::FileName) == expected->second)
            << "after kill " << kill << ": the file is no version written (Best " << loaded << ")";
        ASSERT_EQ(Names(), expectedNames) << "after kill " << kill;
        if (loaded > version) ++advanced;
        version = loaded;
    }
    RecordProperty("kills", kills);
    RecordProperty("microsPerWrite", static_cast<int>(microsPerWrite));
    RecordProperty("advanced", advanced);
    RecordProperty("cutMidWrite", cutMidWrite);
    // Three kills in four follow at least one reported write, so the file moved on; and kills
    // aimed at the file's write left its temporary file behind.
    EXPECT_GT(advanced, kills / 2);
    EXPECT_GT(cutMidWrite, 0);
}

}  // namespace
