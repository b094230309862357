/*
 * Turns integers, floating values, dates and strings into text under .NET-like format strings.
 * FormatList parses {index,alignment:spec} items and passes each spec to FormatArg::ToString,
 * which picks the conversion by the held type. Numbers become exact decimal digits in a Decimal,
 * which a standard letter or a custom pattern then scales, rounds and lays out; hexadecimal and
 * the default form work from the original value instead. Dates take a separate path through
 * FormatDate. Bad number specs and malformed list items log a warning and fall back to default or
 * verbatim text.
 */
#include "engine/text/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A number as its exact decimal digits, so rounding happens on the decimal value the reader sees
// rather than on binary approximations (0.125 is exactly representable and is a true tie).
struct Decimal {
    // May be true for zero, as with -0.0 or a value that rounds to zero; Sign() leaves the minus
    // out then.
    bool negative = false;
    std::string integer;   // no leading zeros; empty for zero
    std::string fraction;  // exact, possibly with trailing zeros

    // Looks at the digits rather than at empty strings, because after Round(2) a zero holds the
    // fraction "00".
    bool IsZero() const {
        for (char c : integer)
            if (c != '0') return false;
        for (char c : fraction)
            if (c != '0') return false;
        return true;
    }

    void TrimLeadingZeros() {
        std::size_t i = 0;
        while (i < integer.size() && integer[i] == '0') ++i;
        integer.erase(0, i);
    }

    // x 10^n (n may be negative).
    void Shift(int n) {
        // Moves n digits from the front of the fraction to the end of the integer, padding with
        // zeros first. 1.5 shifted by 2: "5" becomes "50", giving integer "150" and an empty
        // fraction.
        if (n > 0) {
            if (fraction.size() < static_cast<std::size_t>(n)) fraction.append(n - fraction.size(), '0');
            integer += fraction.substr(0, n);
            fraction.erase(0, n);
        } else if (n < 0) {
            std::size_t k = static_cast<std::size_t>(-n);
            // Pads on the left so that k digits exist to move. 5 shifted by -2: "5" becomes "05",
            // which all goes to the front of the fraction, giving 0.05.
            if (integer.size() < k) integer.insert(0, k - integer.size(), '0');
            fraction.insert(0, integer.substr(integer.size() - k));
            integer.erase(integer.size() - k);
        }
        // Restores the rule that the integer has no leading zeros; GeneralPrecision derives the
        // exponent from its length.
        TrimLeadingZeros();
    }

    // Half away from zero, to `decimals` digits after the point (fraction is then exactly that
    // long).
    void Round(std::size_t decimals) {
        if (fraction.size() <= decimals) {
            fraction.append(decimals - fraction.size(), '0');
            return;
        }
        // The first dropped digit decides alone: the digits are exact, so '5' or more there means
        // at least half. 0.125 to two decimals sees '5' and becomes 0.13.
        bool up = fraction[decimals] >= '5';
        fraction.resize(decimals);
        if (!up) return;
        // Integer and fraction are joined so that a carry can run across the point; the split
        // afterwards counts `decimals` digits from the right.
        std::string all = integer + fraction;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[i] == '9') {
                all[i] = '0';
            } else {
                ++all[i];
                break;
            }
        }
        // Each digit was a 9, so the number grows by one digit. 0.996 to two decimals: "99" turns
        // to "00", then "100", split into "1" and "00".
        if (i < 0) all.insert(all.begin(), '1');
        integer = all.substr(0, all.size() - decimals);
        fraction = all.substr(all.size() - decimals);
        TrimLeadingZeros();
    }
};

