#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/shell/scenes/SceneNames.h"

// content/settings/BlizzardSettingsSO.json: when blizzards come, how long they rage and what they
// do. The member initialisers are what a new asset starts from.
struct BlizzardSettingsSO {
    // No blizzard before this many game hours since the slot's start.
    int StartAvailableHour = 96;
    float ChanceIncreasePerMinute = 0.0001f;
    float CooldownHours = 12.0f;
    // x the shortest, y the longest, in hours.
    engine::Vector2 DurationHoursRange{4.0f, 8.0f};
    float PeakTemperaturePenalty = -10.0f;
    // Intensity 0..1 by progress 0..1: rising to the middle of the storm and dying away.
    engine::Curve IntensityCurve{{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};
    int BonfireLifetimeClampMinutes = 20;
    float FuelEfficiencyMultiplier = 0.5f;
    float ClothesWearMultiplier = 2.0f;
    // Indoor scenes: no snow, no effect on the body or the fires there, a muffled wind, clear air.
    std::vector<SceneNames> ClosedScenes{SceneNames::SCENE_02, SceneNames::SCENE_04, SceneNames::SCENE_07,
                                         SceneNames::SCENE_08};
    engine::Vector3 VisualFollowOffset{0.0f, 0.0f, 0.0f};
    float ActiveSoundVolume = 1.0f;
    float IndoorSoundVolumeMultiplier = 0.35f;
    float ClosedSceneSoundVolumeMultiplier = 0.5f;
    float DefaultFogEndDistance = 150.0f;
    float BlizzardFogEndDistance = 15.0f;
    float FogTransitionDuration = 10.0f;
    float AudioFadeInDuration = 2.0f;
    float AudioFadeOutDuration = 2.0f;

    // The named asset from content/settings, read once; without the file the defaults above.
    static std::shared_ptr<const BlizzardSettingsSO> Load(const std::string& name = "BlizzardSettingsSO");

    bool IsClosedScene(SceneNames scene) const;

    template <class A>
    void Serialize(A& a) {
        a("StartAvailableHour", StartAvailableHour);
        a("ChanceIncreasePerMinute", ChanceIncreasePerMinute);
        a("CooldownHours", CooldownHours);
        a("DurationHoursRange", DurationHoursRange);
        a("PeakTemperaturePenalty", PeakTemperaturePenalty);
        a("IntensityCurve", IntensityCurve);
        a("BonfireLifetimeClampMinutes", BonfireLifetimeClampMinutes);
        a("FuelEfficiencyMultiplier", FuelEfficiencyMultiplier);
        a("ClothesWearMultiplier", ClothesWearMultiplier);
        a("ClosedScenes", ClosedScenes);
        a("VisualFollowOffset", VisualFollowOffset);
        a("ActiveSoundVolume", ActiveSoundVolume);
        a("IndoorSoundVolumeMultiplier", IndoorSoundVolumeMultiplier);
        a("ClosedSceneSoundVolumeMultiplier", ClosedSceneSoundVolumeMultiplier);
        a("DefaultFogEndDistance", DefaultFogEndDistance);
        a("BlizzardFogEndDistance", BlizzardFogEndDistance);
        a("FogTransitionDuration", FogTransitionDuration);
        a("AudioFadeInDuration", AudioFadeInDuration);
        a("AudioFadeOutDuration", AudioFadeOutDuration);
    }
};
