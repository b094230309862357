/*
 * Wraps messages in a colour tag and sends them to the engine's log. The four named kinds differ
 * only in the colour they pass to Print, which is the one place that writes.
 */
#include "game/tools/LogExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace {
// Maps 0 to 1 onto 0 to 255 with rounding, so 0.5 gives 128. NaN and infinities become 0 first,
// because clamp would let NaN through to lround.
int Channel(float value) {
    if (!std::isfinite(value)) value = 0.0f;
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::string LogExtensions::Markup(std::string_view message, engine::Color colour) {
    // Eight digits and a terminator fit exactly, since Channel never exceeds 255.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", Channel(colour.r), Channel(colour.g), Channel(colour.b),
                  Channel(colour.a));
    std::string line = "<color=#";
    line += hex;
    line += '>';
    line += message;
    line += "</color>";
    return line;
}

void LogExtensions::Print(const engine::Object*, std::string_view message, engine::Color colour) {
    engine::Log::Info(Markup(message, colour));
}

void LogExtensions::Log(const engine::Object* context, std::string_view message) { Print(context, message, LogColor); }
void LogExtensions::LogSuccess(const engine::Object* context, std::string_view message) {
    Print(context, message, SuccessColor);
}
void LogExtensions::LogWarning(const engine::Object* context, std::string_view message) {
    Print(context, message, WarningColor);
}
void LogExtensions::LogError(const engine::Object* context, std::string_view message) {
    Print(context, message, ErrorColor);
}