// Needs a finite value; FormatFloating returns early for NaN and infinities.
Decimal FromDouble(double value) {
    Decimal d;
    // signbit also sees the minus of -0.0, which a comparison with zero would miss.
    d.negative = std::signbit(value);
    value = std::fabs(value);
    int exponent = 0;
    // Only the exponent is wanted. 0.125 is 0.5 x 2^-2, so the precision becomes 53 + 2 = 55;
    // digits beyond the needed three are trailing zeros, which do no harm. The cap of 1074 is the
    // place of the lowest bit of a subnormal double.
    std::frexp(value, &exponent);
    // Fraction digits the exact expansion needs: one per binary place below the lowest set bit.
    int precision = value == 0 ? 0 : std::min(1074, std::max(0, 53 - exponent));
    // to_chars, unlike printf, ignores the process locale's decimal separator.
    std::vector<char> buf(static_cast<std::size_t>(precision) + 320);
    // The largest double has 309 integer digits, so the 320 spare characters hold these and the
    // point, and the conversion cannot run out of room.
    auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, precision);
    std::string_view text(buf.data(), static_cast<std::size_t>(result.ptr - buf.data()));
    auto point = text.find('.');
    d.integer = std::string(text.substr(0, point));
    if (point != std::string_view::npos) d.fraction = std::string(text.substr(point + 1));
    d.TrimLeadingZeros();
    return d;
}

// Zero leaves the integer empty, as Decimal requires; "0" would count as a leading zero.
Decimal FromUnsigned(std::uint64_t value, bool negative) {
    Decimal d;
    d.negative = negative;
    if (value != 0) d.integer = std::to_string(value);
    return d;
}

Decimal FromSigned(std::int64_t value) {
    // Magnitude without overflowing at INT64_MIN.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromUnsigned(magnitude, value < 0);
}

// Puts a comma wherever the number of digits still to come is a multiple of three: "1234567" gives
// "1,234,567". Expects bare digits without a sign.
std::string Grouped(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        std::size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Call it after rounding: -0.004 at two decimals has become "00" by then and prints as 0.00,
// without a minus.
std::string Sign(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

std::string Fixed(Decimal d, std::size_t decimals, bool groups) {
    d.Round(decimals);
    // Values below one have an empty integer part, so the 0 before the point is supplied here.
    std::string integer = d.integer.empty() ? "0" : d.integer;
    std::string out = Sign(d) + (groups ? Grouped(integer) : integer);
    if (decimals > 0) out += "." + d.fraction;
    return out;
}

// A parsed standard format. Letter 0 stands for the empty format, and precision -1 means that none
// was given, which differs from an explicit 0.
struct Standard {
    char letter = 0;
    int precision = -1;
};

// "F2" -> {'F', 2}; a letter alone -> precision -1; anything else is a custom pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) return Standard{};
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    // One letter and at most two digits, so precision ends at 99. Longer text such as "F100" is
    // taken as a custom pattern.
    if (format.size() > 3) return std::nullopt;
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char digit : format.substr(1)) {
            // A letter followed by something else, such as "kg", is a custom pattern as well, not
            // an error.
            if (digit < '0' || digit > '9') return std::nullopt;
            precision = precision * 10 + (digit - '0');
        }
    }
    return Standard{c, precision};
}

void WarnFormat(std::string_view format, std::string_view what) {
    Log::Warning("[Format] \"" + std::string(format) + "\": " + std::string(what));
}

// Shortest decimal text that reads back to the value, split as digits d1d2... and the decimal
// exponent of d1.
struct Shortest {
    std::string digits;
    int exponent = 0;
};

// A float must be narrowed back before conversion: 0.1f held as a double would otherwise need many
// more digits than "0.1" to read back.
Shortest ShortestOf(double value, bool isFloat) {
    char buf[64];
    std::to_chars_result r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value),
                                                      std::chars_format::scientific)
                                     : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, r.ptr - buf);
    Shortest s;
    auto e = text.find('e');
    // Drops the point and keeps the mantissa digits: 1500 is written "1.5e+03", giving digits "15"
    // and exponent 3.
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') s.digits += c;
    // from_chars does not accept a leading '+', so it is skipped; a '-' is left for it to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), s.exponent);
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    return s;
}

std::string Exponent(int e) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return buf;
}

// digits d1d2... with d1 at 10^exponent, in the "G" layout.
std::string GeneralLayout(bool negative, std::string digits, int exponent, int scientificFrom) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string sign = negative && digits != "0" ? "-" : "";
    // Scientific form starts at 10^scientificFrom and below 10^-4. With digits "15" and a limit of
    // 15, exponent 15 gives "1.5E+15", while exponent -5 gives "1.5E-05".
    if (exponent >= scientificFrom || exponent < -4) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + Exponent(exponent);
    }
    // The three plain layouts, for digits "15": exponent -3 gives "0.0015", exponent 3 fills up to
    // "1500", and exponent 0 splits them into "1.5".
    if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + digits;
    std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) return sign + digits + std::string(intDigits - digits.size(), '0');
    return sign + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// n significant digits of an exact decimal, rounded half away from zero.
