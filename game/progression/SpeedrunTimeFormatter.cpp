/*
 * Turns milliseconds into clock text and back in whole-number arithmetic, so nothing is rounded.
 * TryParse cuts the text with the speedrun_text helpers and checks the ranges itself.
 */
#include "game/progression/SpeedrunTimeFormatter.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "game/progression/SpeedrunText.h"

std::string SpeedrunTimeFormatter::Format(std::int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    // Each field takes off what the larger ones hold: 3723004 gives 1 hour, 62 - 60 = 2 minutes,
    // 3723 - 3720 = 3 seconds and 4 ms, so "01:02:03.004".
    const long long hours = milliseconds / 3600000;
    const long long minutes = milliseconds / 60000 - hours * 60;
    const long long seconds = milliseconds / 1000 - (milliseconds / 60000) * 60;
    const long long ms = milliseconds % 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", hours, minutes, seconds, ms);
    return text;
}

bool SpeedrunTimeFormatter::TryParse(std::string_view value, std::int64_t& milliseconds) {
    milliseconds = 0;
    const std::string_view text = speedrun_text::Trim(value);
    if (text.empty()) return false;
    const std::vector<std::string_view> halves = speedrun_text::Split(text, '.');
    if (halves.size() != 2 || halves[1].size() != 3) return false;
    const std::vector<std::string_view> clock = speedrun_text::Split(halves[0], ':');
    if (clock.size() != 3) return false;
    std::int64_t h = 0, m = 0, s = 0, ms = 0;
    if (!speedrun_text::ParseDigits(clock[0], h) || !speedrun_text::ParseDigits(clock[1], m) ||
        !speedrun_text::ParseDigits(clock[2], s) || !speedrun_text::ParseDigits(halves[1], ms))
        return false;
    if (m >= 60 || s >= 60 || ms >= 1000) return false;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t rest = m * 60000 + s * 1000 + ms;
    // ParseDigits accepts hours up to the 64-bit limit, so the bound is found by division before
    // the multiplication below could overflow.
    if (h > (max - rest) / 3600000) return false;
    milliseconds = h * 3600000 + rest;
    return true;
}
