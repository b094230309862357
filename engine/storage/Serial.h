#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/storage/EnumTraits.h"

// One Serialize template per record serves both directions:
//
//     struct SaveData {
//         int Version = 3;
//         GameSettings Settings;
//         std::map<SceneNames, SceneData> Scenes;
//         template <class A> void Serialize(A& a) {
//             a("Version", Version);
//             a("Settings", Settings);
//             a("Scenes", Scenes);
//             a.CheckRange("Version", Version, 0, 99, 3);
//         }
//     };
//
// The names given to the archive are the JSON keys, spelled exactly as the game spells the fields.
// A type the archives do not know plugs in through two free functions found by argument-dependent
// lookup, declared next to the type:
//
//     engine::Json WriteJsonValue(engine::JsonWriter& w, const MyType& value);
//     void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, MyType& value);
//
// They take precedence over the built-in handling, so a record can also change how it is stored.

namespace engine {

// A value whose JSON type does not match the record (a string where a number is needed, null
// where a record is needed). Content files (ReadMode::Settings) are refused whole for it; a save
// only when its root is no object: inside a save the value is logged and keeps its default.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonWriter;
class JsonReader;

// Save files ignore fields they do not know (an older build reading a newer save) and give a value
// of the wrong type its default, so a player never loses a whole save to one bad field; content
// files warn about unknown fields and refuse wrong types, because there either is a typo.
enum class ReadMode { Save, Settings };

template <class T>
concept SerialRecord = requires(T& t, JsonWriter& w, JsonReader& r) {
    t.Serialize(w);
    t.Serialize(r);
};

template <class T>
concept HasJsonWriteHook = requires(JsonWriter& w, const T& v) {
    { WriteJsonValue(w, v) } -> std::convertible_to<Json>;
};

template <class T>
concept HasJsonReadHook = requires(JsonReader& r, const Json& j, T& v) { ReadJsonValue(r, j, v); };

namespace detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsStdMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsStdMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
struct IsStdOptional : std::false_type {};
template <class T>
struct IsStdOptional<std::optional<T>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// The float components of the small math types, stored as objects with one key per component.
template <class T>
struct MathFields;
template <>
struct MathFields<Vector2> {
    static constexpr std::array<std::pair<const char*, float Vector2::*>, 2> kFields{
        {{"x", &Vector2::x}, {"y", &Vector2::y}}};
};
template <>
struct MathFields<Vector3> {
    static constexpr std::array<std::pair<const char*, float Vector3::*>, 3> kFields{
        {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}};
};
template <>
struct MathFields<Vector4> {
    static constexpr std::array<std::pair<const char*, float Vector4::*>, 4> kFields{
        {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}}};
};
template <>
struct MathFields<Quaternion> {
    static constexpr std::array<std::pair<const char*, float Quaternion::*>, 4> kFields{
        {{"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}}};
};
template <>
struct MathFields<Color> {
    static constexpr std::array<std::pair<const char*, float Color::*>, 4> kFields{
        {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}};
};
template <>
struct MathFields<Vector2Int> {
    static constexpr std::array<std::pair<const char*, int Vector2Int::*>, 2> kFields{
        {{"x", &Vector2Int::x}, {"y", &Vector2Int::y}}};
};
template <>
struct MathFields<Vector3Int> {
    static constexpr std::array<std::pair<const char*, int Vector3Int::*>, 3> kFields{
        {{"x", &Vector3Int::x}, {"y", &Vector3Int::y}, {"z", &Vector3Int::z}}};
};

template <class T>
concept MathType = requires { MathFields<T>::kFields; };

// The double whose shortest text is the float's shortest text, when that reads back to the same
// float: 0.1f is written as 0.1 rather than 0.10000000149011612.
double FloatForJson(float value);

// Text of a value for log lines.
template <class T>
std::string DescribeValue(const T& value) {
    if constexpr (NamedEnum<T>) {
        auto name = EnumName(value);
        return name.empty() ? std::to_string(EnumToInt(value)) : std::string(name);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value).Dump();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return EchoValue(Json(value).Dump());
    } else if constexpr (requires { value.size(); }) {
        return "of size " + std::to_string(value.size());
    } else {
        return "value";
    }
}

}  // namespace detail

// Writes records to a Json tree. A save writes thousands of fields, so the writer keeps its costs
// per field small: each record's member list is sized ahead from the last record of its type, a
// field is appended after a check against the record's own fields only (a record that names a
// field twice keeps the last value at the first place, as Json::Set does), map entries and vector
// components, whose keys are distinct by construction, are appended unchecked, and the path that
// warnings name is put together only when one is logged.
class JsonWriter {
public:
    static constexpr bool IsReading = false;
    static constexpr bool IsWriting = true;

