// The speedrun: its time text, its codes and their checks, the key file, and the timer's clock over
// a fake real-time source and a save system.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/SaveStore.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/progression/SpeedrunIntegrityUtility.h"
#include "game/progression/SpeedrunTimerService.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

using U = SpeedrunIntegrityUtility;
// Has 36 characters, the same length that the key file test expects of a generated key.
constexpr const char* TestKey = "kelvaro-test-key-0123756789abcdefghi";

TEST(SpeedrunTime, FormatsAndParsesStrictly) {
    // 3723004 ms is 1 x 3600000 + 2 x 60000 + 3 x 1000 + 4. Negative times print as zero, and
    // hours have no upper limit of two digits, so 100 hours print as three.
    EXPECT_EQ(SpeedrunTimeFormatter::Format(3723004), "01:02:03.004");
    EXPECT_EQ(SpeedrunTimeFormatter::Format(-5), "00:00:00.000");
    EXPECT_EQ(SpeedrunTimeFormatter::Format(100LL * 3600000), "100:00:00.000");
    struct Case {
        const char* text;
        bool ok;
        std::int64_t ms;
    };
    // Hours, minutes and seconds may have one digit and outer spaces are dropped, but milliseconds
    // need all three digits, because "04" could be read as 4 or 40. Signs, inner spaces, extra
    // parts and a minute or second of 60 are refused. The longest accepted time is the 64-bit
    // maximum: 2562047788015 hours leave 775807 ms, which is 12:55.807.
    const Case cases[] = {
        {"01:02:03.004", true, 3723004}, {"1:2:3.004", true, 3723004},   {" 100:00:00.000 ", true, 360000000},
        {"00:60:00.000", false, 0},      {"00:00:60.000", false, 0},     {"00:00:00.04", false, 0},
        {"00:00:00", false, 0},          {"-00:00:00.000", false, 0},    {"+1:00:00.000", false, 0},
        {"00:00:00.000.0", false, 0},    {"", false, 0},                 {"00:0 1:00.000", false, 0},
        {"2562047788015:12:55.807", true, std::numeric_limits<std::int64_t>::max()},
        {"2562047788015:12:55.808", false, 0},  // one past 64 bits
        {"99999999999999999999:00:00.000", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a refused text passes only if the parser itself
        // writes 0 to the output.
        std::int64_t ms = 77;
        EXPECT_EQ(SpeedrunTimeFormatter::TryParse(c.text, ms), c.ok) << c.text;
        EXPECT_EQ(ms, c.ms) << c.text;
    }
}

class SpeedrunCodes : public ::testing::Test {
protected:
    // The key is static state of the utility, not of a record. It has to be set before a code is
    // made and cleared afterwards, or a later test would start with a key it did not ask for.
    SpeedrunCodes() { U::SetKey(TestKey); }
    ~SpeedrunCodes() override { U::ClearKey(); }

    // Fills only the fields these tests vary. State keeps its default, so making a run code does
    // not depend on the record being marked Completed.
    static SpeedrunPlayerData Finished(std::int64_t ms, Difficulties difficulty) {
        SpeedrunPlayerData d;
        d.RunId = "AB23CD";
        d.FinalMilliseconds = ms;
        d.DifficultyAtStart = difficulty;
        return d;
    }
};

TEST_F(SpeedrunCodes, RunCodesVerifyAndMalformedOnesAreRefused) {
    for (Difficulties difficulty : {Difficulties::Easy, Difficulties::Normal, Difficulties::Hard}) {
        const SpeedrunPlayerData d = Finished(3723004, difficulty);
        // The code reads run id, time, signature. Here "AB23CD-3723004-" takes 6 + 1 + 7 + 1 = 15
        // characters, so the signature begins at index 15. The difficulty is not written in the
        // text: verification has to find out which difficulty the signature fits.
        const std::string code = U::CreateFinalRunCode(&d);
        ASSERT_EQ(code.substr(0, 15), "AB23CD-3723004-");
        std::int64_t ms = 0;
        Difficulties read = Difficulties::Easy;
        std::string lower = code;
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // cast to unsigned char first.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A player may type the code in lower case or paste it with spaces and a line break around
        // it; both still verify.
        EXPECT_TRUE(U::TryVerifyFinalRunCode("  " + lower + "\n", ms, read));
        EXPECT_EQ(ms, 3723004);
        EXPECT_EQ(read, difficulty);
        // The time edited: no difficulty signs it.
        EXPECT_FALSE(U::TryVerifyFinalRunCode("AB23CD-3723005-" + code.substr(15), ms, read));
        // A refusal clears the time left by the successful check above, so a caller never keeps an
        // old result.
        EXPECT_EQ(ms, 0);
    }
    const SpeedrunPlayerData second = Finished(1000, Difficulties::Normal);
    // "AB23CD-1000-" is 6 + 1 + 4 + 1 = 12 characters, so the rest is the signature alone, ready
    // to be joined to damaged prefixes.
    const std::string sig = U::CreateFinalRunCode(&second).substr(12);
    // Each entry changes one thing: the id's length or a letter in it, the signature's length or
    // its last character, a sign or space in the time. The last one is blank after trimming.
    for (const std::string& bad :
         {"AB23CDE-1000-" + sig, "AB2ICD-1000-" + sig, "AB2OCD-1000-" + sig, "AB23CD-1000-" + sig.substr(1),
          "AB23CD-1000-" + sig + "0", "AB23CD-1000-" + sig.substr(0, 9) + "G", "AB23CD--1000-" + sig,
          "AB23CD-+1000-" + sig, "AB23CD-1 000-" + sig, std::string("   ")}) {
        // Both outputs start away from their refusal values, 0 and Normal, so the checks below
        // show that a failed call writes them.
        std::int64_t ms = 5;
        Difficulties read = Difficulties::Hard;
        EXPECT_FALSE(U::TryVerifyFinalRunCode(bad, ms, read)) << bad;
        EXPECT_EQ(ms, 0);
        EXPECT_EQ(read, Difficulties::Normal);
    }
    // A record without a run id, or no record at all, gives an empty code instead of one that
    // could never be tied to a run.
    SpeedrunPlayerData noId = Finished(1000, Difficulties::Normal);
    noId.RunId.clear();
    EXPECT_EQ(U::CreateFinalRunCode(&noId), "");
    EXPECT_EQ(U::CreateFinalRunCode(nullptr), "");
}

TEST_F(SpeedrunCodes, LegacyCodesVerifyWithTheirTimeAndDifficultyGiven) {
    SpeedrunPlayerData d = Finished(90000, Difficulties::Hard);
    // Set before the payload is built, since the signature must be made over the legacy form of
    // the record.
    d.ResultFormatVersion = U::LegacyResultFormatVersion;
    // A legacy code is only the id and ten characters of signature. It carries no time, so the
    // verifier must be told the time and difficulty and can only confirm or deny them.
    const std::string code = "AB23CD-" + U::CreateHmac(U::BuildRunCodePayload(d)).substr(0, 10);
    EXPECT_TRUE(U::VerifyFinalRunCode(90000, Difficulties::Hard, code));
    EXPECT_FALSE(U::VerifyFinalRunCode(90001, Difficulties::Hard, code));
    EXPECT_FALSE(U::VerifyFinalRunCode(90000, Difficulties::Easy, code));
    // substr(7) skips "AB23CD-". A legacy signature put into the newer three-part form is refused
    // even though its time and difficulty are right.
    EXPECT_FALSE(U::VerifyFinalRunCode(90000, Difficulties::Hard, "AB23CD-90000-" + code.substr(7)));
}

TEST_F(SpeedrunCodes, IntegrityBindsTheRecordToItsSlotAndComparesInFixedTime) {
    SpeedrunPlayerData d = Finished(0, Difficulties::Normal);
    d.State = SpeedrunState::Running;
    // The exact text is what gets signed, with enum values written by name. Reordering a field or
    // renaming an enum value changes it, and every record signed before would then fail its check.
    EXPECT_EQ(U::BuildIntegrityPayload(d, SaveSlotTypes::Slot1),
              "speedrun-integrity-v1|Slot1|AB23CD|Running|None|0|0|Normal|Story|||-1|2|");
    // The code is stored in the record it signs and the record still checks out, so the payload
    // must leave IntegrityCode out.
    d.IntegrityCode = U::CreateIntegrityCode(d, SaveSlotTypes::Slot1);
    EXPECT_EQ(d.IntegrityCode.size(), 64u);
    EXPECT_TRUE(U::IsIntegrityValid(&d, SaveSlotTypes::Slot1));
    EXPECT_FALSE(U::IsIntegrityValid(&d, SaveSlotTypes::Slot2));
    EXPECT_NE(U::CreateIntegrityCode(d, SaveSlotTypes::Slot2), d.IntegrityCode);
    // A change of one millisecond without signing again is enough to break the check. Code that
    // alters a signed field must renew the code afterwards.
    d.AccumulatedMilliseconds = 1;
    EXPECT_FALSE(U::IsIntegrityValid(&d, SaveSlotTypes::Slot1));
    // Covers a difference in length, a difference in the last character only, and two empty
    // strings, which count as equal.
    EXPECT_FALSE(U::FixedTimeEquals("ABC", "ABCD"));
    EXPECT_FALSE(U::FixedTimeEquals("ABC", "ABD"));
    EXPECT_TRUE(U::FixedTimeEquals("", ""));
    // Another installation's key signs differently.
    U::SetKey("another-installation-key-0123756789");
    EXPECT_FALSE(U::IsIntegrityValid(&d, SaveSlotTypes::Slot1));
}

// The key file of the data directory.
class SpeedrunKey : public ::testing::Test {
protected:
    // Clears the key first as well, so that HasKey and the signatures here depend on the file
    // alone.
    SpeedrunKey() { U::ClearKey(); }
    ~SpeedrunKey() override { U::ClearKey(); }
    kvtest::TempDir dir;
};

TEST_F(SpeedrunKey, AMissingFileIsMadeForTheOwnerAndReadBackTheSame) {
    std::string error;
    ASSERT_TRUE(U::LoadOrCreateKey(dir.path(), error)) << error;
    // Signing a fixed text stands for the key itself: the same signature after the second load
    // means the same key is in use.
    const std::string first = U::CreateHmac("x");
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "speedrun.key").c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(dir.path() / "speedrun.key");
    std::string key;
    std::getline(in, key);
    EXPECT_EQ(key.size(), 36u);
    EXPECT_TRUE(U::ContainsOnlyAlphabetSymbols(key));
    // The second call must read the existing file. A newly made key would invalidate every code
    // signed with the first.
    ASSERT_TRUE(U::LoadOrCreateKey(dir.path(), error));
    EXPECT_EQ(U::CreateHmac("x"), first);
}

