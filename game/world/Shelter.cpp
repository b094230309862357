/*
 * Wears a shelter down hour by hour until it collapses. Its record comes either from Init for a
 * new shelter or from Load for a saved one, and GetSaveData writes the current pose back into that
 * same record. While enabled, the shelter hears each new hour through DecreaseCondition, which
 * lowers the condition, picks the model to show and calls Destroy at zero. Destroy is one-way: it
 * leaves the wreck and announces the loss.
 */
#include "game/world/Shelter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BonfireSettingsSO.h"

namespace {
constexpr float kMaxCondition = static_cast<float>(GlobalConstants::MaxCondition);
}

void Shelter::SetParts(const Parts& parts) {
    _localBedTransform = parts.localBed;
    _collider = parts.collider;
    _shelterModels.assign(parts.models.begin(), parts.models.end());
    _destroyedShelterModel = parts.wreck;
}

void Shelter::SetSettings(std::shared_ptr<const ShelterSettingsSO> settings, std::string assetName) {
    _shelterSettings = std::move(settings);
    _assetName = std::move(assetName);
}

// Gives the condition as a fraction, 1 being whole; a shelter without a record counts as whole.
float Shelter::Condition() const { return _data ? _data->Condition / kMaxCondition : 1.0f; }

int Shelter::CurrentHour() {
    // Until the clock has applied the slot's time it reads day 0; the slot's own time is the truth.
    if (const TimeSystem* clock = TimeSystem::Instance(); clock && clock->IsTimeStarted()) return clock->HoursSinceStart();
    const SaveSystem* saves = SaveSystem::Instance();
    const SaveSlotData* slot = saves && saves->Data() ? saves->SaveSlot() : nullptr;
    // Minutes become full hours, the remainder dropped. With no slot to read, the hour is 0.
    return slot ? slot->Time / TimeSystem::MinutesInHour : 0;
}

void Shelter::Awake() {
    // A shelter made from a record has adopted it already.
    if (!_data) Init();
}

void Shelter::Init() {
    _data = std::make_shared<ShelterSaveData>();
    _data->Condition = kMaxCondition;
    // Set before GetSaveData, which fills in LocalAngleY only for records that carry it.
    _data->HasLocalAngleY = true;
    GetSaveData();
    // Wear counts from now, so a new shelter does not pay for the hours before it was built.
    _lastWornHour = CurrentHour();
    OnCreateShelter.InvokeGuarded(this);
}

// Returns the live record, not a copy: later wear shows through the pointer handed out here.
std::shared_ptr<ShelterSaveData> Shelter::GetSaveData() {
    if (!_data) _data = std::make_shared<ShelterSaveData>();
    _data->Pos = LightVector3::KeptPlace(_data->Pos, transform()->position());
    _data->Rot = LightVector3::KeptTurn(_data->Rot, transform()->rotation());
    if (engine::Transform* bed = _localBedTransform.Get()) {
        _data->LocalRot = LightVector3::KeptTurn(_data->LocalRot, bed->localRotation());
        // A record without the yaw of its own was loaded from LocalRot alone, which says it all:
        // its LocalAngleY, never read, is written back as it came.
        if (_data->HasLocalAngleY) _data->LocalAngleY = _data->LocalRot.y;
    }
    return _data;
}

void Shelter::HoldCondition(ShelterSaveData& data) {
    // NaN and infinities need the finite test. So 130 is held at 100 and -5 at 0, but an infinite
    // condition becomes 0, not 100.
    if (std::isfinite(data.Condition) && data.Condition >= 0.0f && data.Condition <= kMaxCondition) return;
    // A condition that is no number cannot say how worn the shelter was: it counts as worn out.
    const float held = std::isfinite(data.Condition) ? std::clamp(data.Condition, 0.0f, kMaxCondition) : 0.0f;
    ReportSaveRepair("Shelter", "Condition " + std::to_string(data.Condition) + " is outside 0..100, held at " +
                                    std::to_string(held));
    data.Condition = held;
}

void Shelter::Load(std::shared_ptr<ShelterSaveData> data, int savedHour) {
    if (!data) return;
    // Repaired before it is adopted, so no view or wear is worked out from a bad value.
    HoldCondition(*data);
    _data = std::move(data);
    _lastWornHour = savedHour;
    transform()->SetPosition(_data->Pos.ToVector3());
    transform()->SetEulerAngles(_data->Rot.ToVector3());
    if (engine::Transform* bed = _localBedTransform.Get()) {
        engine::Vector3 angles = _data->LocalRot.ToVector3();
        if (_data->HasLocalAngleY) {
            // Only the yaw comes from the record; the bed keeps its own tilt on the other two
            // axes.
            angles = bed->localEulerAngles();
            angles.y = _data->LocalAngleY;
        }
        bed->SetLocalEulerAngles(angles);
    }
    UpdateConditionView(Condition());
}

void Shelter::DecreaseCondition(int) {
    const int now = CurrentHour();
    // Hearing the same hour twice, or a clock that reads earlier than the last wear, costs
    // nothing.
    if (now <= _lastWornHour) return;
    _lastWornHour = now;
    if (!_data) return;
    const float loss = _shelterSettings ? _shelterSettings->GetConditionLoss(SlotDifficulty(), _isSleep, _assetName) : 0.0f;
    _data->Condition -= loss;
    UpdateConditionView(Condition());
    CheckShelterToDestroy();
}

int Shelter::ModelIndex(float value, int modelCount) {
    if (modelCount <= 0) return -1;
    const auto index = static_cast<int>(std::trunc((1.0f - value) * static_cast<float>(modelCount)));
    return std::clamp(index, 0, modelCount - 1);
}

int Shelter::ShownModel() const {
    for (std::size_t i = 0; i < _shelterModels.size(); ++i)
        if (const engine::GameObject* model = _shelterModels[i].Get(); model && model->activeSelf())
            return static_cast<int>(i);
    return -1;
}

void Shelter::UpdateConditionView(float value) {
    // Without this, the next hour's wear would bring a model back beside the wreck.
    if (_isBroken) return;
    const int index = ModelIndex(value, static_cast<int>(_shelterModels.size()));
    for (std::size_t i = 0; i < _shelterModels.size(); ++i)
        if (engine::GameObject* model = _shelterModels[i].Get()) model->SetActive(static_cast<int>(i) == index);
}

void Shelter::CheckShelterToDestroy() {
    if (_data && _data->Condition <= 0.0f) Destroy();
}

void Shelter::Destroy() {
    // A broken shelter still hears the hours; breaking down again changes nothing.
    if (_isBroken) return;
    // Set before anything else, so a listener of OnDeleteShelter that leads back here returns at
    // once.
    _isBroken = true;
    for (const auto& ref : _shelterModels)
        if (engine::GameObject* model = ref.Get()) model->SetActive(false);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    if (engine::GameObject* wreck = _destroyedShelterModel.Get()) {
        wreck->SetActive(true);
        // Detached with its world pose kept, so the wreck stays in place even if the shelter's own
        // object goes away.
        wreck->transform()->SetParent(nullptr, true);
    }
    OnDeleteShelter.InvokeGuarded(this);
}

void Shelter::OnEnable() {
    Bed::OnEnable();
    BindEvent(true, TimeSystem::OnNewHour, this, ENGINE_METHOD(Shelter::DecreaseCondition));
}

void Shelter::OnDisable() {
    Bed::OnDisable();
    // Must name the same event, owner and method as OnEnable, or the binding would outlive the
    // disabled shelter.
    BindEvent(false, TimeSystem::OnNewHour, this, ENGINE_METHOD(Shelter::DecreaseCondition));
}
