#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/storage/EnumTraits.h"

// Number and date formatting in the notation the game's format strings use (the .NET one), always
// with the invariant conventions: "." as decimal point and "," as group separator whatever the
// process locale.
//
// Numbers are formatted from their exact decimal value and rounded half away from zero: 2.5 "F0"
// gives "3", 0.125 "F2" gives "0.13", while 1.005 (really 1.00499999...) "F2" gives "1.00". A value
// that rounds to zero is written without a minus sign ("0", not "-0").
//
// Standard formats (letter, optional precision):
//   F<n>  fixed, n decimals (default 2)            1234.5 "F1" -> "1234.5"
//   N<n>  fixed with thousands groups (default 2)  1234.5 "N0" -> "1,235"
//   P<n>  percent, value x 100 (default 2)         0.256 "P0" -> "26%"  (no space, as en-US)
//   D<n>  integer padded to n digits               -5 "D2" -> "-05"; a fractional value is rounded
//   X<n>  hexadecimal (x for lower case), integers only
//   G, R or none: shortest text that reads back to the same value; exponent form ("1E+15",
//         "1E-05") from 1e15 (floats: 1e7) up and below 1e-4
//   G<n>  n significant digits
// Anything else is a custom pattern: "0" digit or zero, "#" digit if any, "." decimal point, ","
// between integer placeholders for thousands groups, "%" percent, "\x" and quoted text literal:
//   7 "00" -> "07", 3.14159 "0.##" -> "3.14", 1234567 "#,##0" -> "1,234,567".
// Dates take custom patterns: yyyy yy MM M dd d HH H hh h mm m ss s f..fffffff tt, quoted text and
// "\x" literal, e.g. "dd.MM.yyyy HH:mm"; the one-letter forms d t T g G s o stand for the invariant
// patterns, and no pattern is "G": "MM/dd/yyyy HH:mm:ss".

namespace engine {
namespace detail {
std::string FormatSigned(std::int64_t value, std::string_view format);
std::string FormatUnsigned(std::uint64_t value, std::string_view format);
std::string FormatFloating(double value, std::string_view format, bool isFloat);
}  // namespace detail

template <class T>
    requires std::integral<T> && (!std::same_as<T, bool>)
std::string ToString(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>)
        return detail::FormatSigned(static_cast<std::int64_t>(value), format);
    else
        return detail::FormatUnsigned(static_cast<std::uint64_t>(value), format);
}

template <std::floating_point T>
std::string ToString(T value, std::string_view format = {}) {
    return detail::FormatFloating(static_cast<double>(value), format, std::is_same_v<T, float>);
}

std::string ToString(const DateTime& value, std::string_view format = {});

// One argument of Format: a number, text, bool ("True"/"False"), date, or named enum (its member
// name).
class FormatArg {
public:
    template <class T>
        requires std::integral<T> && (!std::same_as<T, bool>) && (!std::same_as<T, char>)
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>)
            value_ = static_cast<std::int64_t>(v);
        else
            value_ = static_cast<std::uint64_t>(v);
    }
    FormatArg(bool v) : value_(std::string(v ? "True" : "False")) {}
    FormatArg(char v) : value_(std::string(1, v)) {}
    FormatArg(float v) : value_(FloatValue{v}) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}
    FormatArg(const DateTime& v) : value_(v) {}
    template <NamedEnum E>
    FormatArg(E v) {
        auto name = EnumName(v);
        if (name.empty())
            value_ = EnumToInt(v);
        else
            value_ = std::string(name);
    }

    std::string ToString(std::string_view format) const;

private:
    struct FloatValue {
        float value;
    };
    std::variant<std::int64_t, std::uint64_t, double, FloatValue, std::string, DateTime> value_;
};

// Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
//   Format("{0:00}:{1:00}", 5, 7) -> "05:07"
//   Format("{0:D2}:{1:D2}:{2:D2}.{3:D3}", 1, 2, 3, 4) -> "01:02:03.004"
// A malformed item or an index past the arguments is logged and written as it stands.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

}  // namespace engine
