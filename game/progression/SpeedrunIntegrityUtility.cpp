/*
 * Signs speedrun records and run codes with HMAC-SHA256 under one key shared by the whole process,
 * and checks them again later. A key has to be installed through LoadOrCreateKey or SetKey before
 * anything is signed: CreateHmac throws without one, while the run-code verifiers return false. A
 * record's integrity code also covers its final run code, so the run code is set first and the
 * integrity code made last. Checking a run code means splitting it, rebuilding the signed text
 * from its parts and comparing signatures.
 */
#include "game/progression/SpeedrunIntegrityUtility.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "engine/storage/EnumTraits.h"
#include "engine/storage/OutputFile.h"
#include "game/progression/SpeedrunText.h"

namespace {

// The function-local static is built on first use, so no other static initialiser can reach it too
// early. An empty optional means no key, which differs from a key that is an empty string.
std::optional<std::string>& Key() {
    static std::optional<std::string> key;
    return key;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The run-code signature of a record of this id, time, difficulty and format.
std::string Signature(const std::string& runId, std::int64_t milliseconds, Difficulties difficulty, int format) {
    // Only the fields BuildRunCodePayload reads are filled in. A field added to that payload must
    // be set here too, or codes made by CreateFinalRunCode would stop matching.
    SpeedrunPlayerData probe;
    probe.RunId = runId;
    probe.FinalMilliseconds = milliseconds;
    probe.DifficultyAtStart = difficulty;
    probe.ResultFormatVersion = format;
    return SpeedrunIntegrityUtility::CreateHmac(SpeedrunIntegrityUtility::BuildRunCodePayload(probe))
        .substr(0, SpeedrunIntegrityUtility::RunCodeSignatureLength);
}

bool IsRunIdPart(std::string_view part) {
    // The length test is also what refuses an empty part, since ContainsOnlyAlphabetSymbols
    // accepts empty text.
    return part.size() == static_cast<std::size_t>(SpeedrunIntegrityUtility::PublicRunIdLength) &&
           SpeedrunIntegrityUtility::ContainsOnlyAlphabetSymbols(part);
}

bool IsSignaturePart(std::string_view part) {
    return part.size() == static_cast<std::size_t>(SpeedrunIntegrityUtility::RunCodeSignatureLength) &&
           SpeedrunIntegrityUtility::IsHexString(part);
}

}  // namespace

// ----- the key -----------------------------------------------------------------------------------

bool SpeedrunIntegrityUtility::IsWellFormedKey(std::string_view key) {
    if (key.size() != KeyLength) return false;
    // Bytes of 0x80 and above fail whether char is signed or not: they are either negative, so
    // below 0x20, or above 0x7E.
    for (char c : key)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

void SpeedrunIntegrityUtility::SetKey(std::string key) { Key() = std::move(key); }
void SpeedrunIntegrityUtility::ClearKey() { Key().reset(); }
bool SpeedrunIntegrityUtility::HasKey() { return Key().has_value(); }

// Ends either with true and a key installed, or with false, a reason in error and no key. A file
// that exists but is malformed is an error and is never replaced, because codes signed with the
// former key would not verify under a new one.
bool SpeedrunIntegrityUtility::LoadOrCreateKey(const std::filesystem::path& directory, std::string& error) {
    // Clearing first means every failure below leaves no key, even when an earlier call had
    // installed one.
    ClearKey();
    const std::filesystem::path path = directory / KeyFileName;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // exists also returns false when the lookup itself fails, so this test must come first.
    // Otherwise a key file that could not be looked up would be taken for a missing one and a new
    // key drawn.
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    if (exists) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path.string() + ": cannot be read";
            return false;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            error = path.string() + ": cannot be read";
            return false;
        }
        // A line end after the key, as an editor leaves it, is not part of it.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // Taking the line feed off first exposes the carriage return of a CRLF ending. At most one
        // line end is removed; a further one stays in the text as a control character and fails
        // the form check.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!IsWellFormedKey(text)) {
            error = path.string() + ": not a key (it must be " + std::to_string(KeyLength) +
                    " printable ASCII characters on one line)";
            return false;
        }
        SetKey(std::move(text));
        return true;
    }
    std::string key;
    try {
        // One random byte picks each character, and the remainder keeps the index inside Alphabet.
        // Alphabet has to stay printable ASCII, or IsWellFormedKey would refuse this file at the
        // next start.
        for (std::uint8_t b : engine::RandomBytes(KeyLength)) key += Alphabet[b % Alphabet.size()];
    } catch (const engine::CryptoError& e) {
        error = path.string() + ": no key could be drawn (" + e.what() + ")";
        return false;
    }
    std::string why;
    if (!engine::WritePrivateFile(path, key + "\n", why)) {
        // A key held only in memory would be another at the next start, and every run would fail
        // its check then.
        error = why;
        return false;
    }
    SetKey(std::move(key));
    return true;
}