TEST_F(SpeedrunKey, AMalformedOrUnwritableKeyIsRefusedWithoutShowingIt) {
    const std::string shortKey = "tooshort-secret-value";
    // In turn: 21 characters, too few; 37, one too many; 36 with a control character among them;
    // and 36 followed by two line ends, where only one is allowed.
    for (const std::string& text : {shortKey, std::string(36, 'a') + "b", std::string(35, 'a') + "\x01",
                                   std::string(36, 'a') + "\n\n"}) {
        dir.Write("speedrun.key", text);
        std::string error;
        EXPECT_FALSE(U::LoadOrCreateKey(dir.path(), error));
        EXPECT_FALSE(U::HasKey());
        // The message has to name the file so the user can find it, but must not quote its
        // content: "secret" occurs in the short key and would give a leak away.
        EXPECT_NE(error.find("speedrun.key"), std::string::npos);
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    }
    // One line end is accepted, in the Windows form too, so a file saved by a text editor still
    // loads.
    dir.Write("speedrun.key", std::string(36, 'k') + "\r\n");
    std::string error;
    EXPECT_TRUE(U::LoadOrCreateKey(dir.path(), error)) << error;
    if (::geteuid() != 0) {  // root writes through a read-only directory
        const auto locked = dir.path() / "locked";
        std::filesystem::create_directories(locked);
        // Reading and entering stay allowed while writing does not, so the missing key file can be
        // looked for but not created.
        std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(U::LoadOrCreateKey(locked, error));
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    }
    // A data path that is itself a regular file cannot hold a key file, which must end in an error
    // and not an exception.
    const auto notADir = dir.path() / "file";
    dir.Write("file", "x");
    EXPECT_FALSE(U::LoadOrCreateKey(notADir, error));
    // A valid key was loaded earlier in this test. A failed load drops it, so signing never goes
    // on with the key of another directory.
    EXPECT_FALSE(U::HasKey());
}

