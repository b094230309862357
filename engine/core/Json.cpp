/*
 * Reads JSON text into Json values, writes them back as text, and gives checked access to what
 * they hold. Parsing and dumping walk containers with explicit stacks rather than recursion, and
 * the destructor unpacks nested values the same way, so deep data does not use up the call stack.
 * Parse hands the text to a one-use Parser, while Dump and DumpTo go through DumpTree and a
 * TextOut buffer. Typed accessors such as AsInt throw JsonTypeError on the wrong type, whereas
 * Find and Erase simply report nothing found. Objects keep their members in insertion order and
 * are searched linearly by key.
 */
#include "engine/core/Json.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

// True for a finite whole number that fits an int64. The lower bound is included and the upper is
// not, since -2^63 is a valid int64 but 2^63 is not; outside this range the cast in AsInt would be
// undefined.
bool DoubleIsIntegral(double d) {
    return std::isfinite(d) && d == std::floor(d) && d >= -kInt64Limit && d < kInt64Limit;
}

// Whether a JSON number token is too large for a double. A too small one reads as 0 and stays.
bool OverflowsDouble(std::string_view token) {
    // The token must be a non-empty number that Number has already scanned, since the code below
    // reads its first character and does not check the grammar again.
    double value = 0.0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc::result_out_of_range) return false;
    // Out of range one way or the other: the power of ten of the leading digit tells which.
    std::size_t i = token.front() == '-' ? 1 : 0;
    // Worked through: 123e400 has three integer digits, so its leading digit stands at 10^2, and 2
    // + 400 is positive, too large. 0.001e-400 has two zeros after the point, so its leading digit
    // stands at 10^-3, and -403 means too small.
    long long integerDigits = 0, leadingZeros = 0;
    bool seenNonZero = false, fraction = false;
    for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
        const char c = token[i];
        if (c == '.') {
            fraction = true;
        } else if (!fraction) {
            // Zeros before the first nonzero digit do not count, so a lone 0 before the point
            // leaves integerDigits at 0 and the fraction decides.
            if (c != '0' || seenNonZero) ++integerDigits;
            seenNonZero = seenNonZero || c != '0';
        } else if (!seenNonZero) {
            if (c == '0') ++leadingZeros;
            else seenNonZero = true;
        }
    }
    long long exponent = 0;
    if (i < token.size()) {
        std::string_view digits = token.substr(i + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Past a billion the exponent's sign alone decides.
        if (digits.size() > 9) exponent = 1000000000;
        else std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        if (negative) exponent = -exponent;
    }
    const long long leading = integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1);
    return leading + exponent > 0;
}

// The text being written, grown in large steps and filled through a pointer: a save is some ten
// thousand short pieces (keys, separators, numbers), each then a copy rather than an append call.
class TextOut {
public:
    // Writing starts after whatever the string already holds, which is what lets DumpTo append.
    explicit TextOut(std::string& text) : text_(text), used_(text.size()) {}
    // Room leaves the string longer than what was written; this cuts the spare bytes off, so the
    // text is complete only once the TextOut is gone.
    ~TextOut() { text_.resize(used_); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // Where the next n bytes go; Commit says how far they were filled.
    char* Room(std::size_t n) {
        // Growing can move the text, so a pointer from an earlier Room must not be used after the
        // next call. With 100 bytes held and all used, asking for 10 grows the text to the larger
        // of 200 and 366 bytes.
        if (text_.size() - used_ < n) text_.resize(std::max(text_.size() * 2, used_ + n + 256));
        return text_.data() + used_;
    }
    // The pointer must lie in the block the last Room returned, with no growth in between.
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }
    void Put(const char* p, std::size_t n) {
        std::memcpy(Room(n), p, n);
        used_ += n;
    }
    void Put(char c) {
        *Room(1) = c;
        ++used_;
    }

private:
    std::string& text_;
    std::size_t used_;
};

// Bytes a JSON string holds as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlainByte = [] {
    // The table also lets 0x7F through, since JSON only demands escapes below 0x20. Bytes from
    // 0x80 stay false, which sends them to the UTF-8 checks when reading and writing.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Reads a text straight into our value, in one pass without recursion. Finished values wait on
