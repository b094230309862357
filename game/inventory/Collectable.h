#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "game/inventory/CollectableObjectData.h"

namespace engine {
class Transform;
}
class Item;

// An item lying in the world: placed in a scene, dropped by an animal, a shot arrow, a caught fish.
// The player picks it up by looking at it or with the take button; the caller puts the item into
// the inventory and then calls Collect. A collected one is hidden and, where it may, comes back
// once enough game hours have passed. The dog can reserve one, carry it and put it down elsewhere;
// a reserved one cannot be collected, so the player and the dog never both get it.
//
// The object stays active while collected (only its model and collider go), so the scene's
// collectables handler keeps finding it by its place in the list.
class Collectable : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr int DefaultHoursToRestore = 48;

    // Every pick-up, with what it gave (already in the inventory).
    static inline engine::Event<const Item*, int> OnCollectItem;
    static inline engine::Event<const Clip&> OnCollectSound;

    // What the pick-up gives.
    const Item* CollectableItem = nullptr;
    int Quantity = 1;

    bool IsCollected() const { return _data && _data->IsCollected(); }
    bool IsReservedByDog() const { return _isReservedByDog; }
    bool IsAttachedToCarrier() const { return _isAttachedToCarrier; }
    bool CanBeRestored() const { return _canBeRestored; }
    int HoursToRestore() const { return _hoursToRestore; }
    // The record the collectable writes into (a fresh one until the handler binds a saved one).
    const std::shared_ptr<CollectableObjectData>& Data() const { return _data; }

    // Only the purchase chest of the shop is a native purchase.
    virtual bool IsNativeIAP() const { return false; }
    // Binds a saved record and checks it 1 s later: a pick-up collected long enough ago comes
    // back, any other collected one stays hidden.
    virtual void InitializeData(std::shared_ptr<CollectableObjectData> data);
    // The item's localised name.
    virtual std::string GetCollectableName() const;
    // Brings a collected one back: a fresh record, shown, not outlined.
    virtual void OnLoadRestored();
    // Marks it collected at the clock's hour, announces it and hides it. Nothing when already
    // collected or reserved by the dog.
    virtual void Collect();
    // The dog takes it in its mouth: the pose before is kept for saving, so a save while it is
    // carried records where it was taken from. Nothing without an anchor.
    virtual void AttachToCarrier(engine::Transform* carryAnchor);
    // The dog puts it down: back in the world at the pose, shown and released.
    virtual void PlaceInWorld(engine::Vector3 position, engine::Vector3 eulerRotation);
    virtual void Activate();
    virtual void Deactivate();

    // The bound record with the item's id and the pose (the one before carrying while carried).
    // The id is -1 for an item the scene's item list lacks.
    std::shared_ptr<CollectableObjectData> GetSaveData();
    // For a collected one: back when restoring is allowed and its hours have passed, otherwise
    // hidden.
    void CheckToRestore();
    void EnableCollectableState() { OnLoadRestored(); }
    void EnableOutline();
    void DisableOutline();

    // The dog's claim: false when collected, already reserved or giving nothing. A reserved one
    // takes no ray hits (its collider is off), so the player cannot look at it either.
    bool TryReserveForDog();
    // The collider comes back only for one lying free in the world (not carried, not collected).
    void ReleaseDogReservation();

    // Scene and prefab set-up.
    void SetCollider(engine::Collider* collider) { _collider = collider; }
    void SetModel(engine::GameObject* model) { _model = model; }
    void SetOutline(engine::Outline* outline) { _outline = outline; }
    void SetCollectSound(Clip clip) { _collectSound = std::move(clip); }
    void SetCanBeRestored(bool value) { _canBeRestored = value; }
    void SetHoursToRestore(int hours) { _hoursToRestore = hours; }
    engine::Collider* GetCollider() const { return _collider.Get(); }
    engine::GameObject* GetModel() const { return _model.Get(); }
    engine::Outline* GetOutline() const { return _outline.Get(); }

    // The clock's hour, or 0 in a scene without a clock.
    static int CurrentHour();

protected:
    void SetColliderEnabled(bool on);

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::Outline> _outline;
    Clip _collectSound;
    bool _canBeRestored = false;
    int _hoursToRestore = DefaultHoursToRestore;

    std::shared_ptr<CollectableObjectData> _data = std::make_shared<CollectableObjectData>();
    bool _isReservedByDog = false;
    bool _isAttachedToCarrier = false;
    engine::Vector3 _positionBeforeCarrierAttach{};
    engine::Vector3 _rotationBeforeCarrierAttach{};
};