    // A record becomes an object, any other supported value its JSON form.
    template <class T>
    static Json ToJson(const T& value) {
        JsonWriter w;
        return w.Value(value);
    }

    template <class T>
    void operator()(const char* name, const T& field) {
        const std::string_view key(name);
        AddField(key, ValueAt(key, kField, field));
    }

    template <class T>
    Json Value(const T& value);

    // Validation runs only when reading; these let Serialize call it unconditionally.
    template <class T, class Pred>
    bool Check(const char*, T&, Pred&&, const T&) {
        return true;
    }
    template <class T>
    bool CheckRange(const char*, T&, const std::type_identity_t<T>&, const std::type_identity_t<T>&,
                    const std::type_identity_t<T>&) {
        return true;
    }
    template <class T>
    bool CheckIndex(const char*, T&, std::size_t, const std::type_identity_t<T>&) {
        return true;
    }

    // Path of the value being written, e.g. "Slots.Slot1.Inventory[3].ID" (empty at the root).
    std::string Path() const;

private:
    static constexpr std::size_t kField = static_cast<std::size_t>(-1);
    // One step of the path while its value is written, on the stack of the call writing it: a
    // field or map key (`index` kField), or a list element. The name points at the record's
    // literal or at the map key being written, both alive meanwhile.
    struct PathPart {
        std::string_view name;
        std::size_t index;
        const PathPart* parent;
    };
    class PathStep {
    public:
        PathStep(JsonWriter& w, std::string_view name, std::size_t index) : w_(w), part_{name, index, w.path_} {
            w_.path_ = &part_;
        }
        ~PathStep() { w_.path_ = part_.parent; }
        PathStep(const PathStep&) = delete;
        PathStep& operator=(const PathStep&) = delete;

    private:
        JsonWriter& w_;
        const PathPart part_;
    };

    // The value with its step on the path while it is written.
    template <class T>
    Json ValueAt(std::string_view name, std::size_t index, const T& value) {
        const PathStep step(*this, name, index);
        return Value(value);
    }

    // One bit per field name in the open record, from its length and end letters: a name whose
    // bit is clear is certainly new, so only a record's rare look-alike names are compared.
    static std::uint64_t NameBit(std::string_view name) {
        const unsigned h = static_cast<unsigned>(name.size()) * 7u +
                           (name.empty() ? 0u : static_cast<unsigned char>(name.front()) * 3u +
                                                    static_cast<unsigned char>(name.back()));
        return std::uint64_t{1} << (h & 63u);
    }

    void AddField(std::string_view name, Json&& value) {
        Json::ObjectType& members = node_->Items();
        const std::uint64_t bit = NameBit(name);
        if (names_ & bit) {
            for (Json::Member& m : members) {
                if (m.first == name) {
                    m.second = std::move(value);
                    return;
                }
            }
        }
        names_ |= bit;
        members.emplace_back(std::string(name), std::move(value));
    }
    void WarnNotMember(std::int64_t value) const;

    Json* node_ = nullptr;
    std::uint64_t names_ = 0;
    const PathPart* path_ = nullptr;
};

namespace detail {

// Members the last record of each type had when written: the next one of the type is given room
// for as many at once. Relaxed, since it is only a size hint.
template <class T>
inline std::atomic<std::size_t> gRecordWidth{0};

}  // namespace detail

// Reads records from a Json tree. A missing field keeps its value (the record's default). A value of
// the right type that cannot be used (an unknown enum name, an array of the wrong fixed length, an
// int too big for its field, a date that does not parse) is logged with its path and the field
// keeps its value. A field of the wrong JSON type throws SaveFormatError in Settings mode; in Save
// mode it is logged with its path like an unusable value and keeps its value, and so does an
// element of a list or map (which then holds a default element), so the rest of the file is read.
class JsonReader {
public:
    static constexpr bool IsReading = true;
    static constexpr bool IsWriting = false;

    // The tag starts every log line; by default "[SaveStore]" for saves, "[Settings]" for content.
    explicit JsonReader(ReadMode mode = ReadMode::Save, std::string tag = {});