// two lists shared by every open container (elements and members) and move into their container
// once it closes, sized at once, so a large save is neither grown element by element nor built
// twice. Strict JSON as RFC 8259 has it, with a UTF-8 byte order mark allowed at the start; a
// string must be valid UTF-8 and its escapes whole code points.
class Parser {
public:
    Parser(std::string_view text, Json::ParseNotes* notes)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), notes_(notes) {}

    // Each turn of the outer loop reads one value or opens one container; the inner loop then
    // stores a finished value and closes containers until a comma calls for the next value or the
    // text ends. For [1,[2]] the 2 is stored, the first ] makes [2] the current value, which is
    // stored in turn, and the second ] closes the whole.
    Json Run() {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        for (;;) {
            SkipSpace();
            if (p_ == end_) Fail("unexpected end of text, a value was expected");
            Json value;
            switch (*p_) {
                case '{':
                    Open(false);
                    SkipSpace();
                    // A closing brace is accepted right after the opening one or after a value, so
                    // a trailing comma, as in {"a":1,}, fails in Key.
                    if (p_ < end_ && *p_ == '}') {
                        ++p_;
                        open_.pop_back();
                        value = Json::Object();
                        break;
                    }
                    Key();
                    continue;
                case '[':
                    Open(true);
                    SkipSpace();
                    if (p_ < end_ && *p_ == ']') {
                        ++p_;
                        open_.pop_back();
                        value = Json::Array();
                        break;
                    }
                    continue;
                case '"': value = Json(String()); break;
                case 't':
                    Literal("true");
                    value = Json(true);
                    break;
                case 'f':
                    Literal("false");
                    value = Json(false);
                    break;
                case 'n': Literal("null"); break;
                default:
                    if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
                        value = Number();
                        break;
                    }
                    Fail("unexpected character, a value was expected");
            }
            // The value is done: it goes to the container it is in, and each container it closes
            // goes to the one around it.
            for (;;) {
                if (open_.empty()) {
                    SkipSpace();
                    if (p_ != end_) Fail("text after the value");
                    return value;
                }
                Container& top = open_.back();
                if (top.isArray) {
                    elements_.push_back(std::move(value));
                } else {
                    // The target is an index, not a pointer, because the shared list may have
                    // moved while a nested value was read.
                    Json::Member& member = members_[top.target];
                    // A repeated key keeps its first position but takes the last value:
                    // {"a":1,"b":2,"a":3} gives a as 3, then b as 2.
                    if (top.duplicate) NoteDuplicate(member.first);
                    member.second = std::move(value);
                }
                SkipSpace();
                if (p_ == end_) Fail(top.isArray ? "unexpected end of text, ',' or ']' was expected"
                                                 : "unexpected end of text, ',' or '}' was expected");
                const char c = *p_++;
                if (c == ',') {
                    if (!top.isArray) {
                        SkipSpace();
                        Key();
                    }
                    break;
                }
                if (top.isArray && c == ']') {
                    value = CloseArray();
                    continue;
                }
                if (!top.isArray && c == '}') {
                    value = CloseObject();
                    continue;
                }
                // Steps back so the reported byte offset is that of the unexpected character.
                --p_;
                Fail(top.isArray ? "',' or ']' was expected" : "',' or '}' was expected");
            }
        }
    }

