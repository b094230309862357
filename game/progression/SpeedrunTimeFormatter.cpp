#include <cstdio>

#include "game/progression/SpeedrunTimerService.h"

std::string SpeedrunTimeFormatter::Format(std::int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    const long long ms = milliseconds % 1000;
    const long long seconds = milliseconds / 1000 % 60;
    const long long minutes = milliseconds / 60000 % 60;
    const long long hours = milliseconds / 3600000;
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", hours, minutes, seconds, ms);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", minutes, seconds, ms);
    return text;
}
