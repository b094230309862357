#include "engine/core/Json.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63

bool DoubleIsIntegral(double d) {
    return std::isfinite(d) && d == std::floor(d) && d >= -kInt64Limit && d < kInt64Limit;
}

// Builds our value straight from the parser's events, so a large save is not held twice.
class Builder {
public:
    using NJson = nlohmann::json;
    using string_t = NJson::string_t;
    using number_integer_t = NJson::number_integer_t;
    using number_unsigned_t = NJson::number_unsigned_t;
    using number_float_t = NJson::number_float_t;
    using binary_t = NJson::binary_t;

    bool null() { return Add(Json()); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return Add(Json(v)); }
    bool string(string_t& v) { return Add(Json(std::move(v))); }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) {
        if (!Deeper()) return false;
        stack_.push_back(Frame{Json::Object(), {}, {}});
        return true;
    }
    bool key(string_t& k) {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) {
        if (!Deeper()) return false;
        stack_.push_back(Frame{Json::Array(), {}, {}});
        return true;
    }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& e) {
        error_ = "at byte " + std::to_string(position) + ": " + e.what();
        // 406: a number beyond the range of a double. The parser stops there; Parse reads the
        // text again with the number replaced.
        if (e.id == 406 && token.size() <= position) {
            overflowAt_ = position - token.size();
            overflowLength_ = token.size();
        }
        return false;
    }

    Json TakeRoot() { return std::move(root_); }
    const std::string& Error() const { return error_; }
    // Where the number that stopped the parse starts, and its length (length 0: none did).
    std::size_t OverflowAt() const { return overflowAt_; }
    std::size_t OverflowLength() const { return overflowLength_; }
    std::size_t Duplicates() const { return duplicates_; }
    const std::string& FirstDuplicate() const { return firstDuplicate_; }

private:
    struct Frame {
        Json value;
        std::string key;
        // Position of each key, built only once an object is big enough for a linear scan to hurt.
        std::unordered_map<std::string, std::size_t> index;
    };

    static constexpr std::size_t kIndexFrom = 16;

    bool Deeper() {
        if (stack_.size() < Json::kMaxDepth) return true;
        error_ = "nested deeper than " + std::to_string(Json::kMaxDepth) + " levels";
        return false;
    }

    void NoteDuplicate(const std::string& key) {
        if (duplicates_++ == 0) firstDuplicate_ = key;
    }

    void AddMember(Frame& f, Json v) {
        auto& members = f.value.Items();
        if (members.size() < kIndexFrom) {
            const std::size_t before = members.size();
            f.value.Set(f.key, std::move(v));
            if (members.size() == before) NoteDuplicate(f.key);
            if (members.size() == kIndexFrom)
                for (std::size_t i = 0; i < members.size(); ++i) f.index.emplace(members[i].first, i);
            return;
        }
        auto [it, inserted] = f.index.emplace(f.key, members.size());
        if (inserted) {
            members.emplace_back(std::move(f.key), std::move(v));
        } else {
            NoteDuplicate(f.key);
            members[it->second].second = std::move(v);
        }
    }

    bool Add(Json v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Frame& top = stack_.back();
        if (top.value.IsArray())
            top.value.PushBack(std::move(v));
        else
            AddMember(top, std::move(v));
        return true;
    }

    bool Close() {
        Json done = std::move(stack_.back().value);
        stack_.pop_back();
        return Add(std::move(done));
    }

    std::vector<Frame> stack_;
    Json root_;
    std::string error_;
    std::size_t overflowAt_ = 0;
    std::size_t overflowLength_ = 0;
    std::size_t duplicates_ = 0;
    std::string firstDuplicate_;
};

// Whether a JSON number token is too large for a double. A too small one reads as 0 and stays.
bool OverflowsDouble(std::string_view token) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc::result_out_of_range) return false;
    // Out of range one way or the other: the power of ten of the leading digit tells which.
    std::size_t i = token.front() == '-' ? 1 : 0;
    long long integerDigits = 0, leadingZeros = 0;
    bool seenNonZero = false, fraction = false;
    for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
        const char c = token[i];
        if (c == '.') {
            fraction = true;
        } else if (!fraction) {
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

// The text with every number too large for a double made null (padded with spaces, so the
// positions of the rest stay), in one pass that steps over strings.
std::string NullOverflowingNumbers(std::string_view text) {
    std::string out(text);
    bool inString = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        std::size_t end = i;
        while (end < out.size() && (std::isdigit(static_cast<unsigned char>(out[end])) || out[end] == '-' ||
                                    out[end] == '+' || out[end] == '.' || out[end] == 'e' || out[end] == 'E'))
            ++end;
        const std::size_t length = end - i;
        // Every number that overflows a double has at least five characters ("1e309"), so "null"
        // and spaces fit in its place.
        if (length >= 5 && OverflowsDouble(std::string_view(out).substr(i, length)))
            out.replace(i, length, std::string("null") + std::string(length - 4, ' '));
        i = end - 1;
    }
    return out;
}

