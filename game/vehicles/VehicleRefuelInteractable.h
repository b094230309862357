#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/RefuelInteractable.h"

class SaveData;
class Vehicle;
class VehicleFuelService;

// The vehicle's fuel tank as a thing to use. While the machine is locked, filling it from a fuel
// canister is the story step that unlocks it for good and fills it; once unlocked, a canister fills
// it, and without one a rewarded advertisement does. Its interaction is offered while the machine
// is locked or the tank is not full.
class VehicleRefuelInteractable : public RefuelInteractable {
public:
    static constexpr const char* DefaultCursorNameLocalizationKey = "Cursor_SnowmobileFuelTank";

    // The machine was unlocked by its first fill; carries the tank's fuel service.
    static inline engine::Event<VehicleFuelService&> OnVehicleUnlocked;

    VehicleRefuelInteractable();

    // The slot's one unlock flag, shared by every vehicle.
    static bool IsVehicleUnlocked();
    // Unlocked, the tank not full, and no canister in the inventory (that would be used instead).
    bool IsRewardedRefuelAvailable() const;

    std::string GetName() override;
    void InitFocus() override { EnableOutline(); }
    void LostFocus() override { DisableOutline(); }
    void Interact() override;
    void Start() override;
    void OnDestroy() override;

    // A rewarded advertisement that fills the tank when it rewards; false when none was started.
    bool TryShowRewardedRefuel();

    // Scene set-up.
    void SetVehicle(Vehicle* vehicle);
    void SetFuelService(VehicleFuelService* fuel);
    VehicleFuelService* FuelService() const;
    void SetFuelAudioClip(std::shared_ptr<engine::AudioClip> clip) { _fuelAudioClip = std::move(clip); }
    void SetCursorNameLocalizationKey(std::string key) { _cursorNameLocalizationKey = std::move(key); }

protected:
    bool CanCompleteRefuel() override;
    void OnRefuelCompleted() override;

private:
    void AssignReferences();
    bool HasParts() const;
    bool IsTankFull() const;
    void RefreshInteraction();
    void ShowCompletedByUnlock();
    bool FillToFull();
    void CompleteRewardedRefuel();
    void OnFuelNormalizedChanged(float);
    void OnLoadSave(SaveData&);
    void HookFuel(bool on);

    engine::Ref<Vehicle> _vehicle;
    engine::Ref<VehicleFuelService> _fuelService;
    std::shared_ptr<engine::AudioClip> _fuelAudioClip;
    std::string _cursorNameLocalizationKey = DefaultCursorNameLocalizationKey;
    mutable bool _missingReported = false;
    bool _isHooked = false;
};