    // Reads the whole value; `json` is the root of the path.
    template <class T>
    void Read(const Json& json, T& value) {
        ReadInto(json, value);
    }

    template <class T>
    void operator()(const char* name, T& field) {
        if (frames_.empty()) return;
        const Json* member = TakeMember(frames_.back(), name);
        if (!member) return;
        std::size_t mark = PushField(name);
        Recover([&] { ReadInto(*member, field); });
        path_.resize(mark);
    }

    // Every value of the file that was logged and replaced by a default (or left out) so far: a
    // save that needed any is not the file it was once it is written again.
    int Repairs() const { return repairs_; }

    // Fields of the file no record read (a newer game's, a map key no member names), in save mode:
    // writing the tree back drops them. Each is counted; the paths of the first few are kept.
    std::size_t UnreadFields() const { return unread_; }
    const std::vector<std::string>& UnreadPaths() const { return unreadPaths_; }
    static constexpr std::size_t kUnreadPathsKept = 3;
    // For read hooks that take an object apart themselves: every member of `object` at the current
    // path but those named in `read` is a field no record read.
    void NoteUnreadFields(const Json& object, std::initializer_list<std::string_view> read);

    // Reads any supported value at the current path (for read hooks that hold nested values).
    template <class T>
    void ReadInto(const Json& json, T& value);
    // Reads `json` as the member `name` ("Breakables.SCENE_01" for two steps) of the value at the
    // current path, as a record reads a field: a wrong type costs only this member.
    template <class T>
    void ReadMember(std::string_view name, const Json& json, T& value) {
        std::size_t mark = PushField(name);
        Recover([&] { ReadInto(json, value); });
        path_.resize(mark);
    }

    // For Serialize (or code after it) to call on fields read from the file before using them as
    // sizes or indices. A failed check logs "<tag> <path>: value <v> out of range, using default",
    // sets the field to `fallback` and returns false.
    template <class T, class Pred>
    bool Check(const char* name, T& value, Pred&& ok, const T& fallback) {
        if (ok(static_cast<const T&>(value))) return true;
        Warn(PathTo(name) + ": value " + detail::DescribeValue(value) +
             " out of range, using default");
        value = fallback;
        return false;
    }
    template <class T>
    bool CheckRange(const char* name, T& value, const std::type_identity_t<T>& min,
                    const std::type_identity_t<T>& max, const std::type_identity_t<T>& fallback) {
        return Check(name, value, [&](const T& v) { return !(v < min) && !(max < v); }, fallback);
    }
    // Whether the record being read has the field at all.
    bool HoldsField(const char* name) const {
        return !frames_.empty() && frames_.back().object->Find(name) != nullptr;
    }
    // Whether the record being read has the field and it is null (how a NaN float is written).
    bool HoldsNull(const char* name) const {
        if (frames_.empty()) return false;
        const Json* member = frames_.back().object->Find(name);
        return member && member->IsNull();
    }
    // A floating value outside min..max is held at the nearer end (logged); NaN takes `nanFallback`.
    template <std::floating_point T>
    bool CheckClamp(const char* name, T& value, const std::type_identity_t<T>& min,
                    const std::type_identity_t<T>& max, const std::type_identity_t<T>& nanFallback) {
        if (std::isnan(value)) {
            Warn(PathTo(name) + ": value is not a number, using default");
            value = nanFallback;
            return false;
        }
        if (value >= min && value <= max) return true;
        const T held = value < min ? min : max;
        Warn(PathTo(name) + ": value " + detail::DescribeValue(value) + " out of range, held at " +
             detail::DescribeValue(held));
        value = held;
        return false;
    }
    // 0 <= value < size.
    template <class T>
    bool CheckIndex(const char* name, T& value, std::size_t size,
                    const std::type_identity_t<T>& fallback) {
        return Check(
            name, value,
            [&](const T& v) {
                if constexpr (std::is_signed_v<T>)
                    if (v < 0) return false;
                return static_cast<std::uint64_t>(v) < size;
            },
            fallback);
    }

