#include "game/world/SnowFXHandler.h"

#include "engine/core/GameObject.h"
#include "game/shell/services/QualitySystem.h"

void SnowFXHandler::OnEnable() {
    QualitySystem::OnSetQualityLevel.Subscribe(this, ENGINE_METHOD(SnowFXHandler::OnSetQualityLevel));
}

void SnowFXHandler::OnDisable() {
    QualitySystem::OnSetQualityLevel.Unsubscribe(this, ENGINE_METHOD(SnowFXHandler::OnSetQualityLevel));
}

void SnowFXHandler::SetSets(std::vector<engine::GameObject*> high, std::vector<engine::GameObject*> low) {
    _highQuality.assign(high.begin(), high.end());
    _lowQuality.assign(low.begin(), low.end());
}

void SnowFXHandler::OnSetQualityLevel(QualityTypes type) {
    const bool high = type == QualityTypes::High || type == QualityTypes::Ultra;
    for (auto& set : _highQuality)
        if (auto* go = set.Get()) go->SetActive(high);
    for (auto& set : _lowQuality)
        if (auto* go = set.Get()) go->SetActive(!high);
}