// ----- codes -------------------------------------------------------------------------------------

std::string SpeedrunIntegrityUtility::CreateRunId() {
    // A CryptoError from the random source passes through to the caller. Alphabet must hold no
    // dash and no lower-case letter, since the parsers split codes at dashes and raise them to
    // upper case first.
    std::string id;
    for (std::uint8_t b : engine::RandomBytes(PublicRunIdLength)) id += Alphabet[b % Alphabet.size()];
    return id;
}

std::string SpeedrunIntegrityUtility::CreateHmac(std::string_view payload) {
    if (!Key()) throw engine::CryptoError("no speedrun key");
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(64);
    // The high half of each byte comes first, so 0xA7 gives "A7", and the 32-byte digest gives 64
    // characters. The digits are upper case because the parsers raise a code to upper case and the
    // comparison is byte for byte.
    for (std::uint8_t b : engine::HmacSha256(*Key(), payload)) {
        out += Hex[b >> 4];
        out += Hex[b & 15];
    }
    return out;
}

std::string SpeedrunIntegrityUtility::BuildIntegrityPayload(const SpeedrunPlayerData& d, SaveSlotTypes slotType,
                                                            const QuestSystemPlayerData*) {
    // This prefix differs from the one in BuildRunCodePayload, so the two kinds of text signed
    // with the same key cannot be mistaken for each other. The field order and separators are part
    // of the format: changing them invalidates every stored integrity code.
    std::string p = "speedrun-integrity-v1";
    auto field = [&p](std::string_view v) {
        p += '|';
        p += v;
    };
    field(engine::EnumName(slotType));
    field(d.RunId);
    field(engine::EnumName(d.State));
    field(engine::EnumName(d.InvalidReason));
    field(std::to_string(d.AccumulatedMilliseconds));
    field(std::to_string(d.FinalMilliseconds));
    field(engine::EnumName(d.DifficultyAtStart));
    field(engine::EnumName(d.PlaymodeAtStart));
    field(d.StartGameVersion);
    field(d.FinishGameVersion);
    field(std::to_string(d.FinalQuestNumber));
    field(std::to_string(d.ResultFormatVersion));
    field(d.FinalRunCode);
    return p;
}

std::string SpeedrunIntegrityUtility::CreateIntegrityCode(const SpeedrunPlayerData& data, SaveSlotTypes slotType,
                                                          const QuestSystemPlayerData* quests) {
    return CreateHmac(BuildIntegrityPayload(data, slotType, quests));
}

bool SpeedrunIntegrityUtility::IsIntegrityValid(const SpeedrunPlayerData* data, SaveSlotTypes slotType,
                                                const QuestSystemPlayerData* quests) {
    // A missing record or one without a code is simply invalid. Past this line a key is required,
    // as CreateHmac's exception is not caught here.
    if (!data || data->IntegrityCode.empty()) return false;
    return FixedTimeEquals(data->IntegrityCode, CreateIntegrityCode(*data, slotType, quests));
}

