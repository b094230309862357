#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Member names of an enumeration, for the save format and content files, which write enums as
// names. Put the macro right after the enum, at namespace scope in the enum's own namespace (for an
// enum nested in a class, after the class, naming it Outer::Inner):
//
//     enum class SceneNames { SCENE_01 = 1, SCENE_02 = 2, Init = 10 };
//     ENGINE_ENUM_NAMES(SceneNames, SCENE_01, SCENE_02, Init)
//
// Values may be explicit and non-contiguous: each name's value is read from the enum itself. The
// order of the list is the order EnumMembers gives (and the order of EnumIndex); aliases (two names
// with one value) are allowed, and EnumName gives the first.
#define ENGINE_ENUM_NAMES(EnumType, ...)                                                        \
    [[maybe_unused]] constexpr auto KelvaroEnumTable(EnumType*) {                               \
        using enum EnumType;                                                                    \
        constexpr EnumType kelvaroValues[] = {__VA_ARGS__};                                     \
        return ::engine::detail::MakeEnumTable<EnumType, std::size(kelvaroValues)>(kelvaroValues, \
                                                                                 #__VA_ARGS__); \
    }

namespace engine {
namespace detail {

template <class E, std::size_t N>
struct EnumTable {
    std::array<E, N> values{};
    std::array<std::string_view, N> names{};
};

constexpr bool IsNameSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <class E, std::size_t N>
constexpr EnumTable<E, N> MakeEnumTable(const E (&values)[N], std::string_view list) {
    EnumTable<E, N> table;
    std::size_t count = 0;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::size_t a = start, b = end;
        while (a < b && IsNameSpace(list[a])) ++a;
        while (b > a && IsNameSpace(list[b - 1])) --b;
        if (count >= N) throw "ENGINE_ENUM_NAMES: more names than values";
        table.names[count] = list.substr(a, b - a);
        table.values[count] = values[count];
        ++count;
        start = end + 1;
    }
    if (count != N) throw "ENGINE_ENUM_NAMES: fewer names than values";
    return table;
}

template <class E>
concept HasEnumTable = std::is_enum_v<E> && requires(E* p) { KelvaroEnumTable(p); };

template <class E>
    requires HasEnumTable<E>
inline constexpr auto kEnumTable = KelvaroEnumTable(static_cast<E*>(nullptr));

}  // namespace detail

// An enumeration given names with ENGINE_ENUM_NAMES.
template <class E>
concept NamedEnum = detail::HasEnumTable<E>;

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return detail::kEnumTable<E>.values.size();
}

// Every member, in the order the macro lists them.
template <NamedEnum E>
constexpr const auto& EnumMembers() {
    return detail::kEnumTable<E>.values;
}

// Position of a value in EnumMembers, or nullopt if it is not a member.
template <NamedEnum E>
constexpr std::optional<std::size_t> EnumIndex(E value) {
    const auto& t = detail::kEnumTable<E>;
    for (std::size_t i = 0; i < t.values.size(); ++i)
        if (t.values[i] == value) return i;
    return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsEnumMember(E value) {
    return EnumIndex(value).has_value();
}

// The member name, or an empty view for a value that is not a member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    auto i = EnumIndex(value);
    return i ? detail::kEnumTable<E>.names[*i] : std::string_view();
}

// Exact, case-sensitive match; anything else is nullopt (never the first member).
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    const auto& t = detail::kEnumTable<E>;
    for (std::size_t i = 0; i < t.names.size(); ++i)
        if (t.names[i] == name) return t.values[i];
    return std::nullopt;
}

// The member with this underlying value, or nullopt if no member has it.
template <NamedEnum E>
constexpr std::optional<E> EnumFromInt(std::int64_t value) {
    using U = std::underlying_type_t<E>;
    for (E member : detail::kEnumTable<E>.values)
        if (static_cast<std::int64_t>(static_cast<U>(member)) == value) return member;
    return std::nullopt;
}

template <NamedEnum E>
constexpr std::int64_t EnumToInt(E value) {
    return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace engine
