#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Vector2.h"
#include "game/shell/scenes/SceneNames.h"

// One location's outside air: where in its day range the hour puts it, and how much harsher (or
// milder) the days make it.
struct TemperatureSceneConfig {
    SceneNames Scene = SceneNames::SCENE_01;
    // Over the time of day 0..1 (0.5 noon): the place 0..1 within DayTemperatureRange.
    engine::Curve HoursCurve;
    // Over the slot's days 0..1 (of the manager's span): the severity factor, 1 none.
    engine::Curve DaysCurve;
    // x at the hours curve's 0, y at its 1, degrees.
    engine::Vector2 DayTemperatureRange{-15.0f, -5.0f};
    // x the lowest, y the highest result, degrees.
    engine::Vector2 LimitTemperatureRange{-40.0f, 10.0f};

    // The day range at the hour, divided by the days factor when above 0 and multiplied by it
    // otherwise (a harsher day makes frost colder and a thaw weaker), then held to the limits,
    // the lower first.
    float Calculate(float time, float day) const;
    // A curve without keys reads as a flat 1, with a log line naming it (once per config).
    void FillMissingCurves(const std::string& owner);

    template <class A>
    void Serialize(A& a) {
        a("Scene", Scene);
        a("HoursCurve", HoursCurve);
        a("DaysCurve", DaysCurve);
        a("DayTemperatureRange", DayTemperatureRange);
        a("LimitTemperatureRange", LimitTemperatureRange);
    }
};

// content/settings/TemperatureSceneConfigList.json: every location's outside air.
struct TemperatureSceneConfigList {
    std::vector<TemperatureSceneConfig> Scenes;

    static std::shared_ptr<const TemperatureSceneConfigList> Load(const std::string& name = "TemperatureSceneConfigList");

    // The scene's own entry, else the first; nullptr for an empty list.
    const TemperatureSceneConfig* GetConfig(SceneNames scene) const;

    template <class A>
    void Serialize(A& a) {
        a("Scenes", Scenes);
    }
};