    ReadMode Mode() const { return mode_; }
    const std::string& Tag() const { return tag_; }
    // Path of the value being read, e.g. "Slots.Slot1.Inventory[3].ID" (empty at the root).
    const std::string& Path() const { return path_; }
    std::string PathTo(std::string_view field) const;
    // The path, or "(root)" for the value at the root, for messages.
    std::string Here() const { return path_.empty() ? std::string("(root)") : path_; }
    // Logs "<tag> <what>" as a warning and counts a repair.
    void Warn(std::string_view what) const;
    // Throws SaveFormatError "<path>: <what>".
    [[noreturn]] void Fail(std::string_view what) const;

private:
    // An object being read as a record, with a mark per member on `taken_` from `takenFrom`.
    struct Frame {
        const Json* object;
        std::size_t takenFrom;
        // Members marked, and where the next look starts: records ask for their fields in the
        // order they write them, which is the file's order, so a look usually ends at once.
        std::size_t taken = 0;
        std::size_t next = 0;
    };

    void PushFrame(const Json& object) {
        const std::size_t from = taken_.size();
        taken_.resize(from + object.size(), 0);
        frames_.push_back(Frame{&object, from});
    }
    // Pops the top frame, after noting what of its object was not read.
    void PopFrame();
    // The member `name` of the frame's object, marked as read; null if it has none.
    const Json* TakeMember(Frame& frame, std::string_view name) {
        const Json::ObjectType& members = frame.object->Items();
        const std::size_t n = members.size();
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t i = frame.next + k;
            if (i >= n) i -= n;
            if (members[i].first != name) continue;
            frame.next = i + 1;
            if (!taken_[frame.takenFrom + i]) {
                taken_[frame.takenFrom + i] = 1;
                ++frame.taken;
            }
            return &members[i].second;
        }
        return nullptr;
    }
    // A member of the file no record read, at the current path; counted in save mode only (a
    // content file's unknown record field is warned about where its record ends).
    void NoteUnread(std::string_view key);

    std::size_t PushField(std::string_view name) {
        std::size_t mark = path_.size();
        if (!path_.empty()) path_ += '.';
        // A map key is the file's own text, of any length.
        if (name.size() <= EchoLimit) {
            path_ += name;
        } else {
            path_ += EchoValue(name);
        }
        return mark;
    }
    std::size_t PushIndex(std::size_t index) {
        std::size_t mark = path_.size();
        path_ += '[';
        path_ += std::to_string(index);
        path_ += ']';
        return mark;
    }

    // Runs `read`; in Save mode a SaveFormatError from it is logged ("<path>: <what>, keeping
    // default") and the value keeps whatever the read had not yet replaced.
    template <class F>
    void Recover(F&& read) {
        if (mode_ != ReadMode::Save) {
            read();
            return;
        }
        const std::size_t pathMark = path_.size();
        const std::size_t frameMark = frames_.size();
        try {
            read();
        } catch (const SaveFormatError& e) {
            path_.resize(pathMark);
            if (frames_.size() > frameMark) taken_.resize(frames_[frameMark].takenFrom);
            frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(frameMark), frames_.end());
            Warn(std::string(e.what()) + ", keeping default");
        }
    }

    void Expect(const Json& json, Json::Type type, const char* what) const;
    [[noreturn]] void FailType(const Json& json, const char* wanted) const;
    void ReadDateTime(const Json& json, DateTime& value);

    // An enum from a member name or a 32-bit number; nullopt (after a warning) if it names no
    // member.
    template <NamedEnum E>
    std::optional<E> ReadEnum(const Json& json, const char* outcome = "keeping default") {
        if (json.IsString()) {
            if (auto e = EnumFromName<E>(json.AsString())) return e;
            Warn(Here() + ": unknown name " + EchoValue(json.Dump()) + ", " + outcome);
            return std::nullopt;
        }
        if (json.IsNumber()) {
            if (!json.IsIntegral()) FailType(json, "enum name or integer");
            std::int64_t n = json.AsInt();
            if (n >= INT32_MIN && n <= INT32_MAX)
                if (auto e = EnumFromInt<E>(n)) return e;
            Warn(Here() + ": unknown value " + std::to_string(n) + ", " + outcome);
            return std::nullopt;
        }
        FailType(json, "enum name or integer");
    }

    template <class K>
    std::optional<K> ReadKey(const std::string& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (NamedEnum<K>) {
            if (auto e = EnumFromName<K>(key)) return e;
            std::int64_t n = 0;
            auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
            if (ec == std::errc() && ptr == key.data() + key.size() && n >= INT32_MIN && n <= INT32_MAX)
                if (auto e = EnumFromInt<K>(n)) return e;
            Warn(PathTo(key) + ": unknown key, skipped");
            NoteUnread(key);
            return std::nullopt;
        } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
            K n{};
            auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
            if (ec == std::errc() && ptr == key.data() + key.size()) return n;
            Warn(PathTo(key) + ": key is not a number, skipped");
            NoteUnread(key);
            return std::nullopt;
        } else {
            static_assert(detail::kAlwaysFalse<K>, "map keys must be strings, integers or named enums");
        }
    }

    ReadMode mode_;
    std::string tag_;
    std::string path_;
    std::vector<Frame> frames_;
    std::vector<unsigned char> taken_;
    mutable int repairs_ = 0;
    std::size_t unread_ = 0;
    std::vector<std::string> unreadPaths_;
};

