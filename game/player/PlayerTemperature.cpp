/*
 * Keeps the player's warmth as separate parts (clothes, fires, zones, held torch, closed room)
 * that the getters add up on request. Clothes, held item and room are replaced whole by event
 * handlers, so a repeated event does not pile up. Trigger callbacks keep the lists of fires and
 * zones entered; the zone part is a running sum, while the fire part is measured again every few
 * frames because it depends on the player's position. Events are bound only between OnEnable and
 * OnDisable.
 */
#include "game/player/PlayerTemperature.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/construction/ConstructionRoomChecker.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Tool.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/TemperatureZone.h"

float PlayerTemperature::CalculateClothTemperature(float maxTemperature, float currentCondition) {
    // The loss grows in a straight line with wear. With the 30 % floor the header gives, a 10
    // degree garment yields 10 at full condition, 6.5 at half and 3 at zero.
    constexpr float max = static_cast<float>(GlobalConstants::MaxCondition);
    return maxTemperature -
           GlobalConstants::ClothesConditionDecreaseCoefficient * ((max - currentCondition) / max) * maxTemperature;
}

void PlayerTemperature::UpdateClothesTemperature(const ClothesHandler::Clothes& clothesSlots) {
    float sum = 0.0f;
    for (const auto& slot : clothesSlots) {
        // Missing and empty slots are passed over, and a worn item that is not a Cloth adds
        // nothing.
        if (!slot || slot->IsEmpty()) continue;
        if (const auto* cloth = dynamic_cast<const Cloth*>(slot->Item()))
            sum += CalculateClothTemperature(cloth->Temperature, slot->Condition());
    }
    _clothesTemperature = sum;
}

void PlayerTemperature::OnGettingTool(ToolTypes tool) {
    // The torch's degrees are read when it is taken in hand, so a later SetTorchTemperature shows
    // only at the next assignment. Any other tool clears the bonus.
    _bonusTemperature = tool == ToolTypes::Torch ? _torchTemperature : 0.0f;
}
void PlayerTemperature::OnGettingWeapon(const Weapon*) { _bonusTemperature = 0.0f; }
void PlayerTemperature::OnUnEquip() { _bonusTemperature = 0.0f; }

void PlayerTemperature::OnEnterClosedRoom() {
    // The room acts twice: a fire giving 20 counts as 20 * 1.1 = 22, and the flat bonus of 10 by
    // default comes on top, 32 in all.
    _closedRoomWarmZoneCoef = WarmZoneCoefInside;
    _closedRoomTemperature = ClosedRoomTemperatureBonus;
}

void PlayerTemperature::OnExitClosedRoom() {
    _closedRoomWarmZoneCoef = WarmZoneCoefOutside;
    // Set to zero instead of subtracting the bonus, so a change of ClosedRoomTemperatureBonus
    // while inside leaves no remainder.
    _closedRoomTemperature = 0.0f;
}

// Works the torch bonus out from the item now in hand instead of waiting for an equip event. The
// save data itself is not read.
void PlayerTemperature::OnLoadSave(SaveData&) {
    InventoryManager* inventory = GetComponent<InventoryManager>();
    // The inventory on this object comes first, then the registered player's. With neither, the
    // bonus ends up zero.
    if (!inventory) {
        PlayerManager* player = PlayerManager::Instance();
        inventory = player ? player->Inventory() : nullptr;
    }
    const auto* tool = inventory && inventory->HasActiveItem() ? dynamic_cast<const Tool*>(inventory->ActiveItem()) : nullptr;
    const bool torch = tool && tool->ItemType == ItemFilterType::Instrument && tool->ToolType == ToolTypes::Torch;
    _bonusTemperature = torch ? _torchTemperature : 0.0f;
}

void PlayerTemperature::OnEnable() {
    _transform = transform();
    Bind(true);
}

void PlayerTemperature::OnDisable() { Bind(false); }