std::string GeneralPrecision(Decimal d, int precision) {
    // Zero has no first significant digit, so the searches below would find nothing.
    if (d.IsZero()) return "0";
    // Exponent of the first significant digit.
    int exponent;
    if (!d.integer.empty()) {
        exponent = static_cast<int>(d.integer.size()) - 1;
    } else {
        std::size_t first = d.fraction.find_first_not_of('0');
        exponent = -static_cast<int>(first) - 1;
    }
    // Turns significant digits into decimals. A negative result means rounding left of the point:
    // 1234.5 to 2 digits has exponent 3 and gives -2, so it is shifted to 12.345, rounded to 12
    // and shifted back to 1200.
    int decimals = precision - 1 - exponent;
    if (decimals >= 0) {
        d.Round(static_cast<std::size_t>(decimals));
    } else {
        d.Shift(decimals);
        d.Round(0);
        d.Shift(-decimals);
    }
    std::string all = d.integer + d.fraction;
    std::size_t first = all.find_first_not_of('0');
    // The exponent is worked out again because rounding can add a digit: 99.6 to 2 digits becomes
    // 100, the exponent goes from 1 to 2, and the result is "1E+02".
    int newExponent = static_cast<int>(d.integer.size()) - 1 - static_cast<int>(first);
    return GeneralLayout(d.negative, all.substr(first, precision), newExponent, precision);
}

// Precision is a minimum width filled with zeros; longer values are not cut.
std::string Hex(std::uint64_t value, int precision, bool upper) {
    char buf[32];
    std::snprintf(buf, sizeof buf, upper ? "%llX" : "%llx", static_cast<unsigned long long>(value));
    std::string out = buf;
    if (precision > 0 && out.size() < static_cast<std::size_t>(precision))
        out.insert(0, precision - out.size(), '0');
    return out;
}

// ----- custom numeric patterns ---------------------------------------------------------------

struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    std::string text;
};

// Splits a custom pattern into placeholders and literal text. Quoted or escaped characters become
// literals, so a '0' or '%' among them neither takes a digit nor scales the value. At most one
// Point token comes out, which Custom relies on.
std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    bool point = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        switch (c) {
            case '0': tokens.push_back({Token::Zero, {}}); break;
            case '#': tokens.push_back({Token::Hash, {}}); break;
            case '.':
                // Only the first point counts; later ones are dropped, as in .NET.
                if (!point) tokens.push_back({Token::Point, {}});
                point = true;
                break;
            case ',': tokens.push_back({Token::Comma, {}}); break;
            case '%': tokens.push_back({Token::Percent, {}}); break;
            case '\\':
                // The escape takes the next character too; a backslash at the very end yields
                // nothing.
                if (i + 1 < format.size()) tokens.push_back({Token::Literal, std::string(1, format[++i])});
                break;
            case '\'':
            case '"': {
                std::size_t end = format.find(c, i + 1);
                // A quote that is not closed runs to the end of the pattern.
                if (end == std::string_view::npos) end = format.size();
                tokens.push_back({Token::Literal, std::string(format.substr(i + 1, end - i - 1))});
                i = end;
                break;
            }
            default: tokens.push_back({Token::Literal, std::string(1, c)});
        }
    }
    return tokens;
}