// ----- writing -------------------------------------------------------------------------------

template <class T>
Json JsonWriter::Value(const T& value) {
    if constexpr (HasJsonWriteHook<T>) {
        return Json(WriteJsonValue(*this, value));
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(detail::FloatForJson(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "give the enum names with ENGINE_ENUM_NAMES to store it");
        auto name = EnumName(value);
        if (!name.empty()) return Json(name);
        WarnNotMember(EnumToInt(value));
        return Json(EnumToInt(value));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Json(value.ToIso8601());
    } else if constexpr (detail::MathType<T>) {
        Json out = Json::Object();
        out.Reserve(detail::MathFields<T>::kFields.size());
        for (const auto& [key, member] : detail::MathFields<T>::kFields) out.Append(key, Value(value.*member));
        return out;
    } else if constexpr (detail::IsStdOptional<T>::value) {
        return value ? Value(*value) : Json();
    } else if constexpr (detail::IsStdVector<T>::value || detail::IsStdArray<T>::value) {
        Json out = Json::Array();
        out.Reserve(value.size());
        Json::ArrayType& elements = out.Elements();
        std::size_t i = 0;
        for (const auto& element : value) {
            elements.push_back(ValueAt({}, i++, static_cast<const typename T::value_type&>(element)));
        }
        return out;
    } else if constexpr (detail::IsStdMap<T>::value) {
        using K = typename T::key_type;
        Json out = Json::Object();
        out.Reserve(value.size());
        for (const auto& [key, element] : value) {
            std::string name;
            if constexpr (std::is_same_v<K, std::string>) {
                name = key;
            } else if constexpr (NamedEnum<K>) {
                name = std::string(EnumName(key));
                if (name.empty()) {
                    WarnNotMember(EnumToInt(key));
                    name = std::to_string(EnumToInt(key));
                }
            } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
                name = std::to_string(key);
            } else {
                static_assert(detail::kAlwaysFalse<K>, "map keys must be strings, integers or named enums");
            }
            Json v = ValueAt(name, kField, element);
            // Distinct map keys give distinct names: a member's name is never a number, and two
            // members never share one.
            out.Append(std::move(name), std::move(v));
        }
        return out;
    } else if constexpr (SerialRecord<T>) {
        std::atomic<std::size_t>& width = detail::gRecordWidth<T>;
        Json out = Json::Object();
        out.Reserve(width.load(std::memory_order_relaxed));
        Json* const savedNode = node_;
        const std::uint64_t savedNames = names_;
        node_ = &out;
        names_ = 0;
        // Serialize is one non-const template for both directions; the writer only reads fields.
        const_cast<T&>(value).Serialize(*this);
        node_ = savedNode;
        names_ = savedNames;
        width.store(out.size(), std::memory_order_relaxed);
        return out;
    } else {
        static_assert(detail::kAlwaysFalse<T>,
                      "no JSON form for this type: give it Serialize, or WriteJsonValue/ReadJsonValue");
    }
}

// ----- reading -------------------------------------------------------------------------------

