#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Asking a value for a type it does not hold (AsInt on a string, an object index on an array...).
class JsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text handed to Json::Parse that is not JSON. The message names the byte offset.
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON value of our own, so that game code never sees the parser's types. Objects keep their
// members in insertion order: the order a save record writes its fields is the order in the file,
// which keeps saves diffable and stable across versions.
//
// Numbers: integers are kept as int64, others as double. AsDouble accepts an int; AsInt accepts a
// double only when its value is integral and fits in int64 (files written by other tools may say
// 3.0), a fractional double is a type error. Equality compares numbers by value (1 == 1.0) and
// objects by their members regardless of order; arrays compare element by element.
class Json {
public:
    enum class Type { Null, Bool, Int, Float, String, Array, Object };

    using ArrayType = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using ObjectType = std::vector<Member>;

    Json() = default;
    // Destruction walks the tree with a list of its own instead of recursing, so a tree of any
    // depth is freed without running out of stack.
    ~Json();
    Json(const Json&) = default;
    Json(Json&&) noexcept = default;
    Json& operator=(const Json&) = default;
    Json& operator=(Json&&) noexcept = default;
    Json(std::nullptr_t) {}
    Json(bool v) : value_(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T v) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            // Beyond int64 the value is kept approximately rather than wrapped to a negative one.
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                value_ = static_cast<double>(v);
                return;
            }
        }
        value_ = static_cast<std::int64_t>(v);
    }
    template <std::floating_point T>
    Json(T v) : value_(static_cast<double>(v)) {}
    Json(const char* v) : value_(std::string(v)) {}
    // Without these an enum or a pointer would quietly become a bool.
    template <class T>
        requires std::is_enum_v<T>
    Json(T) = delete;
    template <class T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char>)
    Json(T*) = delete;
    Json(std::string_view v) : value_(std::string(v)) {}
    Json(std::string v) : value_(std::move(v)) {}

    static Json Array() { return Json(ArrayType{}); }
    static Json Array(std::initializer_list<Json> elements) { return Json(ArrayType(elements)); }
    static Json Object() { return Json(ObjectType{}); }
    // Later duplicates of a key replace the earlier value (the position of the first is kept).
    static Json Object(std::initializer_list<Member> members);

    Type type() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return type() == Type::Null; }
    bool IsBool() const { return type() == Type::Bool; }
    bool IsNumber() const { return type() == Type::Int || type() == Type::Float; }
    bool IsInt() const { return type() == Type::Int; }
    bool IsFloat() const { return type() == Type::Float; }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }
    // True for an int, or a double with an integral value that fits in int64: what AsInt accepts.
    bool IsIntegral() const;

    bool AsBool() const;
    std::int64_t AsInt() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;

    // Objects. operator[] on a null value turns it into an empty object first (so a tree can be
    // built with j["a"]["b"] = 1); on any other non-object it throws JsonTypeError.
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    Json& operator[](std::string_view key);
    const Json& operator[](std::string_view key) const { return At(key); }
    Json& operator[](const char* key) { return (*this)[std::string_view(key)]; }
    const Json& operator[](const char* key) const { return At(key); }
    // Throws JsonTypeError if this is not an object or has no such key.
    const Json& At(std::string_view key) const;
    Json& At(std::string_view key);
    // Replaces the value of an existing key in place, or appends a new member.
    void Set(std::string_view key, Json value);
    // Appends a member without looking for the key, for writers that know it is new (a map's
    // keys, a vector's components): Set would scan the object before every insert. A key given
    // twice would stand twice in the text, so a debug build asserts that it is new. On a null
    // value it makes an object first, as operator[] does.
    void Append(std::string key, Json value);
    // Returns whether the key was there.
    bool Erase(std::string_view key);
    const ObjectType& Items() const;
    ObjectType& Items();

    // Arrays. operator[] throws JsonTypeError on a non-array and std::out_of_range past the end.
    // size() is the element count of an array or the member count of an object, 0 otherwise.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    Json& operator[](std::size_t index);
    const Json& operator[](std::size_t index) const;
    template <std::integral I>
        requires(!std::same_as<I, std::size_t> && !std::same_as<I, bool>)
    Json& operator[](I index) { return (*this)[static_cast<std::size_t>(index)]; }
    template <std::integral I>
        requires(!std::same_as<I, std::size_t> && !std::same_as<I, bool>)
    const Json& operator[](I index) const { return (*this)[static_cast<std::size_t>(index)]; }
    // PushBack on a null value turns it into an empty array first.
    void PushBack(Json value);
    // Room for n elements of an array or members of an object, for writers that know the count:
    // a list grown one by one moves every member at each doubling. JsonTypeError on a scalar.
    void Reserve(std::size_t n);
    const ArrayType& Elements() const;
    ArrayType& Elements();

    bool operator==(const Json& other) const;

    // Deeper nesting than this is refused by Parse: no file of ours comes near it, and a text
    // nested thousands deep is damage, not data.
    static constexpr std::size_t kMaxDepth = 256;

    // Strict JSON (no comments, no trailing commas). Throws JsonParseError, also for nesting
    // deeper than kMaxDepth. A number beyond the range of a double reads as null, as NaN and
    // infinities are written: one such number does not make the whole text unreadable.
    static Json Parse(std::string_view text);
    // What Parse met that the tree cannot show. A key given twice in one object keeps its last
    // value, as in every JSON reader; the earlier values are gone from the tree.
    struct ParseNotes {
        std::size_t duplicateKeys = 0;
        std::string firstDuplicateKey;
    };
    static Json Parse(std::string_view text, ParseNotes* notes);
    // indent < 0: one line with no spaces; otherwise pretty-printed with that many spaces per
    // level. Doubles are written in their shortest form that reads back to the same double, and
    // always with a point or exponent so they read back as doubles. NaN and infinities, which JSON
    // cannot hold, are written as null. Works without recursion at any depth.
    std::string Dump(int indent = -1) const;
    // The same text appended to `out`, for a writer that keeps one buffer for many texts.
    void DumpTo(std::string& out, int indent = -1) const;

    static const char* TypeName(Type type);

private:
    explicit Json(ArrayType a) : value_(std::move(a)) {}
    explicit Json(ObjectType o) : value_(std::move(o)) {}
    [[noreturn]] void ThrowType(const char* wanted) const;
    // Moves the children of an array or object to `pending` and leaves it empty.
    void TakeChildren(std::vector<Json>& pending);

    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, ArrayType, ObjectType>
        value_{nullptr};
};

}  // namespace engine