private:
    struct Container {
        bool isArray;
        // Where its elements or members start on the shared lists.
        std::size_t mark;
        // The member whose value comes next, and whether its key was given before.
        std::size_t target = 0;
        bool duplicate = false;
    };

    // Objects with more members than this find a key given twice through an index.
    static constexpr std::size_t kIndexFrom = 16;

    // p_ must stand on the offending character, as its offset, counted from 0 and including a byte
    // order mark, goes into the message.
    [[noreturn]] void Fail(std::string_view what) const {
        throw JsonParseError("at byte " + std::to_string(p_ - begin_) + ": " + std::string(what));
    }

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // The depth is checked before the push, so kMaxDepth containers may be open at once and one
    // more fails. The index of this depth may hold keys of an earlier object, so it is emptied
    // before reuse.
    void Open(bool isArray) {
        if (open_.size() >= Json::kMaxDepth) Fail("nested deeper than " + std::to_string(Json::kMaxDepth) + " levels");
        ++p_;
        open_.push_back(Container{isArray, isArray ? elements_.size() : members_.size()});
        if (!isArray) {
            if (indexes_.size() < open_.size()) indexes_.resize(open_.size());
            indexes_[open_.size() - 1].clear();
        }
    }

    // A member's key and its colon; the member is made (or found, for a key given twice) and
    // waits for its value.
    void Key() {
        if (p_ == end_ || *p_ != '"') Fail("a member name in quotes was expected");
        std::string key = String();
        SkipSpace();
        if (p_ == end_ || *p_ != ':') Fail("':' was expected");
        ++p_;
        Container& top = open_.back();
        // Members of outer objects lie before mark, and those of finished inner objects are
        // already gone, so everything from mark on belongs to this object.
        const std::size_t count = members_.size() - top.mark;
        std::unordered_map<std::string, std::size_t>& index = indexes_[open_.size() - 1];
        top.duplicate = false;
        if (count < kIndexFrom) {
            for (std::size_t i = top.mark; i < members_.size(); ++i) {
                if (members_[i].first == key) {
                    top.target = i;
                    top.duplicate = true;
                    return;
                }
            }
        } else {
            // Built when a key arrives with 16 members already stored; from then on each new key
            // is added as it comes. It maps to positions in the shared list, which stay valid as
            // long as the object is open.
            if (index.empty())
                for (std::size_t i = top.mark; i < members_.size(); ++i) index.emplace(members_[i].first, i);
            // The position given is the one emplace_back fills below; on a repeated key emplace
            // changes nothing and yields the earlier position.
            const auto [at, inserted] = index.emplace(key, members_.size());
            if (!inserted) {
                top.target = at->second;
                top.duplicate = true;
                return;
            }
        }
        top.target = members_.size();
        members_.emplace_back(std::move(key), Json());
    }

    void NoteDuplicate(const std::string& key) {
        if (!notes_) return;
        if (notes_->duplicateKeys++ == 0) notes_->firstDuplicateKey = key;
    }

    Json CloseArray() {
        const std::size_t mark = open_.back().mark;
        open_.pop_back();
        Json out = Json::Array();
        Json::ArrayType& elements = out.Elements();
        elements.reserve(elements_.size() - mark);
        for (std::size_t i = mark; i < elements_.size(); ++i) elements.push_back(std::move(elements_[i]));
        // Cuts the shared list back to where this array began, so the enclosing array's elements
        // are last again and the finished array can be added after them.
        elements_.resize(mark);
        return out;
    }

    Json CloseObject() {
        const std::size_t mark = open_.back().mark;
        open_.pop_back();
        Json out = Json::Object();
        Json::ObjectType& members = out.Items();
        members.reserve(members_.size() - mark);
        for (std::size_t i = mark; i < members_.size(); ++i) members.push_back(std::move(members_[i]));
        // erase, not resize: shrinking through resize asks for a default member, which clang refuses
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(mark), members_.end());
        return out;
    }

    void Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            Fail("unexpected character, a value was expected");
        p_ += word.size();
    }

    Json Number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') Fail("a digit was expected");
        std::uint64_t magnitude = 0;
        bool wide = false;
        // A leading zero must stand alone: 012 reads as 0 and Run then refuses the 1.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
                const auto digit = static_cast<std::uint64_t>(*p_ - '0');
                // Asks beforehand whether magnitude * 10 + digit would pass the 64-bit maximum, as
                // unsigned arithmetic wraps silently. Once wide is set, the wrapped magnitude is
                // no longer used.
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) wide = true;
                magnitude = magnitude * 10 + digit;
                ++p_;
            }
        }
        bool isFloat = false;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') Fail("a digit was expected after the decimal point");
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            isFloat = true;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') Fail("a digit was expected in the exponent");
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            isFloat = true;
        }
        if (!isFloat && !wide) {
            constexpr auto kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            // Without a sign, values up to 2^63 - 1 become int64; larger ones are passed on as
            // unsigned 64-bit.
            if (!negative) return magnitude <= kLimit ? Json(static_cast<std::int64_t>(magnitude)) : Json(magnitude);
            if (magnitude <= kLimit) return Json(-static_cast<std::int64_t>(magnitude));
            // -2^63 needs its own case: its magnitude is one more than int64 can hold, so it
            // cannot be converted and then negated. Anything lower goes on to the double below.
            if (magnitude == kLimit + 1) return Json(std::numeric_limits<std::int64_t>::min());
        }
        // A fraction, an exponent or an integer too wide for 64 bits: a double.
        double value = 0.0;
        const auto [end, ec] = std::from_chars(start, p_, value);
        if (ec == std::errc::result_out_of_range) {
            const std::string_view token(start, static_cast<std::size_t>(p_ - start));
            // Beyond a double reads as null (a file should not be lost to one such number); a
            // number too small for one is rounded as strtod rounds it, to a subnormal or zero.
            if (OverflowsDouble(token)) return Json();
            return Json(std::strtod(std::string(token).c_str(), nullptr));
        }
        if (ec != std::errc() || end != p_) Fail("not a number");
        return Json(value);
    }

    // Four hex digits after "\u".
    std::uint32_t Hex4() {
        if (end_ - p_ < 4) Fail("four hex digits were expected after \\u");
        std::uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            cp <<= 4;
            if (c >= '0' && c <= '9') cp |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') cp |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') cp |= static_cast<std::uint32_t>(c - 'A' + 10);
            else {
                --p_;
                Fail("four hex digits were expected after \\u");
            }
        }
        return cp;
    }



    // The length of the well-formed UTF-8 sequence at p_ (RFC 3629: no overlongs, no surrogates,
    // nothing past U+10FFFF), or 0.
    std::size_t Utf8Length() const {
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        const std::size_t left = static_cast<std::size_t>(end_ - p_);
        const unsigned char c = u[0];
        std::size_t length = 0;
        // Only the second byte has limits that depend on the first: E0 requires at least A0 to bar
        // overlong forms, ED at most 9F to bar surrogates, and F0 at least 90 and F4 at most 8F to
        // stay within U+10000 to U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c == 0xE0) length = 3, low = 0xA0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) length = 3;
        else if (c == 0xED) length = 3, high = 0x9F;
        else if (c == 0xF0) length = 4, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) length = 4;
        else if (c == 0xF4) length = 4, high = 0x8F;
        if (length == 0 || left < length) return 0;
        if (u[1] < low || u[1] > high) return 0;
        for (std::size_t i = 2; i < length; ++i)
            if (u[i] < 0x80 || u[i] > 0xBF) return 0;
        return length;
    }

    // A string from its opening quote; p_ ends past the closing one.
    std::string String() {
        ++p_;
        const char* start = p_;
        while (p_ < end_ && kPlainByte[static_cast<unsigned char>(*p_)]) ++p_;
        // The quick case, a string without escapes or multi-byte characters, is copied in one go;
        // the post-increment ends the range before the quote and leaves p_ after it.
        if (p_ < end_ && *p_ == '"') return std::string(start, p_++);
        std::string out(start, p_);
        for (;;) {
            if (p_ == end_) Fail("unexpected end of text inside a string");
            const auto c = static_cast<unsigned char>(*p_);
            if (kPlainByte[c]) {
                const char* run = p_;
                while (p_ < end_ && kPlainByte[static_cast<unsigned char>(*p_)]) ++p_;
                out.append(run, p_);
                continue;
            }
            if (c == '"') {
                ++p_;
                return out;
            }
            if (c < 0x20) Fail("a control character must be escaped in a string");
            if (c >= 0x80) {
                const std::size_t length = Utf8Length();
                if (length == 0) Fail("invalid UTF-8 in a string");
                out.append(p_, length);
                p_ += length;
                continue;
            }
            // A backslash.
            ++p_;
            if (p_ == end_) Fail("unexpected end of text inside a string");
            switch (*p_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = Hex4();
                    if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("a low surrogate \\u escape without a high one before it");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                            Fail("a high surrogate \\u escape must be followed by a low one");
                        p_ += 2;
                        const std::uint32_t low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate \\u escape must be followed by a low one");
                        // Joins the pair: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
                        // 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    --p_;
                    Fail("unknown escape in a string");
            }
        }
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    Json::ParseNotes* notes_;
    std::vector<Container> open_;
    // An element waits here until its own array closes; inner arrays sit at the end, so closing
    // one cuts off just its own tail.
    std::vector<Json> elements_;
    std::vector<Json::Member> members_;
    // The key index of each open object that grew past kIndexFrom, by depth.
    std::vector<std::unordered_map<std::string, std::size_t>> indexes_;
};