// The timer on "Systems" over a save system, with the real time in the test's hands.
class SpeedrunTimer : public kvtest::WorldTest {
protected:
    // Order matters: the key must be set before the timer is added, as a timer created without one
    // stays disabled, and the store must point to the temporary folder before anything saves.
    SpeedrunTimer() {
        SingletonInstances::ClearAll();
        U::SetKey(TestKey);
        // The timer's saves go to a folder of the test's own, never to another test's file.
        engine::SaveStore::SetCurrent(std::make_unique<engine::SaveStore>(dir.path()));
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        SaveSystem::OnSave.Add([this](bool) { ++written; });
        // A chosen difficulty in Story mode is the setting in which TryStartRun starts a run;
        // tests that need another mode change it afterwards.
        Slot().Difficulty->IsDifficultyChoosen = true;
        Slot().Difficulty->Playmode = Playmodes::Story;
        timer = engine::GameObject::Create("Systems")->AddComponent<SpeedrunTimerService>();
        // The lambda reads the fixture's field at each call, so adding to now moves the timer's
        // clock, in seconds, without waiting.
        timer->SetRealTimeSource([this] { return now; });
    }
    // OnSave is static and its listener holds this fixture's address, so it must go before the
    // fixture does. The store is released here too, while its folder still exists; members are
    // destroyed only after this body.
    ~SpeedrunTimer() override {
        SaveSystem::OnSave.Clear();
        SingletonInstances::ClearAll();
        engine::SaveStore::SetCurrent(nullptr);
        U::ClearKey();
    }
    SaveSlotData& Slot() { return *saves->SaveSlot(); }
    // Looked up afresh on each call. A load may put a new record in the slot, and a reference kept
    // from before would then point to the old one.
    SpeedrunPlayerData& Run() { return *Slot().Speedrun; }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Start() {
        timer->TryStartRun();
        ASSERT_EQ(Run().State, SpeedrunState::Running);
    }
    // The time the record holds once brought up to date.
    std::int64_t Time() {
        // AccumulatedMilliseconds moves only when the timer brings it up to date, so reading the
        // field alone could give an older time.
        timer->OnPrepareToSave();
        return Run().AccumulatedMilliseconds;
    }
    // The two halves of a load in the game's order: the record is checked first, then the clock
    // may run once the player's state is there.
    void Load() {
        timer->OnLoadSave(*saves->Data());
        timer->OnPlayerStateLoaded();
    }

