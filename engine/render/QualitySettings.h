#pragma once
#include <array>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// What one quality level asks of the look of a scene. The engine keeps the table and the level;
// the game's quality system applies it to its scene (its camera rig's far clip, its
// post-processing component, its ambient-effects object) when a level is set or a scene starts.
struct QualityLevel {
    std::string name;
    float farClipFactor = 1;      // times the scene's best far clip distance
    bool postProcessing = false;  // PostProcessing on the cameras
    float bloomIntensity = 0;     // the bloom those cameras use
    bool ambientEffects = false;  // snow drift, dust and the like
};

// Quality levels 0 (Low) to 3 (Ultra):
//   Low    far clip x0.2,  no post-processing, no ambient effects
//   Middle far clip x0.5,  no post-processing, no ambient effects
//   High   far clip x0.75, post-processing (bloom 1), ambient effects
//   Ultra  far clip x1,    post-processing (bloom 1), ambient effects
// The level starts at Middle, the game's default setting.
class QualitySettings {
public:
    static constexpr int LevelCount = 4;

    static int GetQualityLevel();
    // A level outside 0..3 is logged and ignored. Setting the current level again still raises
    // the event, so a scene that starts can ask for its preset to be applied. There are no
    // expensive changes (no anti-aliasing or shadow maps to rebuild): the flag is kept for callers.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const QualityLevel& Level(int level);  // clamped into 0..3
    static const QualityLevel& Current() { return Level(GetQualityLevel()); }
    static std::array<std::string, LevelCount> names();

    // After every SetQualityLevel, with the new level.
    static inline Event<int> OnQualityLevelChanged;

    static void Reset();
};

}  // namespace engine