// The text being written, grown in large steps and filled through a pointer: a save is some ten
// thousand short pieces (keys, separators, numbers), each then a copy rather than an append call.
class TextOut {
public:
    explicit TextOut(std::string& text) : text_(text), used_(text.size()) {}
    ~TextOut() { text_.resize(used_); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    // Where the next n bytes go; Commit says how far they were filled.
    char* Room(std::size_t n) {
        if (text_.size() - used_ < n) text_.resize(std::max(text_.size() * 2, used_ + n + 256));
        return text_.data() + used_;
    }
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
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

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
            if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
            else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
            else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
            bool valid = len > 0 && end - p >= len;
            for (int i = 1; valid && i < len; ++i) {
                if ((p[i] & 0xC0) != 0x80) valid = false;
                else cp = (cp << 6) | (p[i] & 0x3F);
            }
            if (valid) {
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
                ++p;
            }
        }
        if (p < end) {
            out.Commit(d);
            d = out.Room(1 + std::min<std::size_t>(static_cast<std::size_t>(end - p), kPiece) * 6);
        }
    }
    *d++ = '"';
    out.Commit(d);
}

void DumpDouble(TextOut& out, double d) {
    if (!std::isfinite(d)) {
        out.Put("null", 4);
        return;
    }
    char* start = out.Room(32);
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
        if (indent < 0) {
            if (comma) out.Put(',');
            return;
        }
        const std::size_t spaces = static_cast<std::size_t>(indent) * depth;
        if (breaks.size() < spaces + 2) breaks.resize(spaces + 2 + 8 * static_cast<std::size_t>(indent), ' ');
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

const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& m : std::get<ObjectType>(value_))
        if (m.first == key) return &m.second;
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->Find(key));
}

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

void Json::Set(std::string_view key, Json value) { (*this)[key] = std::move(value); }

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

std::size_t Json::size() const {
    if (IsArray()) return std::get<ArrayType>(value_).size();
    if (IsObject()) return std::get<ObjectType>(value_).size();
    return 0;
}

Json& Json::operator[](std::size_t index) {
    return const_cast<Json&>(static_cast<const Json&>(*this)[index]);
}

const Json& Json::operator[](std::size_t index) const {
    if (!IsArray()) ThrowType("array");
    const auto& elements = std::get<ArrayType>(value_);
    if (index >= elements.size())
        throw std::out_of_range("JSON array index " + std::to_string(index) + " past size " +
                                std::to_string(elements.size()));
    return elements[index];
}

void Json::PushBack(Json value) {
    if (IsNull()) value_ = ArrayType{};
    if (!IsArray()) ThrowType("array");
    std::get<ArrayType>(value_).push_back(std::move(value));
}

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
        if (IsInt() && other.IsInt()) return AsInt() == other.AsInt();
        return AsDouble() == other.AsDouble();
    }
    if (type() != other.type()) return false;
    if (IsObject()) {
        const auto& a = std::get<ObjectType>(value_);
        const auto& b = std::get<ObjectType>(other.value_);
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
    // Filled only once a number out of range is met: the text with all such numbers made null,
    // in one pass (a parse per number would read a large text as many times as it has them).
    std::string repaired;
    for (;;) {
        std::string_view input = repaired.empty() ? text : std::string_view(repaired);
        Builder builder;
        bool ok = false;
        try {
            ok = nlohmann::json::sax_parse(input.begin(), input.end(), &builder);
        } catch (const nlohmann::json::exception& e) {
            throw JsonParseError(e.what());
        }
        if (ok) {
            if (notes) {
                notes->duplicateKeys = builder.Duplicates();
                notes->firstDuplicateKey = builder.FirstDuplicate();
            }
            return builder.TakeRoot();
        }
        if (builder.OverflowLength() == 0 || !repaired.empty())
            throw JsonParseError(builder.Error().empty() ? "not JSON" : builder.Error());
        repaired = NullOverflowingNumbers(text);
    }
}

std::string Json::Dump(int indent) const {
    std::string out;
    DumpTree(out, *this, indent);
    return out;
}

void Json::DumpTo(std::string& out, int indent) const { DumpTree(out, *this, indent); }

Json::~Json() {
    if (empty()) return;
    std::vector<Json> pending;
    TakeChildren(pending);
    while (!pending.empty()) {
        Json last = std::move(pending.back());
        pending.pop_back();
        last.TakeChildren(pending);
        // `last` now ends without children of its own.
    }
}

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
