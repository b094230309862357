/*
 * Keeps the table of presets and the current level, and announces each level that is set; applying
 * the preset is left to the listeners.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A level is an index into this table, so the rows must stay in level order.
const std::array<QualityLevel, QualitySettings::LevelCount> kLevels = {{
    {"Low", 0.2f, false, 0.0f, false},
    {"Middle", 0.5f, false, 0.0f, false},
    {"High", 0.75f, true, 1.0f, true},
    {"Ultra", 1.0f, true, 1.0f, true},
}};
constexpr int kDefaultLevel = 1;
int g_level = kDefaultLevel;
}  // namespace

int QualitySettings::GetQualityLevel() { return g_level; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    if (level < 0 || level >= LevelCount) {
        Log::Warning("[QualitySettings] no quality level " + std::to_string(level));
        return;
    }
    // Stored before the event, so a listener that reads Current() already gets the new preset.
    g_level = level;
    OnQualityLevelChanged.InvokeGuarded(level);
}

const QualityLevel& QualitySettings::Level(int level) {
    return kLevels[static_cast<size_t>(std::clamp(level, 0, LevelCount - 1))];
}

std::array<std::string, QualitySettings::LevelCount> QualitySettings::names() {
    std::array<std::string, LevelCount> out;
    for (int i = 0; i < LevelCount; ++i) out[static_cast<size_t>(i)] = kLevels[static_cast<size_t>(i)].name;
    return out;
}

// Raises no event, so listeners are not told of the return to the default.
void QualitySettings::Reset() { g_level = kDefaultLevel; }

}  // namespace engine