// Appends s as a JSON string. Invalid UTF-8 becomes U+FFFD so the file always parses back.
void DumpString(TextOut& out, const std::string& s) {
    static const char* kHex = "0123456789abcdef";
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    // Room for a piece of the string at its widest (six bytes for one: \u00XX) is taken a piece at
    // a time, so a long string never asks for six times its size.
    constexpr std::size_t kPiece = 512;
    char* d = out.Room(2 + std::min<std::size_t>(s.size(), kPiece) * 6);
    *d++ = '"';
    while (p < end) {
        const auto* pieceEnd = end - p > static_cast<std::ptrdiff_t>(kPiece) ? p + kPiece : end;
        while (p < pieceEnd) {
            const unsigned char c = *p;
            if (kPlainByte[c]) {
                *d++ = static_cast<char>(c);
                ++p;
                continue;
            }
            if (c < 0x80) {
                *d++ = '\\';
                switch (c) {
                    case '"': *d++ = '"'; break;
                    case '\\': *d++ = '\\'; break;
                    case '\n': *d++ = 'n'; break;
                    case '\r': *d++ = 'r'; break;
                    case '\t': *d++ = 't'; break;
                    case '\b': *d++ = 'b'; break;
                    case '\f': *d++ = 'f'; break;
                    default:
                        *d++ = 'u';
                        *d++ = '0';
                        *d++ = '0';
                        *d++ = kHex[c >> 4];
                        *d++ = kHex[c & 15];
                }
                ++p;
                continue;
            }
            // Length and validity of a multi-byte sequence (no overlongs, no surrogates, <= U+10FFFF).
            int len = 0;
            std::uint32_t cp = 0;
            // Masks off the marker bits of the first byte. C0 and C1 could only start overlong
            // forms and F5 upwards would pass U+10FFFF, so they stay invalid.
            if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
            else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
            else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
            // Tested against the end of the string, not of the piece, so a character that
            // straddles two pieces is still seen whole.
            bool valid = len > 0 && end - p >= len;
            for (int i = 1; valid && i < len; ++i) {
                if ((p[i] & 0xC0) != 0x80) valid = false;
                else cp = (cp << 6) | (p[i] & 0x3F);
            }
            if (valid) {
                // The shape alone does not rule out overlong forms or surrogates: E0 80 80 decodes
                // to 0, which is below 0x800 and so invalid.
                if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                    (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
                    valid = false;
            }
            if (valid) {
                // A sequence may run past the piece; its few bytes fit in the piece's spare room,
                // which is six bytes per byte.
                std::memcpy(d, p, static_cast<std::size_t>(len));
                d += len;
                p += len;
            } else {
                std::memcpy(d, "\xEF\xBF\xBD", 3);
                d += 3;
                // Only one byte is skipped, so the next one gets its own chance to start a
                // character; a cut-off E2 82 gives two U+FFFD.
                ++p;
            }
        }
        if (p < end) {
            // Committed first because Room counts from used_ and may move the text; the old d is
            // replaced by the pointer it returns. The one extra byte is for the closing quote.
            out.Commit(d);
            d = out.Room(1 + std::min<std::size_t>(static_cast<std::size_t>(end - p), kPiece) * 6);
        }
    }
    *d++ = '"';
    out.Commit(d);
}

void DumpDouble(TextOut& out, double d) {
    // JSON has no NaN or infinity, so these are written as null and do not read back as numbers.
    if (!std::isfinite(d)) {
        out.Put("null", 4);
        return;
    }
    char* start = out.Room(32);
    // to_chars gives the shortest text that reads back as the same double; the limit of 30 leaves
    // two of the 32 bytes for the ".0" below.
    char* ptr = std::to_chars(start, start + 30, d).ptr;
    // Keeps the value a double when read back: "1.0", not "1".
    if (std::find_if(start, ptr, [](char c) { return c == '.' || c == 'e'; }) == ptr) {
        *ptr++ = '.';
        *ptr++ = '0';
    }
    out.Commit(ptr);
}

void DumpScalar(TextOut& out, const Json& j) {
    switch (j.type()) {
        case Json::Type::Null: out.Put("null", 4); return;
        case Json::Type::Bool:
            if (j.AsBool()) out.Put("true", 4);
            else out.Put("false", 5);
            return;
        case Json::Type::Int: {
            char* start = out.Room(24);
            out.Commit(std::to_chars(start, start + 24, j.AsInt()).ptr);
            return;
        }
        case Json::Type::Float: DumpDouble(out, j.AsDouble()); return;
        case Json::Type::String: DumpString(out, j.AsString()); return;
        case Json::Type::Array:
        case Json::Type::Object: return;
    }
}

// With a stack of open containers instead of recursion, so no depth can exhaust the call stack.
void DumpTree(std::string& text, const Json& root, int indent) {
    // One container being written: next is the index of the child to write next, and size is read
    // once at the start, so the tree must not change during the dump.
    struct Open {
        const Json* node;
        std::size_t next;
        std::size_t size;
        bool isArray;
    };
    TextOut out(text);
    std::vector<Open> open;
    // ",\n" and spaces: a separator, the line break and the next line's indentation are one copy.
    std::string breaks(",\n");
    auto separate = [&](bool comma, std::size_t depth) {
        // A negative indent means compact text: commas alone, no line breaks or spaces. Zero still
        // breaks lines.
        if (indent < 0) {
            if (comma) out.Put(',');
            return;
        }
        const std::size_t spaces = static_cast<std::size_t>(indent) * depth;
        if (breaks.size() < spaces + 2) breaks.resize(spaces + 2 + 8 * static_cast<std::size_t>(indent), ' ');
        // Without a comma the copy starts one byte later. Indent 2 at depth 2 gives a comma, a
        // line break and four spaces, or just the last five of these six bytes.
        out.Put(breaks.data() + (comma ? 0 : 1), spaces + (comma ? 2 : 1));
    };
    // Writes a scalar or an empty container whole; opens any other container.
    auto begin = [&](const Json& j) {
        const Json::Type type = j.type();
        if (type != Json::Type::Array && type != Json::Type::Object) {
            DumpScalar(out, j);
            return;
        }
        const bool isArray = type == Json::Type::Array;
        const std::size_t size = j.size();
        if (size == 0) {
            out.Put(isArray ? "[]" : "{}", 2);
            return;
        }
        out.Put(isArray ? '[' : '{');
        open.push_back(Open{&j, 0, size, isArray});
    };
    begin(root);
    while (!open.empty()) {
        Open& top = open.back();
        const std::size_t i = top.next++;
        const std::size_t depth = open.size();
        // The children are done. The bracket is chosen before pop_back, which destroys top, and is
        // indented one level less than the children.
        if (i == top.size) {
            const char close = top.isArray ? ']' : '}';
            open.pop_back();
            separate(false, depth - 1);
            out.Put(close);
            continue;
        }
        separate(i != 0, depth);
        // `top` may move once begin opens a container: it is not used after.
        if (top.isArray) {
            begin(top.node->Elements()[i]);
        } else {
            const Json::Member& member = top.node->Items()[i];
            DumpString(out, member.first);
            if (indent < 0) out.Put(':');
            else out.Put(": ", 2);
            begin(member.second);
        }
    }
}

}  // namespace

