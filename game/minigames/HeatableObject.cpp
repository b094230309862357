/*
 * Counts the game minutes of fire a frozen object still needs and shows the progress as
 * blend-shape weight. The trigger callbacks keep the current warm zone, and the minute handler
 * reads it to move the time left down or up. That time lives in a HeatableData which loading
 * shares with the save slot, so a counted minute changes the slot's record directly. The quest
 * handler switches the counting and the collider together.
 */
#include "game/minigames/HeatableObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigames/HeatableData.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireWarmZone.h"

void HeatableObject::SetParts(const Parts& parts) {
    _skinnedMesh = parts.mesh;
    _activeCollider = parts.activeCollider;
}

void HeatableObject::SetThaw(float targetValue, int keysCount, int gameHoursToHeat) {
    _targetValue = targetValue;
    _keysCount = keysCount;
    _gameHoursToHeat = gameHoursToHeat;
    _totalTime = gameHoursToHeat * 60;
}

int HeatableObject::LeftTime() const { return _data ? _data->LeftTime : -1; }

float HeatableObject::WeightFor(int leftTime) const {
    // Without a valid full time the object never thaws: its ice stays whole.
    if (_totalTime <= 0) return 0.0f;
    // Linear melt: with a target of 100 and 180 minutes in full, 180 left gives 0, 45 left gives
    // 75 and 0 left gives 100.
    return _targetValue - _targetValue * static_cast<float>(leftTime) / static_cast<float>(_totalTime);
}

// Shape 0 can speak for the others because ApplyWeight writes one weight to them all.
float HeatableObject::CurrentWeight() const {
    const engine::MeshRenderer* mesh = _skinnedMesh.Get();
    return mesh && _keysCount > 0 ? mesh->GetBlendShapeWeight(0) : 0.0f;
}

void HeatableObject::ApplyWeight() {
    engine::MeshRenderer* mesh = _skinnedMesh.Get();
    if (!mesh) return;
    const float weight = WeightFor(LeftTime());
    for (int i = 0; i < _keysCount; ++i) mesh->SetBlendShapeWeight(i, weight);
}

void HeatableObject::OnNewMinute(int) {
    if (!_isReadyToHeat || _isHeatFinished || !_isActive || !_data || !HasValidTime()) return;
    const BonfireWarmZone* zone = _currentWarmZone.Get();
    const Bonfire* fire = zone ? zone->Bonfire() : nullptr;
    // A zone whose fire has died counts the same as no zone, so the object freezes back.
    if (fire && fire->IsAlive()) {
        --_data->LeftTime;
        // Once set, the guard above ends later minutes early, so a finished thaw never climbs
        // back.
        if (_data->LeftTime <= 0) _isHeatFinished = true;
    } else if (_data->LeftTime < _totalTime) {
        ++_data->LeftTime;
    }
    // Rounded up: 61 minutes read as 2 hours, 60 as 1, and 0 appears only when no minute is left.
    _leftHours = static_cast<int>(std::ceil(static_cast<float>(_data->LeftTime) / 60.0f));
    if (_leftHours != _lastLeftHoursValue) {
        _lastLeftHoursValue = _leftHours;
        OnUpdateHeatTime.Invoke(_leftHours, _gameHoursToHeat);
    }
    ApplyWeight();
}

void HeatableObject::Initialize() {
    QuestSaveableObject::Initialize();
    // The full time must be known before ApplyWeight, which divides by it.
    _totalTime = _gameHoursToHeat * 60;
    ApplyWeight();
}

void HeatableObject::OnNewQuest(const Quest* quest, int currentQuestNumber) {
    QuestSaveableObject::OnNewQuest(quest, currentQuestNumber);
    if (_isActive && !HasValidTime()) {
        if (!_invalidTimeLogged)
            engine::Log::Warning("[HeatableObject] " + name() + " needs " + std::to_string(_gameHoursToHeat) +
                                 " hours to heat: it stays frozen and inactive");
        _invalidTimeLogged = true;
        // Cleared after the base handler has run and before the collider copies the flag, so both
        // end up off.
        _isActive = false;
    }
    if (engine::Collider* collider = _activeCollider.Get()) collider->SetEnabled(_isActive);
}

void HeatableObject::OnPrepareSave() {
    // The pointer is handed over, not a copy: minutes counted later reach the slot too.
    if (SaveSystem* saves = SaveSystem::Instance())
        if (SaveSlotData* slot = saves->SaveSlot()) slot->Heatable = _data;
}

void HeatableObject::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (slot) {
        if (!slot->Heatable) slot->Heatable = std::make_shared<HeatableData>();
        _data = slot->Heatable;
    }
    // Never negative, so the clamp below always gets a valid range.
    const int full = std::max(0, _gameHoursToHeat * 60);
    if (!_data->IsInitialized) {
        _data->IsInitialized = true;
        _data->LeftTime = full;
    } else if (_data->LeftTime < -1 || _data->LeftTime > full) {
        // -1 is a thaw that passed 0 in a scene loaded at 0; anything further out is no time the
        // object can reach.
        const int held = std::clamp(_data->LeftTime, 0, full);
        engine::Log::Warning("[HeatableObject] " + name() + ": saved time left " + std::to_string(_data->LeftTime) +
                             " is outside 0.." + std::to_string(full) + ", " + std::to_string(held) + " used");
        _data->LeftTime = held;
    }
    QuestSaveableObject::OnLoadSave(data);
}

void HeatableObject::OnEnable() {
    QuestSaveableObject::OnEnable();
    BindEvent(true, TimeSystem::OnNewMinute, this, ENGINE_METHOD(HeatableObject::OnNewMinute));
}

void HeatableObject::OnDisable() {
    QuestSaveableObject::OnDisable();
    BindEvent(false, TimeSystem::OnNewMinute, this, ENGINE_METHOD(HeatableObject::OnNewMinute));
}

void HeatableObject::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (auto* zone = go ? go->GetComponent<BonfireWarmZone>() : nullptr) _currentWarmZone = zone;
}

void HeatableObject::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    BonfireWarmZone* zone = go ? go->GetComponent<BonfireWarmZone>() : nullptr;
    // Zones may overlap: after entering A, then B, leaving A must not drop B.
    if (zone && zone == _currentWarmZone.Get()) _currentWarmZone = nullptr;
}