// Works in two passes: the first counts placeholders and finds grouping and scale, then the number
// is scaled and rounded, and the second pass writes it into the pattern. 1234.5 with "#,##0.00"
// has 4 integer places, at least 1 integer digit, 2 decimals and grouping, and gives "1,234.50".
std::string Custom(Decimal d, std::string_view format) {
    auto tokens = Tokenize(format);
    // Without a point this stays one past the end, so each placeholder counts as an integer place.
    std::size_t pointAt = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Token::Point) pointAt = i;

    auto isDigit = [&](std::size_t i) { return tokens[i].kind == Token::Zero || tokens[i].kind == Token::Hash; };
    int intPlaces = 0, minInt = 0, fracPlaces = 0, minFrac = 0;
    int firstZero = -1;
    bool groups = false;
    int scale = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!isDigit(i)) continue;
        if (i < pointAt) {
            // From the leftmost '0' on, later '#' places must show a digit too: "#0##" has 4
            // places with the first zero at 1, so minInt is 3.
            if (tokens[i].kind == Token::Zero && firstZero < 0) firstZero = intPlaces;
            ++intPlaces;
        } else {
            ++fracPlaces;
            // The last '0' wins, so a '#' before it is also forced: ".0#0" keeps three decimals.
            if (tokens[i].kind == Token::Zero) minFrac = fracPlaces;
        }
    }
    if (firstZero >= 0) minInt = intPlaces - firstZero;
    // A comma between integer placeholders groups thousands; commas right before the point (or
    // the end of the integer placeholders) divide by 1000 each.
    for (std::size_t i = 0; i < tokens.size() && i < pointAt; ++i) {
        if (tokens[i].kind != Token::Comma) continue;
        bool digitBefore = false, digitAfter = false;
        for (std::size_t j = 0; j < i; ++j) digitBefore |= isDigit(j);
        for (std::size_t j = i + 1; j < pointAt; ++j) digitAfter |= isDigit(j);
        // A comma with no placeholder before it does nothing. In "0,," both commas scale, so
        // 12345678 is shifted by -6 and prints as "12".
        if (digitBefore && digitAfter) groups = true;
        else if (digitBefore) scale -= 3;
    }
    for (const Token& t : tokens)
        if (t.kind == Token::Percent) scale += 2;

    // Scaling has to come before rounding, since the places describe the number as shown: 0.256
    // with "0%" becomes 25.6 and then "26%", whereas rounding first would give zero.
    d.Shift(scale);
    d.Round(static_cast<std::size_t>(fracPlaces));
    std::string integer = d.integer;
    if (integer.size() < static_cast<std::size_t>(minInt)) integer.insert(0, minInt - integer.size(), '0');
    std::string fraction = d.fraction;
    // Trailing zeros are dropped only down to the last forced place: 1.5 with "0.0##" has fraction
    // "500" and keeps one digit.
    std::size_t keep = fraction.size();
    while (keep > static_cast<std::size_t>(minFrac) && fraction[keep - 1] == '0') --keep;

    std::string out = Sign(d);
    const int digits = static_cast<int>(integer.size());
    auto emitInt = [&](int idx) {
        out += integer[idx];
        int left = digits - 1 - idx;
        if (groups && left > 0 && left % 3 == 0) out += ',';
    };
    int intIndex = 0, fracIndex = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i == pointAt) {
            // With no integer placeholder, the integer digits are written just before the point:
            // 12.5 with ".00" gives "12.50", and 0.5 gives ".50".
            if (intPlaces == 0)
                for (int k = 0; k < digits; ++k) emitInt(k);
            // If no decimals are kept the point goes as well, so 2 with "0.##" prints "2".
            if (keep > 0) out += '.';
            continue;
        }
        switch (t.kind) {
            case Token::Zero:
            case Token::Hash:
                if (i < pointAt) {
                    // Placeholders are matched to digits from the right, and the first one also
                    // writes the digits that have no place of their own. 15551234 with "000-0000"
                    // has 8 digits for 7 places, so the first place writes "15" and the result is
                    // "1555-1234".
                    int fromRight = intPlaces - 1 - intIndex;
                    if (intIndex == 0)
                        for (int k = 0; k < digits - intPlaces; ++k) emitInt(k);
                    int idx = digits - 1 - fromRight;
                    // A negative index means fewer digits than places, so the place stays blank.
                    // Zeros were padded in earlier, which leaves only '#' here; zero with "#"
                    // writes no digit.
                    if (idx >= 0) emitInt(idx);
                    ++intIndex;
                } else {
                    if (static_cast<std::size_t>(fracIndex) < keep) out += fraction[fracIndex];
                    ++fracIndex;
                }
                break;
            case Token::Percent: out += '%'; break;
            case Token::Literal: out += t.text; break;
            case Token::Comma:
            case Token::Point: break;
        }
    }
    return out;
}