const char* Json::TypeName(Type type) {
    switch (type) {
        case Type::Null: return "null";
        case Type::Bool: return "bool";
        case Type::Int: return "int";
        case Type::Float: return "float";
        case Type::String: return "string";
        case Type::Array: return "array";
        case Type::Object: return "object";
    }
    return "?";
}

void Json::ThrowType(const char* wanted) const {
    throw JsonTypeError(std::string("JSON value is ") + TypeName(type()) + ", not " + wanted);
}

Json Json::Object(std::initializer_list<Member> members) {
    Json out = Object();
    // Goes through Set, so a key listed twice keeps its first place and takes the last value.
    for (const auto& [k, v] : members) out.Set(k, v);
    return out;
}

bool Json::IsIntegral() const {
    if (IsInt()) return true;
    if (IsFloat()) return DoubleIsIntegral(std::get<double>(value_));
    return false;
}

bool Json::AsBool() const {
    if (!IsBool()) ThrowType("bool");
    return std::get<bool>(value_);
}

std::int64_t Json::AsInt() const {
    if (IsInt()) return std::get<std::int64_t>(value_);
    if (IsFloat()) {
        double d = std::get<double>(value_);
        if (DoubleIsIntegral(d)) return static_cast<std::int64_t>(d);
        throw JsonTypeError("JSON number " + Dump() + " is not an integer");
    }
    ThrowType("int");
}

