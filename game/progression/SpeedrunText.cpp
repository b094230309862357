/*
 * Trims and splits text into views of the caller's buffer, copying no characters, so the results
 * must not outlive that buffer.
 */
#include "game/progression/SpeedrunText.h"

#include <limits>

namespace speedrun_text {

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The extra pass at i == size() closes the last part, so "a-" gives "a" and "", and empty
        // text gives one empty part.
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool ParseDigits(std::string_view text, std::int64_t& value) {
    value = 0;
    if (text.empty()) return false;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::int64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Tested before multiplying, since signed overflow is undefined: after 922337203685477580
        // a digit 7 still fits and an 8 is refused.
        if (n > (max - digit) / 10) return false;
        n = n * 10 + digit;
    }
    value = n;
    return true;
}

}  // namespace speedrun_text