bool SpeedrunIntegrityUtility::FixedTimeEquals(std::string_view first, std::string_view second) {
    if (first.size() != second.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered over the whole length with no early exit, so the time taken does
    // not show where the first mismatch lies.
    for (std::size_t i = 0; i < first.size(); ++i)
        diff |= static_cast<unsigned char>(first[i]) ^ static_cast<unsigned char>(second[i]);
    return diff == 0;
}

std::string SpeedrunIntegrityUtility::BuildRunCodePayload(const SpeedrunPlayerData& d) {
    return "speedrun-run-code-v1|" + d.RunId + "|" + std::to_string(d.FinalMilliseconds) + "|" +
           std::string(engine::EnumName(d.DifficultyAtStart)) + "|" + std::to_string(d.ResultFormatVersion);
}

// The result is the id, the time and the shortened signature joined by dashes, so a time of 754321
// ms appears as "-754321-" in the middle. Difficulty and format are signed but not written out,
// which is why the verifier has to supply them itself. A null record or an empty id gives an empty
// string.
std::string SpeedrunIntegrityUtility::CreateFinalRunCode(const SpeedrunPlayerData* data) {
    if (!data || data->RunId.empty()) return {};
    const std::string signature = CreateHmac(BuildRunCodePayload(*data)).substr(0, RunCodeSignatureLength);
    return data->RunId + "-" + std::to_string(data->FinalMilliseconds) + "-" + signature;
}

// ----- checking published codes --------------------------------------------------------------------

bool SpeedrunIntegrityUtility::TryParseSelfContainedRunCode(std::string_view runCode, std::string& runId,
                                                            std::int64_t& finalMilliseconds, std::string& signature) {
    runId.clear();
    finalMilliseconds = 0;
    signature.clear();
    // The parts below are views into this string, so it must outlive them; the outputs receive
    // their own copies.
    const std::string text = Upper(speedrun_text::Trim(runCode));
    if (text.empty()) return false;
    const std::vector<std::string_view> parts = speedrun_text::Split(text, '-');
    // Three parts mark the self-contained form; the legacy form has two and no time.
    if (parts.size() != 3 || !IsRunIdPart(parts[0]) || !IsSignaturePart(parts[2])) return false;
    std::int64_t ms = 0;
    if (!speedrun_text::ParseDigits(parts[1], ms)) return false;
    runId = parts[0];
    finalMilliseconds = ms;
    signature = parts[2];
    return true;
}

bool SpeedrunIntegrityUtility::TryVerifyFinalRunCode(std::string_view runCode, std::int64_t& finalMilliseconds,
                                                     Difficulties& difficulty) {
    finalMilliseconds = 0;
    // Normal is only a placeholder here; the difficulty means something only when the result is
    // true.
    difficulty = Difficulties::Normal;
    std::string runId, signature;
    std::int64_t ms = 0;
    if (!TryParseSelfContainedRunCode(runCode, runId, ms, signature) || !HasKey()) return false;
    try {
        // The code does not name its difficulty, so each one is tried until a signature matches: a
        // code signed for Hard fails twice and matches on the third pass. A difficulty missing
        // from this list could never verify.
        for (Difficulties d : {Difficulties::Easy, Difficulties::Normal, Difficulties::Hard}) {
            if (FixedTimeEquals(Signature(runId, ms, d, SelfContainedResultFormatVersion), signature)) {
                finalMilliseconds = ms;
                difficulty = d;
                return true;
            }
        }
    } catch (const engine::CryptoError&) {
        // A check never throws: a code that cannot be checked does not verify.
    }
    return false;
}

bool SpeedrunIntegrityUtility::TryParseLegacyRunCode(std::string_view runCode, std::string& runId,
                                                     std::string& signature) {
    runId.clear();
    signature.clear();
    const std::string text = Upper(speedrun_text::Trim(runCode));
    if (text.empty()) return false;
    const std::vector<std::string_view> parts = speedrun_text::Split(text, '-');
    if (parts.size() != 2 || !IsRunIdPart(parts[0]) || !IsSignaturePart(parts[1])) return false;
    runId = parts[0];
    signature = parts[1];
    return true;
}

// A legacy code carries no time, so the caller provides both time and difficulty, and the
// signature confirms only that exact pair under the legacy format number.
bool SpeedrunIntegrityUtility::VerifyFinalRunCode(std::int64_t finalMilliseconds, Difficulties difficulty,
                                                  std::string_view runCode) {
    std::string runId, signature;
    if (!TryParseLegacyRunCode(runCode, runId, signature) || !HasKey()) return false;
    try {
        return FixedTimeEquals(Signature(runId, finalMilliseconds, difficulty, LegacyResultFormatVersion), signature);
    } catch (const engine::CryptoError&) {
        return false;
    }
}

bool SpeedrunIntegrityUtility::ContainsOnlyAlphabetSymbols(std::string_view text) {
    for (char c : text)
        if (Alphabet.find(c) == std::string_view::npos) return false;
    return true;
}

bool SpeedrunIntegrityUtility::IsHexString(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