double Json::AsDouble() const {
    if (IsFloat()) return std::get<double>(value_);
    if (IsInt()) return static_cast<double>(std::get<std::int64_t>(value_));
    ThrowType("number");
}

const std::string& Json::AsString() const {
    if (!IsString()) ThrowType("string");
    return std::get<std::string>(value_);
}

// Gives null when the key is absent and also when this is not an object, so a lookup can be tried
// on a value of another type. The pointer may go stale once members are added or erased.
const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& m : std::get<ObjectType>(value_))
        if (m.first == key) return &m.second;
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->Find(key));
}

// Creates on demand: a null value turns into an object and a missing key is added with a null
// value, so even a plain read through this overload can change the tree. Use Find or At to look
// without adding.
Json& Json::operator[](std::string_view key) {
    if (IsNull()) value_ = ObjectType{};
    if (!IsObject()) ThrowType("object");
    if (Json* found = Find(key)) return *found;
    auto& members = std::get<ObjectType>(value_);
    members.emplace_back(std::string(key), Json());
    return members.back().second;
}

const Json& Json::At(std::string_view key) const {
    if (!IsObject()) ThrowType("object");
    if (const Json* found = Find(key)) return *found;
    throw JsonTypeError("JSON object has no member \"" + std::string(key) + "\"");
}