// One list serves both directions, so a handler added here is bound on enable and unbound on
// disable.
void PlayerTemperature::Bind(bool on) {
    BindEvent(on, ClothesHandler::OnClothesChanged, this, ENGINE_METHOD(PlayerTemperature::UpdateClothesTemperature));
    BindEvent(on, InventoryManager::OnGettingTool, this, ENGINE_METHOD(PlayerTemperature::OnGettingTool));
    BindEvent(on, InventoryManager::OnGettingWeapon, this, ENGINE_METHOD(PlayerTemperature::OnGettingWeapon));
    BindEvent(on, InventoryManager::OnClearActiveSlot, this, ENGINE_METHOD(PlayerTemperature::OnUnEquip));
    BindEvent(on, ConstructionRoomChecker::OnEnterClosedRoom, this, ENGINE_METHOD(PlayerTemperature::OnEnterClosedRoom));
    BindEvent(on, ConstructionRoomChecker::OnExitClosedRoom, this, ENGINE_METHOD(PlayerTemperature::OnExitClosedRoom));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(PlayerTemperature::OnLoadSave));
}

void PlayerTemperature::Update() {
    ++_updateCounter;
    if (_updateCounter % WarmZoneUpdatePeriod == 0) UpdateWarmZones();
    // Keeps the counter from growing without end. Frame 10000 still measures, 10001 resets, and
    // the next measurement comes at 10, a single gap of 11 frames instead of 10.
    if (_updateCounter > 10000) _updateCounter = 0;
}

void PlayerTemperature::UpdateWarmZones() {
    const engine::Transform* self = _transform.Get();
    if (!self) return;
    const engine::Vector3 position = self->position();
    // Several fires do not add up: the best one warms, and none ever chills.
    float best = 0.0f;
    // An entry that no longer resolves is skipped but stays in the list. With no fire left the
    // result is 0, so warmth from a fire just left lasts until the next measurement.
    for (const auto& ref : _currentWarmZones)
        if (const BonfireWarmZone* zone = ref.Get()) best = std::max(best, zone->GetTemperature(position));
    _warmZoneTemperature = best;
}

void PlayerTemperature::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (!object) return;
    // The fire check comes first and returns: an object carrying both components counts on entry
    // as a fire only.
    if (auto* warm = object->GetComponent<BonfireWarmZone>()) {
        const bool known = std::any_of(_currentWarmZones.begin(), _currentWarmZones.end(),
                                       [warm](const auto& entered) { return entered.Get() == warm; });
        if (!known) _currentWarmZones.emplace_back(warm);
        return;
    }
    auto* zone = object->GetComponent<TemperatureZone>();
    if (!zone || std::any_of(_temperatureZones.begin(), _temperatureZones.end(),
                             [zone](const auto& entered) { return entered.Get() == zone; }))
        return;
    _temperatureZones.emplace_back(zone);
    // Zones do add up, unlike fires: entering -15 and then 5 leaves -10. The duplicate check above
    // keeps a zone from being added twice.
    _zonesTemperature += zone->Temperature();
    if (zone->Temperature() < 0.0f && zone->IsNeedToShowFreezeUI()) OnEnterFreezeZone.Invoke();
}

void PlayerTemperature::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (!object) return;
    if (auto* warm = object->GetComponent<BonfireWarmZone>()) {
        const auto found = std::find_if(_currentWarmZones.begin(), _currentWarmZones.end(),
                                        [warm](const auto& entered) { return entered.Get() == warm; });
        if (found != _currentWarmZones.end()) {
            _currentWarmZones.erase(found);
            return;
        }
    }
    auto* zone = object->GetComponent<TemperatureZone>();
    // The null test on zone matters: without it, an object with no zone would match a list entry
    // that resolves to null, and zone would then be dereferenced below.
    const auto found = std::find_if(_temperatureZones.begin(), _temperatureZones.end(),
                                    [zone](const auto& entered) { return zone && entered.Get() == zone; });
    if (found == _temperatureZones.end()) return;
    _temperatureZones.erase(found);
    // Takes back what entry added, which holds as long as the zone reports the same temperature at
    // both moments.
    _zonesTemperature -= zone->Temperature();
    if (zone->Temperature() < 0.0f && zone->IsNeedToShowFreezeUI()) OnExitFreezeZone.Invoke();
}
