#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The strict text rules the run codes and the time text share: ASCII only, whatever the locale.
namespace speedrun_text {

// Without the blanks (spaces, tabs, line ends) at either end.
std::string_view Trim(std::string_view text);
// The parts between separators, empty ones kept ("a--b" is three parts).
std::vector<std::string_view> Split(std::string_view text, char separator);
// A non-negative 64-bit whole number of decimal digits only: no sign, blank or separator.
bool ParseDigits(std::string_view text, std::int64_t& value);

}  // namespace speedrun_text