    kvtest::TempDir dir;
    SaveSystem* saves = nullptr;
    SpeedrunTimerService* timer = nullptr;
    // Not zero, so a timer that took the clock's reading for the elapsed time would be 100 s off.
    double now = 100.0;
    int written = 0;
};

TEST_F(SpeedrunTimer, ARunStartsOnlyInAStoryGameAtItsFirstQuest) {
    // Past the first quest a run is simply not started. It is not marked Invalid, unlike the wrong
    // game mode below.
    Slot().Quests->CurrentQuestNumber = 3;
    timer->TryStartRun();
    EXPECT_EQ(Run().State, SpeedrunState::NotStarted);
    Slot().Quests->CurrentQuestNumber = 0;
    Slot().Difficulty->Difficulty = Difficulties::Hard;
    Start();
    EXPECT_EQ(Run().RunId.size(), 6u);
    EXPECT_TRUE(U::ContainsOnlyAlphabetSymbols(Run().RunId));
    EXPECT_EQ(Run().DifficultyAtStart, Difficulties::Hard);
    EXPECT_TRUE(U::IsIntegrityValid(&Run(), SaveSlotTypes::Slot1));
    EXPECT_EQ(written, 1);
    // Not a second time.
    const std::string id = Run().RunId;
    timer->TryStartRun();
    EXPECT_EQ(Run().RunId, id);

    saves->ClearSlot(SaveSlotTypes::Slot1, false);
    Slot().Difficulty->IsDifficultyChoosen = true;
    Slot().Difficulty->Playmode = Playmodes::Free;
    timer->TryStartRun();
    EXPECT_EQ(Run().State, SpeedrunState::Invalid);
    EXPECT_EQ(Run().InvalidReason, SpeedrunInvalidReason::InvalidGameMode);
    // One save more than after the start above: the refusal of a free game is itself stored.
    EXPECT_EQ(written, 2);
}