// The default form comes in as a callable because it depends on the source type: integers print in
// full, while floating values use their shortest digits. It runs only on the branches that need
// it.
template <class General>
std::string FormatDecimal(Decimal d, std::string_view format, const General& general) {
    auto standard = ParseStandard(format);
    if (!standard) return Custom(std::move(d), format);
    int p = standard->precision;
    switch (standard->letter) {
        case 0:
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            // "G0" counts as no precision, and 'R' ignores any precision given.
            if (p <= 0 || standard->letter == 'R' || standard->letter == 'r') return general();
            return GeneralPrecision(std::move(d), p);
        case 'F':
        case 'f': return Fixed(std::move(d), p < 0 ? 2 : p, false);
        case 'N':
        case 'n': return Fixed(std::move(d), p < 0 ? 2 : p, true);
        case 'P':
        case 'p':
            // Shifted before Fixed rounds, so 0.256 with "P" gives "25.60%".
            d.Shift(2);
            return Fixed(std::move(d), p < 0 ? 2 : p, false) + "%";
        case 'D':
        case 'd': {
            // Floating values can get here as well, so the fraction is rounded away first; for
            // integers this changes nothing.
            d.Round(0);
            std::string digits = d.integer.empty() ? "0" : d.integer;
            if (p > 0 && digits.size() < static_cast<std::size_t>(p)) digits.insert(0, p - digits.size(), '0');
            return Sign(d) + digits;
        }
        default:
            WarnFormat(format, "unknown format, using the default");
            return general();
    }
}

// ----- dates ---------------------------------------------------------------------------------

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Indexed by DateTime::DayOfWeek(), so Sunday has to be 0.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string Padded(long long value, int width) {
    std::string s = std::to_string(value);
    if (s.size() < static_cast<std::size_t>(width)) s.insert(0, width - s.size(), '0');
    return s;
}

