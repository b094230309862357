#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/inventory/ClothesHandler.h"

namespace engine {
class Collider;
}
class BonfireWarmZone;
class SaveData;
class TemperatureZone;
class Weapon;
enum class ToolTypes;

// The warmth the player adds to the air around, in degrees: worn clothes by their condition, the
// best fire nearby, the temperature zones entered, a torch in hand and a closed room.
class PlayerTemperature : public engine::Behaviour {
public:
    // The frost overlay: a freezing zone was entered / left.
    static inline engine::Event<> OnEnterFreezeZone;
    static inline engine::Event<> OnExitFreezeZone;

    static inline float ClosedRoomTemperatureBonus = 10.0f;
    static constexpr float WarmZoneCoefOutside = 1.0f;
    static constexpr float WarmZoneCoefInside = 1.1f;
    // Fires are measured every this many frames.
    static constexpr int WarmZoneUpdatePeriod = 10;

    float Temperature() const { return _clothesTemperature + InsideTemperature() + BonusesTemperature(); }
    // The fire part, raised inside a closed room.
    float InsideTemperature() const { return _warmZoneTemperature * _closedRoomWarmZoneCoef; }
    float BonusesTemperature() const { return _zonesTemperature + _bonusTemperature + _closedRoomTemperature; }
    float ClothesTemperature() const { return _clothesTemperature; }

    // A garment's warmth: at zero condition it keeps 30 % of its full warmth.
    static float CalculateClothTemperature(float maxTemperature, float currentCondition);

    void UpdateClothesTemperature(const ClothesHandler::Clothes& clothesSlots);
    void OnGettingTool(ToolTypes tool);
    void OnGettingWeapon(const Weapon* weapon);
    void OnUnEquip();
    void OnEnterClosedRoom();
    void OnExitClosedRoom();
    void OnLoadSave(SaveData& data);

    // Degrees a lit torch in hand adds.
    void SetTorchTemperature(float degrees) { _torchTemperature = degrees; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Bind(bool on);
    void UpdateWarmZones();

    std::vector<engine::Ref<BonfireWarmZone>> _currentWarmZones;
    std::vector<engine::Ref<TemperatureZone>> _temperatureZones;
    engine::Ref<engine::Transform> _transform;
    float _warmZoneTemperature = 0.0f;
    float _clothesTemperature = 0.0f;
    float _zonesTemperature = 0.0f;
    float _bonusTemperature = 0.0f;
    float _closedRoomTemperature = 0.0f;
    float _closedRoomWarmZoneCoef = WarmZoneCoefOutside;
    float _torchTemperature = 4.0f;
    int _updateCounter = 0;
};
