/*
 * Chooses what using the fuel tank does from the save slot's unlock flag, the fuel level and
 * whether the player holds the required item, all read afresh on each use. Start finds the
 * references, lets the base class start and subscribes to fuel changes and save loads; both events
 * lead back to RefreshInteraction, which sets the interaction offered. Interact leaves a locked
 * machine to the base class and handles an unlocked one itself. Canister, advertisement and
 * unlocking all fill the tank through FillToFull.
 */
#include "game/vehicles/VehicleRefuelInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/inventory/Item.h"
#include "game/monetisation/AdsSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleFuelService.h"

VehicleRefuelInteractable::VehicleRefuelInteractable() {
    _type = InteractableTypes::Vehicle;
    _interaction = InteractionTypes::Refuel;
}

void VehicleRefuelInteractable::SetVehicle(Vehicle* vehicle) { _vehicle = vehicle; }
// HookFuel works on whichever service is stored, so the old one must be unhooked before the swap;
// otherwise its subscription would stay behind. Before Start nothing is hooked, and the service is
// just stored.
void VehicleRefuelInteractable::SetFuelService(VehicleFuelService* fuel) {
    const bool hooked = _isHooked;
    HookFuel(false);
    _fuelService = fuel;
    if (hooked) HookFuel(true);
}
VehicleFuelService* VehicleRefuelInteractable::FuelService() const { return _fuelService.Get(); }

// Fills empty references only, so whatever scene set-up gave is kept. The vehicle is asked for its
// fuel service last, after resolving its own references, when none is found in the parents.
void VehicleRefuelInteractable::AssignReferences() {
    if (!_vehicle.Get()) _vehicle = GetComponentInParent<Vehicle>();
    if (!_fuelService.Get()) _fuelService = GetComponentInParent<VehicleFuelService>();
    if (!_fuelService.Get())
        if (Vehicle* vehicle = _vehicle.Get()) {
            vehicle->AssignReferences();
            _fuelService = vehicle->FuelService();
        }
}

// A missing save system, slot or unlock record counts as locked.
bool VehicleRefuelInteractable::IsVehicleUnlocked() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    return slot && slot->VehicleUnlock && slot->VehicleUnlock->VehicleUnlocked;
}

// A tank that has nothing to fill it from, or nothing to fill, would take a canister or an
// advertisement for nothing: it offers nothing, and says so once.
bool VehicleRefuelInteractable::HasParts() const {
    if (_fuelService.Get() && RequiredItem()) return true;
    if (!_missingReported)
        engine::Log::Warning("[VehicleRefuelInteractable] " + name() + " has no " +
                             (_fuelService.Get() ? "required item" : "fuel service") + ": it offers nothing");
    // Never cleared, so the warning comes once in the object's life even if the parts return and
    // go missing again.
    _missingReported = true;
    return false;
}

// Full means at or above the maximum: 40 of 40 is full, 39.5 of 40 is not. Without a fuel service
// the tank is not full.
bool VehicleRefuelInteractable::IsTankFull() const {
    const VehicleFuelService* fuel = _fuelService.Get();
    return fuel && !(fuel->CurrentFuel() < fuel->MaxFuel());
}

bool VehicleRefuelInteractable::IsRewardedRefuelAvailable() const {
    // Tests the parts directly instead of through HasParts, so asking about availability never
    // logs the warning.
    if (!_fuelService.Get() || !RequiredItem()) return false;
    return IsVehicleUnlocked() && !IsTankFull() && !HasRequiredItem();
}

std::string VehicleRefuelInteractable::GetName() { return engine::Localized(_cursorNameLocalizationKey); }

void VehicleRefuelInteractable::RefreshInteraction() {
    if (!HasParts()) {
        _interaction = InteractionTypes::Empty;
        return;
    }
    // The lock outweighs the level: locked at 40 of 40 still offers Refuel, because that fill is
    // what unlocks the machine. Unlocked, 40 of 40 gives Empty and 10 of 40 gives Refuel.
    _interaction = !IsVehicleUnlocked() || !IsTankFull() ? InteractionTypes::Refuel : InteractionTypes::Empty;
}

// The tank's own completed flag and the slot's unlock say the same: a slot unlocked elsewhere (or
// saved where no scene list kept the flag) shows the cap filled, and a locked slot can always be
// unlocked here.
void VehicleRefuelInteractable::ShowCompletedByUnlock() {
    const bool unlocked = IsVehicleUnlocked();
    if (unlocked != IsCompleted()) {
        _isCompleted = unlocked;
        ApplyCompletedState(unlocked);
    }
    // Runs even when the two flags agreed, since the offer also depends on the fuel level and the
    // parts.
    RefreshInteraction();
}

