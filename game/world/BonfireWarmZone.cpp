#include "game/world/BonfireWarmZone.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/progression/SkillSystem.h"
#include "game/world/Bonfire.h"

BonfireWarmZone::BonfireWarmZone()
    // A fire low on fuel gives less: a full fire down to a third of its fuel warms fully, an
    // almost spent one still gives half.
    : _temperatureByHealth({{0.0f, 0.5f, 0.0f, 1.5f}, {0.33f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}) {}

void BonfireWarmZone::SetWarmth(float maxTemperature, float innerRadius, float outerRadius) {
    _maxTemperature = std::max(0.0f, maxTemperature);
    _innerRadius = std::max(0.0f, innerRadius);
    _outerRadius = std::max(_innerRadius, outerRadius);
}

engine::Vector3 BonfireWarmZone::Position() const { return transform()->position(); }

float BonfireWarmZone::GetTemperature(engine::Vector3 playerPosition) const {
    const ::Bonfire* fire = _bonfire.Get();
    if (!fire || fire->Health() <= 0.0f) return 0.0f;
    const float distance = (playerPosition - Position()).magnitude();
    float byDistance = 1.0f;
    if (distance > _innerRadius) {
        const float span = _outerRadius - _innerRadius;
        byDistance = span > 0.0f ? std::clamp(1.0f - (distance - _innerRadius) / span, 0.0f, 1.0f) : 0.0f;
    }
    const float share = fire->MaxHealth() > 0.0f ? std::clamp(fire->Health() / fire->MaxHealth(), 0.0f, 1.0f) : 1.0f;
    const float byHealth = std::clamp(_temperatureByHealth.Evaluate(share), 0.0f, 1.0f);
    const SkillSystem* skills = SkillSystem::Instance();
    const float skill = skills ? skills->CampfireCoef() : 1.0f;
    return _maxTemperature * byDistance * byHealth * skill;
}
