#include "engine/core/Json.h"

#include <cctype>
#include <charconv>
#include <cmath>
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

// Appends s as a JSON string. Invalid UTF-8 becomes U+FFFD so the file always parses back.
void DumpString(std::string& out, const std::string& s) {
    static const char* kHex = "0123456789abcdef";
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        // Runs of plain ASCII (nearly every key and value of a save) go in whole.
        const auto* run = p;
        while (run < end && *run >= 0x20 && *run < 0x80 && *run != '"' && *run != '\\') ++run;
        if (run != p) {
            out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
            p = run;
            continue;
        }
        unsigned char c = *p;
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                    } else {
                        out += static_cast<char>(c);
                    }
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
            out.append(reinterpret_cast<const char*>(p), len);
            p += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++p;
        }
    }
    out += '"';
}

void DumpDouble(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, ptr - buf);
    out += text;
    // Keeps the value a double when read back: "1.0", not "1".
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void Newline(std::string& out, int indent, int depth) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * depth, ' ');
}

void DumpScalar(std::string& out, const Json& j) {
    switch (j.type()) {
        case Json::Type::Null: out += "null"; return;
        case Json::Type::Bool: out += j.AsBool() ? "true" : "false"; return;
        case Json::Type::Int: {
            char buf[24];
            auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, j.AsInt());
            out.append(buf, ptr);
            return;
        }
        case Json::Type::Float: DumpDouble(out, j.AsDouble()); return;
        case Json::Type::String: DumpString(out, j.AsString()); return;
        case Json::Type::Array:
        case Json::Type::Object: return;
    }
}

// With a stack of open containers instead of recursion, so no depth can exhaust the call stack.
void DumpTree(std::string& out, const Json& root, int indent) {
    struct Open {
        const Json* node;
        std::size_t next;
    };
    std::vector<Open> open;
    // Writes a scalar or an empty container whole; opens any other container.
    auto begin = [&](const Json& j) {
        if (!j.IsArray() && !j.IsObject()) {
            DumpScalar(out, j);
            return;
        }
        const bool isArray = j.IsArray();
        if (j.empty()) {
            out += isArray ? "[]" : "{}";
            return;
        }
        out += isArray ? '[' : '{';
        open.push_back(Open{&j, 0});
    };
    begin(root);
    while (!open.empty()) {
        const Json& node = *open.back().node;
        const std::size_t i = open.back().next++;
        const int depth = static_cast<int>(open.size());
        if (i == node.size()) {
            Newline(out, indent, depth - 1);
            out += node.IsArray() ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (i) out += ',';
        Newline(out, indent, depth);
        if (node.IsArray()) {
            begin(node.Elements()[i]);
        } else {
            const Json::Member& member = node.Items()[i];
            DumpString(out, member.first);
            out += indent < 0 ? ":" : ": ";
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
