#pragma once
#include <memory>

#include "game/player/NeedController.h"

// The energy need: each activity's row empties it in so many minutes (sleep fills it), the load
// multiplies every waking rate. It ignores the need asset's own rates and the day table.
class EnergyController : public NeedController {
public:
    // Minutes of sleep that fill energy on a bed of that bonus (0..1440); remembers the bonus for
    // the next sleep.
    int GetTimeToRecovery(float bedBonus);
    void OnChangeWeight(float load);
    float GetWeightActivityModifier() const;

    void SetEnergyConfig(std::shared_ptr<const EnergyLossByActivitiesSO> config) { _energyConfig = std::move(config); }

protected:
    float GetSkillCoefficient() const override;
    float GetChangePerMinuteValue(int minute) override;
    void Bind(bool on) override;

private:
    std::shared_ptr<const EnergyLossByActivitiesSO> _energyConfig;
    float _normalizedWeightRatio = 1.0f;
    float _bedBonus = 1.0f;
};