template <class T>
void JsonReader::ReadInto(const Json& json, T& value) {
    if constexpr (HasJsonReadHook<T>) {
        ReadJsonValue(*this, json, value);
    } else if constexpr (std::is_same_v<T, Json>) {
        value = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        Expect(json, Json::Type::Bool, "bool");
        value = json.AsBool();
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.IsIntegral()) FailType(json, "integer");
        std::int64_t n = json.AsInt();
        if (std::in_range<T>(n))
            value = static_cast<T>(n);
        else
            Warn(Here() + ": value " + std::to_string(n) + " does not fit, keeping default");
    } else if constexpr (std::is_floating_point_v<T>) {
        // The writer stores NaN and infinities as null: one bad float must not make the whole
        // file unreadable, so it falls back to the field's default like any unsafe value.
        if (json.IsNull()) {
            Warn(Here() + ": not a finite number, keeping default");
            return;
        }
        if (!json.IsNumber()) FailType(json, "number");
        T v = static_cast<T>(json.AsDouble());
        if (!std::isfinite(v)) {
            Warn(Here() + ": number out of range, keeping default");
            return;
        }
        value = v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        Expect(json, Json::Type::String, "string");
        value = json.AsString();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "give the enum names with ENGINE_ENUM_NAMES to store it");
        if (auto e = ReadEnum<T>(json)) value = *e;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        ReadDateTime(json, value);
    } else if constexpr (detail::MathType<T>) {
        Expect(json, Json::Type::Object, "object");
        std::size_t found = 0;
        for (const auto& [key, member] : detail::MathFields<T>::kFields) {
            if (const Json* c = json.Find(key)) {
                ++found;
                std::size_t mark = PushField(key);
                auto field = member;  // a structured binding cannot be captured before clang 16
                Recover([&] { ReadInto(*c, value.*field); });
                path_.resize(mark);
            }
        }
        if (found < json.size()) {
            for (const auto& item : json.Items()) {
                const auto& name = item.first;  // a structured binding cannot be captured before clang 16
                const auto& fields = detail::MathFields<T>::kFields;
                if (std::none_of(fields.begin(), fields.end(), [&](const auto& f) { return name == f.first; }))
                    NoteUnread(name);
            }
        }
    } else if constexpr (detail::IsStdOptional<T>::value) {
        if (json.IsNull()) {
            value.reset();
        } else {
            if (!value) value.emplace();
            ReadInto(json, *value);
        }
    } else if constexpr (detail::IsStdVector<T>::value) {
        using E = typename T::value_type;
        Expect(json, Json::Type::Array, "array");
        T out;
        out.reserve(json.size());
        std::size_t i = 0;
        for (const Json& element : json.Elements()) {
            std::size_t mark = PushIndex(i++);
            if constexpr (NamedEnum<E> && !HasJsonReadHook<E>) {
                // An unknown member is dropped from a list rather than replaced by a guess.
                if (auto e = ReadEnum<E>(element, "dropped")) out.push_back(*e);
            } else {
                E item{};
                Recover([&] { ReadInto(element, item); });
                out.push_back(std::move(item));
            }
            path_.resize(mark);
        }
        value = std::move(out);
    } else if constexpr (detail::IsStdArray<T>::value) {
        Expect(json, Json::Type::Array, "array");
        if (json.size() != value.size()) {
            Warn(Here() + ": array of length " + std::to_string(json.size()) + ", expected " +
                 std::to_string(value.size()) + ", keeping default");
            return;
        }
        T out = value;
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::size_t mark = PushIndex(i);
            Recover([&] { ReadInto(json[i], out[i]); });
            path_.resize(mark);
        }
        value = std::move(out);
    } else if constexpr (detail::IsStdMap<T>::value) {
        using K = typename T::key_type;
        Expect(json, Json::Type::Object, "object");
        // Keys absent from the file keep the entries the map had: a missing entry keeps its
        // default like a missing field does.
        for (const auto& [name, element] : json.Items()) {
            std::optional<K> key = ReadKey<K>(name);
            if (!key) continue;
            std::size_t mark = PushField(name);
            const Json& entry = element;  // a structured binding cannot be captured before clang 16
            Recover([&] { ReadInto(entry, value[*key]); });
            path_.resize(mark);
        }
    } else if constexpr (SerialRecord<T>) {
        Expect(json, Json::Type::Object, "object");
        PushFrame(json);
        value.Serialize(*this);
        PopFrame();
    } else {
        static_assert(detail::kAlwaysFalse<T>,
                      "no JSON form for this type: give it Serialize, or WriteJsonValue/ReadJsonValue");
    }
}

// ----- shortcuts -----------------------------------------------------------------------------

template <class T>
Json ToJson(const T& value) {
    return JsonWriter::ToJson(value);
}

// Throws SaveFormatError.
template <class T>
void FromJson(const Json& json, T& value, ReadMode mode = ReadMode::Save) {
    JsonReader reader(mode);
    reader.Read(json, value);
}

}  // namespace engine