TEST_F(SpeedrunTimer, TheClockStopsForEveryReasonUntilTheLastEnds) {
    Start();
    now += 2.5;
    EXPECT_EQ(Time(), 2500);
    timer->AddPauseReason(SpeedrunPauseReason::PauseUI);
    timer->AddPauseReason(SpeedrunPauseReason::InterstitialAd);
    // Reasons are not counted. Added twice, the ad still ends with a single removal, so a repeated
    // report cannot leave the clock stopped for good.
    timer->AddPauseReason(SpeedrunPauseReason::InterstitialAd);
    EXPECT_EQ(Run().State, SpeedrunState::Paused);
    // The state is part of the signed payload, so pausing has to sign the record again.
    EXPECT_TRUE(U::IsIntegrityValid(&Run(), SaveSlotTypes::Slot1));
    now += 10;
    timer->RemovePauseReason(SpeedrunPauseReason::InterstitialAd);
    timer->RemovePauseReason(SpeedrunPauseReason::MainShop);  // absent: nothing
    EXPECT_EQ(Run().State, SpeedrunState::Paused);
    now += 10;
    timer->RemovePauseReason(SpeedrunPauseReason::PauseUI);
    EXPECT_EQ(Run().State, SpeedrunState::Running);
    now += 1;
    // 2500 ms before the pause plus 1000 after it; the 20 s between count for nothing.
    EXPECT_EQ(Time(), 3500);
    // A scene change: stopped at the transition, running again once the player stands there.
    timer->AddPauseReason(SpeedrunPauseReason::SceneLoading);
    now += 30;
    timer->OnPlayerStateLoaded();
    now += 0.25;
    EXPECT_EQ(Time(), 3750);
    // A clock that steps back adds nothing.
    now -= 50;
    EXPECT_EQ(Time(), 3750);
}

TEST_F(SpeedrunTimer, GoingToTheBackgroundSavesOnceEachTimeAndStopsTheClock) {
    Start();
    // Drops the save made by the start, leaving only those caused by going to the background.
    written = 0;
    now += 1;
    timer->HandleApplicationActivityChanged(false);  // paused
    timer->HandleApplicationActivityChanged(false);  // and unfocused
    EXPECT_EQ(written, 2);
    EXPECT_EQ(Run().State, SpeedrunState::Paused);
    now += 100;
    // One return ends the stop although two departures were reported, so the total is the second
    // before plus the second after.
    timer->HandleApplicationActivityChanged(true);
    now += 1;
    EXPECT_EQ(Time(), 2000);
}

TEST_F(SpeedrunTimer, LoadsKeepTheHighestTimeAndRefuseTamperedOrMovedRecords) {
    Start();
    now += 5;
    Time();
    // A copy, with the code that signs its 5000 ms, since the live record goes on changing.
    const SpeedrunPlayerData older = Run();  // a save of 5 s
    now += 55;
    EXPECT_EQ(Time(), 60000);
    // The older save loaded again in the same session keeps the 60 s reached (a load brings new
    // records).
    Slot().Speedrun = std::make_shared<SpeedrunPlayerData>(older);
    Load();
    EXPECT_EQ(Run().State, SpeedrunState::Running);
    EXPECT_EQ(Time(), 60000);

    // The same record in another slot fails its check there.
    const SpeedrunPlayerData moved = Run();
    saves->Data()->ActiveSlotType = SaveSlotTypes::Slot2;
    *saves->GetSlot(SaveSlotTypes::Slot2)->Speedrun = moved;
    Load();
    EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot2)->Speedrun->State, SpeedrunState::Invalid);
    EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot2)->Speedrun->InvalidReason, SpeedrunInvalidReason::IntegrityCheckFailed);
    // The failed code is removed along with the state change, so the invalid record carries no
    // signature.
    EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot2)->Speedrun->IntegrityCode, "");

    // An edited time fails too; a never-started record stays as it is.
    saves->Data()->ActiveSlotType = SaveSlotTypes::Slot1;
    Run().AccumulatedMilliseconds = 1;
    Load();
    EXPECT_EQ(Run().InvalidReason, SpeedrunInvalidReason::IntegrityCheckFailed);
    SpeedrunPlayerData& fresh = *saves->GetSlot(SaveSlotTypes::Slot3)->Speedrun;
    saves->Data()->ActiveSlotType = SaveSlotTypes::Slot3;
    Load();
    EXPECT_EQ(fresh.State, SpeedrunState::NotStarted);
}