// The references come first because HookFuel subscribes to the service they find. The unlock is
// shown last, so the slot's flag has the final word over the completed state the base class starts
// with.
void VehicleRefuelInteractable::Start() {
    AssignReferences();
    RefuelInteractable::Start();
    HookFuel(true);
    BindEvent(true, SaveSystem::OnLoadSave, this, ENGINE_METHOD(VehicleRefuelInteractable::OnLoadSave));
    ShowCompletedByUnlock();
}

void VehicleRefuelInteractable::OnDestroy() {
    HookFuel(false);
    BindEvent(false, SaveSystem::OnLoadSave, this, ENGINE_METHOD(VehicleRefuelInteractable::OnLoadSave));
}

// The hooked flag is set even when there is no service yet, which lets a later SetFuelService
// subscribe the new one. Hooking twice is ignored, so one fuel change does not refresh twice.
void VehicleRefuelInteractable::HookFuel(bool on) {
    if (on && _isHooked) return;
    if (VehicleFuelService* fuel = _fuelService.Get())
        BindEvent(on, fuel->OnFuelNormalizedChanged, this, ENGINE_METHOD(VehicleRefuelInteractable::OnFuelNormalizedChanged));
    _isHooked = on;
}

void VehicleRefuelInteractable::OnFuelNormalizedChanged(float) { RefreshInteraction(); }
void VehicleRefuelInteractable::OnLoadSave(SaveData&) { ShowCompletedByUnlock(); }

// ----- using the tank --------------------------------------------------------------------------

bool VehicleRefuelInteractable::CanCompleteRefuel() { return _fuelService.Get() != nullptr; }

// The flag is set before the event, so listeners already read the machine as unlocked, but the
// tank is filled only afterwards and they still see the old fuel level. Without a save slot
// nothing is unlocked and no event is raised, yet the tank is filled.
void VehicleRefuelInteractable::OnRefuelCompleted() {
    if (SaveSystem* saves = SaveSystem::Instance())
        if (SaveSlotData* slot = saves->SaveSlot()) {
            if (!slot->VehicleUnlock) slot->VehicleUnlock = std::make_shared<VehicleUnlockSaveData>();
            slot->VehicleUnlock->VehicleUnlocked = true;
            if (VehicleFuelService* fuel = _fuelService.Get()) OnVehicleUnlocked.Invoke(*fuel);
            RefreshInteraction();
        }
    FillToFull();
}

// Only a missing service makes this fail; without a sound system or clip the tank fills silently.
bool VehicleRefuelInteractable::FillToFull() {
    VehicleFuelService* fuel = _fuelService.Get();
    if (!fuel) return false;
    if (SoundSystem* sounds = SoundSystem::Instance(); sounds && _fuelAudioClip) sounds->PlaySound(_fuelAudioClip, 1);
    fuel->ResetToFull();
    return true;
}

void VehicleRefuelInteractable::Interact() {
    AssignReferences();
    if (!HasParts()) return;
    // Comes before the full-tank test, or a locked machine with a full tank could never be
    // unlocked here.
    if (!IsVehicleUnlocked()) {
        RefuelInteractable::Interact();
        return;
    }
    if (IsTankFull()) return;
    if (HasRequiredItem()) {
        // The tank is filled only once the canister has really been taken.
        if (!TryConsumeRequiredItem()) return;
        FillToFull();
        // Saved after both the canister is gone and the tank is filled, so the save holds the two
        // together.
        if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(true);
        return;
    }
    TryShowRewardedRefuel();
}

bool VehicleRefuelInteractable::TryShowRewardedRefuel() {
    if (!IsRewardedRefuelAvailable() || !AdsSystem::Instance()) return false;
    // The advertisement may outlast this object, so the callback holds a reference it can test and
    // does nothing once the tank is gone.
    engine::Ref<VehicleRefuelInteractable> self(this);
    return AdsSystem::TryToShowRewarded(RewardedPlacementTypes::VehicleRefuel, [self] {
        if (VehicleRefuelInteractable* tank = self.Get()) tank->CompleteRewardedRefuel();
    });
}

// The conditions are asked again because they may have changed while the advertisement ran; if the
// tank is full or a canister is held by now, nothing is filled or saved.
void VehicleRefuelInteractable::CompleteRewardedRefuel() {
    if (!IsRewardedRefuelAvailable()) return;
    FillToFull();
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(true);
}
