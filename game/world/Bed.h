#pragma once
#include <memory>
#include <string>

#include "game/shell/Interactable.h"
#include "game/world/BedSettingsSO.h"

// A bed or sleeping place the player can choose for a sleep. Its bonus speeds up the energy's
// recovery while sleeping in it, by the slot's difficulty.
class Bed : public Interactable {
public:
    Bed();

    // The bonus of the bed's settings for the slot's difficulty; a bed without settings has its
    // own (1 unless set).
    virtual float GetBedSleepBonus() const;
    void SetSleepBonus(float bonus) { _sleepBonus = bonus; }
    void SetBedConfig(std::shared_ptr<const BedSettingsSO> config, std::string assetName);

    // True only while the player sleeps in this very bed.
    bool IsSleep() const { return _isSleep; }
    // Nothing for a bed; a shelter breaks down.
    virtual void Destroy() {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    bool _isSleep = false;

private:
    void OnStartSleep(Bed* bed, int minutes);
    void OnFinishSleep();

    std::shared_ptr<const BedSettingsSO> _bedConfig;
    std::string _assetName;
    float _sleepBonus = 1.0f;
};
