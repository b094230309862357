/*
 * Fades the warmth linearly between an outer and an inner radius, then scales it by the fire's
 * remaining burn time and the campfire skill.
 */
#include "game/world/BonfireWarmZone.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/progression/SkillSystem.h"

engine::Vector3 BonfireWarmZone::Position() const { return transform()->position(); }

float BonfireWarmZone::GetTemperature(engine::Vector3 playerPosition) const {
    const ::Bonfire* fire = _bonfire.Get();
    if (!fire || fire->IsDead() || !_settings) return 0.0f;
    const Difficulties difficulty = SlotDifficulty();
    const float outer = _settings->GetWarmSphereMaxRadius(difficulty) * 0.5f;
    // With sizes 10 and 4 the radii are 5 and 2; at distance 3.5, t is (3.5 - 5) / (2 - 5) = 0.5,
    // halfway between least and full warmth.
    const float inner = _settings->GetWarmSphereMinRadius(difficulty) * 0.5f;
    const float distance = (playerPosition - Position()).magnitude();
    // Equal radii leave no span to fade over: inside is full, outside the least.
    const float t = inner < outer ? std::clamp((distance - outer) / (inner - outer), 0.0f, 1.0f)
                                  : (distance <= inner ? 1.0f : 0.0f);
    const float minTemperature = _settings->GetMinTemperature(difficulty);
    // Stored before the burn-time curve and the skill; the early return above leaves the previous
    // value.
    _temperature = minTemperature + (_settings->GetMaxTemperature(difficulty) - minTemperature) * t;
    const SkillSystem* skills = SkillSystem::Instance();
    const float skill = skills ? skills->CampfireCoef() : 1.0f;
    return _temperature * _settings->GetTemperatureByHealthCurve(difficulty).Evaluate(fire->RelativeHealth()) * skill;
}
