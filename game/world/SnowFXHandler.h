#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/services/SettingsData.h"

// The falling snow of a scene in two versions: dense particle sets for the High and Ultra
// presets, a light set for Low and Middle. The graphics preset picks one when it is applied.
class SnowFXHandler : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnSetQualityLevel(QualityTypes type);
    void SetSets(std::vector<engine::GameObject*> high, std::vector<engine::GameObject*> low);

private:
    std::vector<engine::Ref<engine::GameObject>> _highQuality;
    std::vector<engine::Ref<engine::GameObject>> _lowQuality;
};