Json& Json::At(std::string_view key) {
    return const_cast<Json&>(static_cast<const Json*>(this)->At(key));
}

// Replaces the value of an existing key in place, or adds the key at the end.
void Json::Set(std::string_view key, Json value) { (*this)[key] = std::move(value); }

// Leaves out the key search that Set does, which keeps building a large object linear. In exchange
// the caller must guarantee that the key is new; the assertion checks this only where assertions
// are compiled in.
void Json::Append(std::string key, Json value) {
    if (IsNull()) value_ = ObjectType{};
    if (!IsObject()) ThrowType("object");
    assert(!Find(key) && "Json::Append of a key the object already has");
    std::get<ObjectType>(value_).emplace_back(std::move(key), std::move(value));
}

bool Json::Erase(std::string_view key) {
    if (!IsObject()) return false;
    auto& members = std::get<ObjectType>(value_);
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->first == key) {
            members.erase(it);
            return true;
        }
    }
    return false;
}

const Json::ObjectType& Json::Items() const {
    if (!IsObject()) ThrowType("object");
    return std::get<ObjectType>(value_);
}

Json::ObjectType& Json::Items() {
    if (!IsObject()) ThrowType("object");
    return std::get<ObjectType>(value_);
}

// Counts direct children; a scalar gives 0, and so does a string, whatever its length.
std::size_t Json::size() const {
    if (IsArray()) return std::get<ArrayType>(value_).size();
    if (IsObject()) return std::get<ObjectType>(value_).size();
    return 0;
}

