/*
 * Works out a location's air temperature from two curves and picks the entry for a scene.
 */
#include "game/world/TemperatureSceneConfig.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/world/NamedSettings.h"

float TemperatureSceneConfig::Calculate(float time, float day) const {
    // Held to 0..1 so that a curve that overshoots between its keys cannot leave the day range.
    const float h = engine::Mathf::Clamp01(HoursCurve.Evaluate(time));
    float t = DayTemperatureRange.x + (DayTemperatureRange.y - DayTemperatureRange.x) * h;
    const float d = DaysCurve.Evaluate(day);
    // With the default range, h = 0.5 gives -15 + 10 * 0.5 = -10; a days factor of 1.5 makes that
    // -15, while a thaw of 6 would drop to 4.
    if (t > 0.0f)
        t = t / d;
    else
        t = t * d;
    if (t < LimitTemperatureRange.x) return LimitTemperatureRange.x;
    return std::min(t, LimitTemperatureRange.y);
}

void TemperatureSceneConfig::FillMissingCurves(const std::string& owner) {
    const engine::Curve flat({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    const std::string scene(engine::EnumName(Scene));
    for (auto [name, curve] : {std::pair{"HoursCurve", &HoursCurve}, std::pair{"DaysCurve", &DaysCurve}}) {
        if (!curve->empty()) continue;
        engine::Log::Warning("[" + owner + "] " + scene + " has no " + name + ", reading a flat 1");
        *curve = flat;
    }
}

std::shared_ptr<const TemperatureSceneConfigList> TemperatureSceneConfigList::Load(const std::string& name) {
    // Load returns the list as const, so empty curves are filled in this callback, where it can
    // still be changed.
    return LoadNamedSettings<TemperatureSceneConfigList>(name, [&name](TemperatureSceneConfigList& list, bool) {
        for (TemperatureSceneConfig& config : list.Scenes) config.FillMissingCurves(name);
    });
}

const TemperatureSceneConfig* TemperatureSceneConfigList::GetConfig(SceneNames scene) const {
    // Of two entries for one scene the first wins. The pointer refers into Scenes and is valid
    // only as long as the list.
    for (const TemperatureSceneConfig& config : Scenes)
        if (config.Scene == scene) return &config;
    return Scenes.empty() ? nullptr : &Scenes.front();
}
