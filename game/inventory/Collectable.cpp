/*
 * Runs the life of an item lying in the world: collected, carried by the dog, or brought back
 * after some hours. InitializeData binds the save record, which holds the collected mark, the hour
 * and the pose, and starts a delayed check that hides a collected object or restores it when due.
 * A reservation keeps the player from taking what the dog is after, and PlaceInWorld ends both the
 * carrying and the reservation.
 */
#include "game/inventory/Collectable.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsList.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/time/TimeSystem.h"

int Collectable::CurrentHour() {
    // Without a clock the hour is 0, for collecting and for the restore check alike.
    TimeSystem* clock = TimeSystem::Instance();
    return clock ? clock->HoursSinceStart() : 0;
}

void Collectable::InitializeData(std::shared_ptr<CollectableObjectData> data) {
    // A null argument gets a fresh record, so the methods below have one to work on.
    _data = data ? std::move(data) : std::make_shared<CollectableObjectData>();
    _isAttachedToCarrier = false;
    // A collectable switched off in the scene cannot run the check; it keeps its record as bound.
    if (isActiveAndEnabled())
        StartRoutine(KVQLibrary::DelayedCall([this] { CheckToRestore(); }, GlobalConstants::DELAY_10));
}

std::string Collectable::GetCollectableName() const { return CollectableItem ? CollectableItem->GetName() : std::string(); }

void Collectable::OnLoadRestored() {
    _data->Restore();
    Activate();
    DisableOutline();
}

void Collectable::Collect() {
    if (_isReservedByDog || IsCollected()) return;
    // The record is marked before the listeners run, so a nested call stops at the check above.
    _data->Collect(CurrentHour());
    // A listener that fails must not leave the pick-up lying there after the item was given.
    for (const auto& f : OnCollectItem.InvokeGuarded(CollectableItem, Quantity))
        engine::Log::Warning("[Collectable] " + f.handler + " failed on a pick-up: " + f.what);
    for (const auto& f : OnCollectSound.InvokeGuarded(_collectSound))
        engine::Log::Warning("[Collectable] " + f.handler + " failed on a pick-up sound: " + f.what);
    _isReservedByDog = false;
    Deactivate();
}

void Collectable::AttachToCarrier(engine::Transform* carryAnchor) {
    if (!carryAnchor) return;
    engine::Transform* self = transform();
    // GetSaveData stores this pose while the item is carried, so a save made on the way keeps the
    // place it was taken from, not the carrier's.
    _positionBeforeCarrierAttach = self->position();
    _rotationBeforeCarrierAttach = self->eulerAngles();
    _isAttachedToCarrier = true;
    self->SetParent(carryAnchor, false);
    self->SetLocalPosition(engine::Vector3{});
    self->SetLocalRotation(engine::Quaternion::identity());
    DisableOutline();
    SetColliderEnabled(false);
}

void Collectable::PlaceInWorld(engine::Vector3 position, engine::Vector3 eulerRotation) {
    engine::Transform* self = transform();
    self->SetParent(nullptr, true);
    self->SetPosition(position);
    self->SetEulerAngles(eulerRotation);
    // From here GetSaveData reads the live transform again instead of the remembered pose.
    _isAttachedToCarrier = false;
    Activate();
    ReleaseDogReservation();
}

void Collectable::Activate() {
    if (engine::GameObject* model = _model.Get()) model->SetActive(true);
    SetColliderEnabled(true);
}

void Collectable::Deactivate() {
    if (engine::GameObject* model = _model.Get()) model->SetActive(false);
    SetColliderEnabled(false);
    DisableOutline();
}

std::shared_ptr<CollectableObjectData> Collectable::GetSaveData() {
    ItemsList* list = ItemsList::Instance();
    // Without an items list the ID is -1.
    _data->ID = list ? list->GetItemID(CollectableItem) : -1;
    if (_isAttachedToCarrier) {
        _data->Pos = LightVector3(_positionBeforeCarrierAttach);
        _data->Rot = LightVector3(_rotationBeforeCarrierAttach);
    } else {
        _data->Pos = LightVector3::KeptPlace(_data->Pos, transform()->position());
        _data->Rot = LightVector3::KeptTurn(_data->Rot, transform()->rotation());
    }
    return _data;
}

void Collectable::CheckToRestore() {
    if (!IsCollected()) return;
    // With 24 hours to restore, an item taken at hour 10 stays hidden at hour 33 and can return
    // from hour 34.
    if (_canBeRestored && CurrentHour() - _data->CollectedHour >= _hoursToRestore)
        OnLoadRestored();
    else
        Deactivate();
}

void Collectable::EnableOutline() {
    if (engine::Outline* outline = _outline.Get()) outline->SetEnabled(true);
}

void Collectable::DisableOutline() {
    if (engine::Outline* outline = _outline.Get()) outline->SetEnabled(false);
}

bool Collectable::TryReserveForDog() {
    // A second reservation fails until the first is released, so two callers cannot both claim the
    // same pick-up.
    if (IsCollected() || _isReservedByDog || !CollectableItem) return false;
    _isReservedByDog = true;
    DisableOutline();
    SetColliderEnabled(false);
    return true;
}

void Collectable::ReleaseDogReservation() {
    _isReservedByDog = false;
    // The rule is "lying free": one still in the dog's mouth stays out of the player's reach.
    if (!_isAttachedToCarrier && !IsCollected()) SetColliderEnabled(true);
}

void Collectable::SetColliderEnabled(bool on) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(on);
}
