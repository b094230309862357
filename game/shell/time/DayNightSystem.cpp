#include "game/shell/time/DayNightSystem.h"

#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"

using engine::Color;
using engine::Mathf;
using engine::RenderSettings;

namespace {

// Sun heights (sine of the angle above the horizon) over which night turns into day, and the
// band around the horizon in which the light and the horizon glow warm.
constexpr float NightBelowHeight = -0.10f;
constexpr float FullDayHeight = 0.30f;
constexpr float TwilightBand = 0.30f;

float SmoothStep(float from, float to, float v) {
    float t = Mathf::InverseLerp(from, to, v);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void DayNightSystem::SetRotationObject(engine::Transform* rig) {
    _rotationObject = rig;
    if (!rig) return;
    _baseRotation = rig->rotation();
    // The scene's own look is the day look; read once, so that blending never feeds on itself.
    _day.ambient = RenderSettings::ambientLight();
    _day.fog = RenderSettings::fogColor();
    _day.sky = RenderSettings::skyColor();
    _day.horizon = RenderSettings::skyHorizonColor();
    _sun = rig->gameObject()->GetComponent<engine::Light>();
    if (auto* sun = _sun.Get()) {
        _day.sunColor = sun->color();
        _day.sunIntensity = sun->intensity();
    }
}

float DayNightSystem::GetDaylightDurationMinutes() const {
    const float h = Mathf::Clamp(_dayLongerThanNightHours, -MaxDayLongerHours, MaxDayLongerHours);
    return (h + 24.0f) * 0.5f * 60.0f;
}

float DayNightSystem::GetNightDurationMinutes() const { return MinutesInDay - GetDaylightDurationMinutes(); }

float DayNightSystem::GetRotationAngle(float m) const {
    const float d = GetDaylightDurationMinutes();
    if (m < d) return _startAngle + 180.0f * m / d;
    float night = MinutesInDay - d;
    if (_dayLongerThanNightHours < -MaxDayLongerHours) night = 1380.0f;
    return _startAngle + 180.0f + 180.0f * (m - d) / night;
}

float DayNightSystem::GetMinutesSinceDayStartFloat() const {
    const TimeSystem* clock = TimeSystem::Instance();
    if (!clock) return 0.0f;
    float m = static_cast<float>(clock->GetMinutesSinceDayStart()) + clock->GetSecondOffset();
    m -= std::floor(m / MinutesInDay) * MinutesInDay;
    return Mathf::Clamp(m, 0.0f, MinutesInDay);
}

void DayNightSystem::UpdateSunMoonRotation() { ApplyAngle(GetRotationAngle(GetMinutesSinceDayStartFloat())); }

void DayNightSystem::UpdateDeviceTime() {
    const engine::DateTime now = engine::DateTime::Now();
    ApplyAngle(GetRotationAngle(static_cast<float>(now.Hour() * 60 + now.Minute())));
}

void DayNightSystem::ApplyAngle(float angle) {
    auto* rig = _rotationObject.Get();
    if (!rig) return;
    rig->SetRotation(_baseRotation * engine::Quaternion::AngleAxis(angle, engine::Vector3::right()));
    ApplyLighting();
}

void DayNightSystem::ApplyLighting() {
    const float height = -_rotationObject->forward().y;
    _daylight = SmoothStep(NightBelowHeight, FullDayHeight, height);
    const float twilight = Mathf::Clamp01(1.0f - std::fabs(height) / TwilightBand);
    // A scene with a sky controller derives its light, fog and ambient from the sun's direction
    // itself: the cycle then only turns the sun, so the two never write the same values.
    if (RenderSettings::skyController()) return;
    RenderSettings::SetAmbientLight(Color::Lerp(_night.ambient, _day.ambient, _daylight));
    RenderSettings::SetFogColor(
        Color::Lerp(Color::Lerp(_night.fog, _day.fog, _daylight), _night.twilight, 0.25f * twilight));
    RenderSettings::SetSkyColor(Color::Lerp(_night.sky, _day.sky, _daylight));
    RenderSettings::SetSkyHorizonColor(
        Color::Lerp(Color::Lerp(_night.horizon, _day.horizon, _daylight), _night.twilight, 0.6f * twilight));
    if (auto* sun = _sun.Get()) {
        sun->SetIntensity(Mathf::Lerp(_night.sunIntensity, _day.sunIntensity, _daylight));
        sun->SetColor(Color::Lerp(_day.sunColor, _night.twilight, 0.8f * twilight));
    }
}

void DayNightSystem::Start() { UpdateSunMoonRotation(); }

void DayNightSystem::Update() { UpdateSunMoonRotation(); }

void DayNightSystem::OnEnable() {
    BindEvents(true);
}

void DayNightSystem::OnDisable() {
    BindEvents(false);
}

void DayNightSystem::BindEvents(bool on) {
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(DayNightSystem::OnNewMinute));
    BindEvent(on, TimeSystem::OnNewDay, this, ENGINE_METHOD(DayNightSystem::OnNewDay));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(DayNightSystem::OnLoadSave));
}

// The clock takes the saved time a moment after the load; the rig follows once it has.
void DayNightSystem::OnLoadSave(SaveData&) {
    Invoke("UpdateSunMoonRotation", GlobalConstants::DELAY_05, [this] { UpdateSunMoonRotation(); });
}