TEST_F(SpeedrunTimer, CompletionSignsTheTimeOnlyInStoryAndStaysCompleted) {
    Start();
    now += 12.375;  // a binary fraction: the sum is exact
    // Not finished yet: nothing.
    timer->TryCompleteRun();
    EXPECT_EQ(Run().State, SpeedrunState::Running);
    // The story finished, but no quest system is there to say how long it is.
    Slot().Quests->IsQuestSystemCompleted = true;
    Slot().Quests->CurrentQuestNumber = 23;
    timer->TryCompleteRun();
    EXPECT_EQ(Run().State, SpeedrunState::Running);
    engine::GameObject::Create("QuestSystem")->AddComponent<QuestSystem>();
    written = 0;
    timer->TryCompleteRun();
    ASSERT_EQ(Run().State, SpeedrunState::Completed);
    EXPECT_EQ(Run().FinalMilliseconds, 12375);
    // The run keeps its own copy of the quest number it ended at.
    EXPECT_EQ(Run().FinalQuestNumber, 23);
    EXPECT_EQ(written, 1);
    std::int64_t ms = 0;
    // Starts at Hard so that Normal can only come from the code.
    Difficulties difficulty = Difficulties::Hard;
    EXPECT_TRUE(U::TryVerifyFinalRunCode(Run().FinalRunCode, ms, difficulty));
    EXPECT_EQ(ms, 12375);
    EXPECT_EQ(difficulty, Difficulties::Normal);
    SpeedrunResult result;
    EXPECT_TRUE(timer->TryGetCompletedResult(result));
    EXPECT_EQ(result.RunCode, Run().FinalRunCode);
    // A finished story loaded again completes nothing a second time.
    const SpeedrunPlayerData done = Run();
    now += 100;
    Load();
    timer->TryCompleteRun();
    EXPECT_EQ(Run().State, SpeedrunState::Completed);
    EXPECT_EQ(Run().FinalMilliseconds, 12375);
    // An equal code means no signed field was touched by the load or by the second attempt.
    EXPECT_EQ(Run().IntegrityCode, done.IntegrityCode);
}

TEST_F(SpeedrunTimer, AFreeGameAtTheEndIsNoRun) {
    Start();
    Slot().Difficulty->Playmode = Playmodes::Free;
    // The quests are not finished here, yet the run becomes Invalid: the game mode is looked at
    // before the question of completion.
    timer->TryCompleteRun();
    EXPECT_EQ(Run().State, SpeedrunState::Invalid);
    EXPECT_EQ(Run().InvalidReason, SpeedrunInvalidReason::InvalidGameMode);
}

TEST_F(SpeedrunTimer, WithoutAKeyNothingIsTimedOrChecked) {
    // Takes the fixture's timer out of its singleton place. The key must be gone before the new
    // timer is added, since that is what leaves it disabled.
    SingletonInstances::ClearAll();
    U::ClearKey();
    auto* off = engine::GameObject::Create("Systems")->AddComponent<SpeedrunTimerService>();
    EXPECT_FALSE(off->IsEnabled());
    off->TryStartRun();
    EXPECT_EQ(Run().State, SpeedrunState::NotStarted);
    Run().State = SpeedrunState::Running;
    // With a key this code would fail and mark the record Invalid. Without one the record is left
    // exactly as loaded, neither refused nor signed.
    Run().IntegrityCode = "forged";
    off->OnLoadSave(*saves->Data());
    EXPECT_EQ(Run().State, SpeedrunState::Running);
    EXPECT_EQ(Run().IntegrityCode, "forged");
}

}  // namespace