Json& Json::operator[](std::size_t index) {
    return const_cast<Json&>(static_cast<const Json&>(*this)[index]);
}

// Unlike the overload that takes a key, this adds nothing: an index past the end throws
// std::out_of_range.
const Json& Json::operator[](std::size_t index) const {
    if (!IsArray()) ThrowType("array");
    const auto& elements = std::get<ArrayType>(value_);
    if (index >= elements.size())
        throw std::out_of_range("JSON array index " + std::to_string(index) + " past size " +
                                std::to_string(elements.size()));
    return elements[index];
}

// A null value turns into an array holding this one element; other values that are not arrays
// throw.
void Json::PushBack(Json value) {
    if (IsNull()) value_ = ArrayType{};
    if (!IsArray()) ThrowType("array");
    std::get<ArrayType>(value_).push_back(std::move(value));
}

// Does not turn null into a container as PushBack and Set do, since nothing here tells which kind
// is meant; null throws.
void Json::Reserve(std::size_t n) {
    if (auto* elements = std::get_if<ArrayType>(&value_)) elements->reserve(n);
    else if (auto* members = std::get_if<ObjectType>(&value_)) members->reserve(n);
    else ThrowType("array or object");
}

const Json::ArrayType& Json::Elements() const {
    if (!IsArray()) ThrowType("array");
    return std::get<ArrayType>(value_);
}

Json::ArrayType& Json::Elements() {
    if (!IsArray()) ThrowType("array");
    return std::get<ArrayType>(value_);
}

bool Json::operator==(const Json& other) const {
    if (IsNumber() && other.IsNumber()) {
        // Two ints are compared as ints, since large ones can become the same double. A mix goes
        // through double, so 1 equals 1.0.
        if (IsInt() && other.IsInt()) return AsInt() == other.AsInt();
        return AsDouble() == other.AsDouble();
    }
    if (type() != other.type()) return false;
    if (IsObject()) {
        const auto& a = std::get<ObjectType>(value_);
        const auto& b = std::get<ObjectType>(other.value_);
        // With equal counts and distinct keys, finding each member of one side in the other is
        // enough, and member order does not matter: {"a":1,"b":2} equals {"b":2,"a":1}.
        if (a.size() != b.size()) return false;
        for (const auto& [k, v] : a) {
            const Json* w = other.Find(k);
            if (!w || !(v == *w)) return false;
        }
        return true;
    }
    return value_ == other.value_;
}

Json Json::Parse(std::string_view text) { return Parse(text, nullptr); }

Json Json::Parse(std::string_view text, ParseNotes* notes) {
    // Cleared before parsing starts, so notes from an earlier text do not linger even when this
    // parse throws.
    if (notes) *notes = ParseNotes{};
    return Parser(text, notes).Run();
}

std::string Json::Dump(int indent) const {
    std::string out;
    DumpTree(out, *this, indent);
    return out;
}

void Json::DumpTo(std::string& out, int indent) const { DumpTree(out, *this, indent); }

Json::~Json() {
    if (empty()) return;
    // Flattens the tree into a list on the heap: each value gives up its children before it is
    // destroyed, so its own destructor finds none left to descend into. For [[[1]]], pending holds
    // [[1]], then [1], one at a time, however deep the nesting.
    std::vector<Json> pending;
    TakeChildren(pending);
    while (!pending.empty()) {
        Json last = std::move(pending.back());
        pending.pop_back();
        last.TakeChildren(pending);
        // `last` now ends without children of its own.
    }
}

// Children for which empty() holds need no unpacking and are left for clear() to destroy in place.
void Json::TakeChildren(std::vector<Json>& pending) {
    if (auto* elements = std::get_if<ArrayType>(&value_)) {
        for (Json& e : *elements)
            if (!e.empty()) pending.push_back(std::move(e));
        elements->clear();
    } else if (auto* members = std::get_if<ObjectType>(&value_)) {
        for (Member& m : *members)
            if (!m.second.empty()) pending.push_back(std::move(m.second));
        members->clear();
    }
}

}  // namespace engine
