#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class Transform;
}  // namespace engine
class SaveData;

// Turns the sun rig of a scene with the game clock: half a circle from midnight over the first
// part of the day and the other half over the rest, with the two parts allowed to differ in
// length. The sun's height also sets how bright the scene is: its light, the ambient, fog and sky
// colours blend from their night values to the scene's own (day) values, warmed near the horizon
// so that dawn and dusk show.
class DayNightSystem : public engine::Behaviour {
public:
    static constexpr float DefaultStartAngle = 270.0f;
    static constexpr float MaxDayLongerHours = 22.0f;
    static constexpr float MinutesInDay = 1440.0f;

    // The night look; the day look is what the scene set up before this component woke.
    struct NightLook {
        engine::Color ambient{0.10f, 0.12f, 0.18f, 1};
        engine::Color fog{0.07f, 0.09f, 0.13f, 1};
        engine::Color sky{0.03f, 0.04f, 0.08f, 1};
        engine::Color horizon{0.08f, 0.10f, 0.16f, 1};
        engine::Color twilight{1.0f, 0.55f, 0.30f, 1};
        float sunIntensity = 0.0f;
    };

    void SetRotationObject(engine::Transform* rig);
    void SetStartAngle(float degrees) { _startAngle = degrees; }
    void SetDayLongerThanNightHours(float hours) { _dayLongerThanNightHours = hours; }
    void SetNightLook(const NightLook& look) { _night = look; }

    float GetRotationAngle(float minutesSinceDayStart) const;
    float GetDaylightDurationMinutes() const;
    float GetNightDurationMinutes() const;
    // Minutes of the game day with the part of the current minute already run; 0 without a clock.
    float GetMinutesSinceDayStartFloat() const;
    // Turns the rig to the device's local time (the main menu's background).
    void UpdateDeviceTime();
    // 0 with the sun well below the horizon, 1 with it well above.
    float Daylight() const { return _daylight; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The event list, subscribed from OnEnable (true) and dropped from OnDisable (false).
    void BindEvents(bool on);
    void UpdateSunMoonRotation();
    void ApplyAngle(float angle);
    void ApplyLighting();
    void OnNewMinute(int) {}
    void OnNewDay(int) {}
    void OnLoadSave(SaveData&);

    engine::Ref<engine::Transform> _rotationObject;
    float _startAngle = DefaultStartAngle;
    float _dayLongerThanNightHours = 0.0f;
    engine::Quaternion _baseRotation = engine::Quaternion::identity();

    NightLook _night;
    struct DayLook {
        engine::Color ambient, fog, sky, horizon, sunColor;
        float sunIntensity = 1.0f;
    } _day;
    engine::Ref<engine::Light> _sun;
    float _daylight = 1.0f;
};
