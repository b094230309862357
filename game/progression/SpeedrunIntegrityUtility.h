#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/progression/SpeedrunPlayerData.h"
#include "game/shell/difficulty/Difficulties.h"
#include "game/shell/save/SaveSlotTypes.h"

class QuestSystemPlayerData;

// The run id, the integrity code that binds a saved run to its slot, and the run code a player
// publishes for a finished time: HMAC-SHA256 under the installation's key.
//
// The key is no text of the game's: it is read from "speedrun.key" in the data directory (36
// printable ASCII characters), made there on the first start. So the codes are tamper-evident, not
// proof: they show that a game holding the same key wrote the record or signed the time, but
// whoever can read the key file can sign anything, and there is no server to vouch to anyone else.
// Installations that must accept each other's codes share the file.
//
// Without a key, nothing can be signed: CreateHmac throws, and the timer does not run.
class SpeedrunIntegrityUtility {
public:
    static constexpr std::string_view Alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    static constexpr int PublicRunIdLength = 6;
    static constexpr int RunCodeSignatureLength = 10;
    static constexpr int LegacyResultFormatVersion = 1;
    static constexpr int SelfContainedResultFormatVersion = 2;
    static constexpr std::size_t KeyLength = 36;
    static constexpr const char* KeyFileName = "speedrun.key";

    // ----- the key ------------------------------------------------------------------------------

    // Reads the key file of `directory`, or makes one when there is none. False with the reason in
    // `error` (which never holds the key) for a file that cannot be read, is malformed, or cannot
    // be made; the key is then unset.
    static bool LoadOrCreateKey(const std::filesystem::path& directory, std::string& error);
    // Tests: a key of their own, or none.
    static void SetKey(std::string key);
    static void ClearKey();
    static bool HasKey();
    // 36 printable ASCII characters.
    static bool IsWellFormedKey(std::string_view key);

    // ----- codes --------------------------------------------------------------------------------

    static std::string CreateRunId();
    // 64 upper-case hex digits.
    static std::string CreateHmac(std::string_view payload);
    // The quest record does not enter the payload; it is taken for the callers' sake.
    static std::string BuildIntegrityPayload(const SpeedrunPlayerData& data, SaveSlotTypes slotType,
                                             const QuestSystemPlayerData* quests = nullptr);
    static std::string CreateIntegrityCode(const SpeedrunPlayerData& data, SaveSlotTypes slotType,
                                           const QuestSystemPlayerData* quests = nullptr);
    static bool IsIntegrityValid(const SpeedrunPlayerData* data, SaveSlotTypes slotType,
                                 const QuestSystemPlayerData* quests = nullptr);
    // Over the UTF-8 bytes, with no early exit once the lengths match.
    static bool FixedTimeEquals(std::string_view first, std::string_view second);

    static std::string BuildRunCodePayload(const SpeedrunPlayerData& data);
    // "RUNID-MILLISECONDS-SIGNATURE"; empty without a record or a run id.
    static std::string CreateFinalRunCode(const SpeedrunPlayerData* data);

    // ----- checking published codes (nothing in the game calls these) -----------------------------

    static bool TryVerifyFinalRunCode(std::string_view runCode, std::int64_t& finalMilliseconds,
                                      Difficulties& difficulty);
    static bool TryParseSelfContainedRunCode(std::string_view runCode, std::string& runId,
                                             std::int64_t& finalMilliseconds, std::string& signature);
    // A legacy code ("RUNID-SIGNATURE") holds neither the time nor the difficulty: they are given.
    static bool VerifyFinalRunCode(std::int64_t finalMilliseconds, Difficulties difficulty, std::string_view runCode);
    static bool TryParseLegacyRunCode(std::string_view runCode, std::string& runId, std::string& signature);

    static bool ContainsOnlyAlphabetSymbols(std::string_view text);
    static bool IsHexString(std::string_view text);
};
