#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {
class Object;
}

// The coloured log lines of the scene-building tools. Every kind, warnings and errors included,
// is an ordinary log line wrapped in a colour tag, so a tool's run reads as one block in the log
// and never stops a scripted run that treats warnings as faults.
class LogExtensions {
public:
    static inline const engine::Color LogColor{0.0f, 1.0f, 1.0f, 1.0f};
    static inline const engine::Color SuccessColor{0.0f, 1.0f, 0.0f, 1.0f};
    static inline const engine::Color WarningColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static inline const engine::Color ErrorColor{1.0f, 0.0f, 0.0f, 1.0f};

    // "<color=#RRGGBBAA>message</color>", each channel as two upper-case hexadecimal digits.
    static std::string Markup(std::string_view message, engine::Color colour);
    // `context` is the object the line is about; our log has no context column, so it is unused.
    static void Print(const engine::Object* context, std::string_view message, engine::Color colour);
    static void Log(const engine::Object* context, std::string_view message);
    static void LogSuccess(const engine::Object* context, std::string_view message);
    static void LogWarning(const engine::Object* context, std::string_view message);
    static void LogError(const engine::Object* context, std::string_view message);
};