// A single letter from the list below is replaced by a full pattern; other single letters run
// through the same loop as patterns, so "M" gives the month number. The loop then handles runs of
// equal characters, whose length selects the form.
std::string FormatDate(const DateTime& t, std::string_view format) {
    if (format.empty()) format = "G";
    if (format.size() == 1) {
        switch (format[0]) {
            case 'd': format = "MM/dd/yyyy"; break;
            case 't': format = "HH:mm"; break;
            case 'T': format = "HH:mm:ss"; break;
            case 'g': format = "MM/dd/yyyy HH:mm"; break;
            case 'G': format = "MM/dd/yyyy HH:mm:ss"; break;
            case 's': format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
            case 'o':
            case 'O': format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff"; break;
            default: break;
        }
    }
    std::string out;
    // There is no increment here: runs advance by their length, while quotes and escapes set `i`
    // themselves and continue.
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        int n = static_cast<int>(run);
        switch (c) {
            case 'y':
                // One or two letters give the year within its century: 2005 is "05" for "yy" and
                // "5" for "y". Longer runs give the whole year, padded to the run length.
                if (n <= 2) out += Padded(t.Year() % 100, n);
                else out += Padded(t.Year(), n);
                break;
            case 'M':
                if (n <= 2) out += Padded(t.Month(), n);
                else if (n == 3) out += std::string(kMonths[t.Month() - 1]).substr(0, 3);
                else out += kMonths[t.Month() - 1];
                break;
            case 'd':
                if (n <= 2) out += Padded(t.Day(), n);
                else if (n == 3) out += std::string(kDays[t.DayOfWeek()]).substr(0, 3);
                else out += kDays[t.DayOfWeek()];
                break;
            case 'H': out += Padded(t.Hour(), std::min(n, 2)); break;
            // On the 12-hour clock both 0 and 12 show as 12.
            case 'h': out += Padded(t.Hour() % 12 == 0 ? 12 : t.Hour() % 12, std::min(n, 2)); break;
            case 'm': out += Padded(t.Minute(), std::min(n, 2)); break;
            case 's': out += Padded(t.Second(), std::min(n, 2)); break;
            case 'f':
            case 'F': {
                int width = std::min(n, 7);
                // Takes the ticks within the second as seven decimal digits and cuts them without
                // rounding, so .9999999 with "ff" gives "99" and never spills into the next
                // second.
                std::string digits = Padded(t.Ticks() % DateTime::kTicksPerSecond, 7).substr(0, width);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // When 'F' leaves no digits, a point just written before it is removed too, so
                    // "ss.FFF" on a whole second ends without a stray '.'.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                std::string ampm = t.Hour() < 12 ? "AM" : "PM";
                out += n == 1 ? ampm.substr(0, 1) : ampm;
                break;
            }
            case '\'':
            case '"': {
                std::size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) end = format.size();
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter counts
// once. Combining marks count separately.
std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

namespace detail {

std::string FormatSigned(std::int64_t value, std::string_view format) {
    // Hexadecimal is handled before the Decimal path because it shows the 64-bit two's complement
    // pattern: -1 with "X" gives sixteen F's.
    if (auto s = ParseStandard(format); s && (s->letter == 'X' || s->letter == 'x'))
        return Hex(static_cast<std::uint64_t>(value), s->precision, s->letter == 'X');
    return FormatDecimal(FromSigned(value), format, [&] { return std::to_string(value); });
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format) {
    if (auto s = ParseStandard(format); s && (s->letter == 'X' || s->letter == 'x'))
        return Hex(value, s->precision, s->letter == 'X');
    return FormatDecimal(FromUnsigned(value, false), format, [&] { return std::to_string(value); });
}

std::string FormatFloating(double value, std::string_view format, bool isFloat) {
    // These have no digits to lay out, so the format is ignored.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    auto general = [&] {
        // Covers -0.0 too, since it compares equal to zero.
        if (value == 0) return std::string("0");
        Shortest s = ShortestOf(value, isFloat);
        // The limit sets where scientific form begins: 1e14 as a double is written in full, and
        // 1e15 becomes "1E+15".
        return GeneralLayout(value < 0, s.digits, s.exponent, isFloat ? 7 : 15);
    };
    if (auto s = ParseStandard(format); s && (s->letter == 'X' || s->letter == 'x')) {
        WarnFormat(format, "hexadecimal needs an integer");
        return general();
    }
    return FormatDecimal(FromDouble(value), format, general);
}

}  // namespace detail

std::string ToString(const DateTime& value, std::string_view format) { return FormatDate(value, format); }

// Strings ignore the format. The engine:: prefix is needed because an unqualified ToString would
// find this member and hide the free functions.
std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, FloatValue>) return engine::ToString(v.value, format);
            else return engine::ToString(v, format);
        },
        value_);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            // "}}" stands for one brace. A lone one is kept in the output after the warning.
            if (i + 1 < format.size() && format[i + 1] == '}') ++i;
            else WarnFormat(format, "lone '}'");
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The item ends at the first '}', so a spec cannot contain one, not even in quotes.
        std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            WarnFormat(format, "unclosed '{'");
            out += format.substr(i);
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The colon is split off before the comma is looked for, so commas in the spec survive:
        // "0,8:#,##0" gives index 0, alignment 8 and spec "#,##0".
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            // Alignment must be a whole number with nothing after it; otherwise the item is still
            // formatted, just without padding.
            if (ec != std::errc() || p != a.data() + a.size()) alignment = 0;
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        std::size_t index = 0;
        auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        // An item with a bad or too large index is copied as written, braces included, so the
        // mistake shows in the text and the rest is still formatted.
        if (item.empty() || ec != std::errc() || p != item.data() + item.size() || index >= args.size()) {
            WarnFormat(format, "no argument for {" + std::string(format.substr(i + 1, close - i - 1)) + "}");
            out += format.substr(i, close - i + 1);
            i = close;
            continue;
        }
        std::string text = args[index].ToString(spec);
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // Width is counted in code points, as bytes would pad non-ASCII text too little. "ab" with
        // alignment 5 gets three spaces in front, and with -5 three behind; longer text is not
        // cut.
        std::size_t length = CodePoints(text);
        if (length < width) {
            if (alignment > 0) text.insert(0, width - length, ' ');
            else text.append(width - length, ' ');
        }
        out += text;
        i = close;
    }
    return out;
}

}  // namespace engine
