/*
 * Keeps the stored stamina between 0 and a ceiling that is worked out anew from the factors on
 * each call. Changing a factor leaves the stored amount alone, so a lowered ceiling bites at the
 * next CalculateSprint or DecreaseOnJump.
 */
#include "game/player/StaminaCalculations.h"

#include <cmath>

#include "engine/core/Mathf.h"

StaminaCalculations::StaminaCalculations(float maxStamina, float lossTime, float regenerationTime)
    : _maxStamina(maxStamina),
      _staminaLossTime(lossTime),
      _staminaRegenerationTime(regenerationTime),
      _currentStamina(maxStamina) {}

float StaminaCalculations::CurrentMaxStamina() const {
    return _maxStamina * _staminaKoefficient * _disableStaminaKoefficient * _weightStaminaKoefficient * _skillRunCoef;
}

void StaminaCalculations::CalculateSprint(bool isRunActive, float deltaTime) {
    const float ceiling = CurrentMaxStamina();
    if (isRunActive) {
        // With a base of 100 and a loss time of 10 the drain is 10 a second, so a ceiling of 50 is
        // gone in 5 s.
        if (_currentStamina > 0.0f)
            _currentStamina = engine::Mathf::Clamp(_currentStamina - (_maxStamina / _staminaLossTime) * deltaTime, 0.0f,
                                                   ceiling);
    } else if (_currentStamina < ceiling) {
        // The refill scales with the ceiling: 50 over 20 s gives 2.5 a second, so a lower ceiling
        // fills no sooner.
        _currentStamina = engine::Mathf::Clamp(
            _currentStamina + (ceiling / _staminaRegenerationTime) * deltaTime, 0.0f, ceiling);
    } else {
        // Also taken when the ceiling has dropped below the stored amount.
        _currentStamina = ceiling;
    }
}

void StaminaCalculations::DecreaseOnJump(float sprintSeconds) {
    _currentStamina = engine::Mathf::Clamp(_currentStamina - sprintSeconds * (_maxStamina / _staminaLossTime), 0.0f,
                                           CurrentMaxStamina());
}

// With a skill factor of 1, a load of 0 gives 1.5, 1 gives 1.0, 1.5 gives 0.625 and 2 gives 0.584.
// An infinite load ends at 0.
void StaminaCalculations::UpdateWeightKoefficient(float load, float skillRunCoef) {
    _skillRunCoef = skillRunCoef;
    const float s = skillRunCoef;
    // A load that is no number can only come from a store that may carry nothing: the heaviest.
    if (std::isnan(load)) load = INFINITY;
    // Just above a load of 1 and of 1.5 the factor rises a little before it falls again; kept as
    // the tuning has it.
    if (load <= 1.0f)
        _weightStaminaKoefficient = 1.5f - 0.5f * load;
    else if (load <= 1.5f)
        _weightStaminaKoefficient = 2.0f - load + 0.125f * s;
    else
        _weightStaminaKoefficient = engine::Mathf::Clamp01(1.0f - 0.333f * load + 0.25f * s);
}

void StaminaCalculations::ChangeStaminaCoefficient(float delta) {
    _staminaKoefficient = engine::Mathf::Clamp01(_staminaKoefficient + delta);
}

float StaminaCalculations::LostShare() const {
    // The losses are added, not multiplied: factors of 0.8 and 0.7 lose 0.5. Clamping keeps a
    // light load's bonus above 1 from hiding a need effect's loss.
    return (1.0f - engine::Mathf::Clamp01(_staminaKoefficient)) + (1.0f - engine::Mathf::Clamp01(_weightStaminaKoefficient));
}

float StaminaCalculations::RunFill() const {
    const float ceiling = CurrentMaxStamina();
    // Written as a negation so that a ceiling that is no number also gives an empty bar; a ceiling
    // of 0 would divide by zero.
    if (!(ceiling > 0.0f)) return 0.0f;
    return (1.0f - LostShare()) * _currentStamina / ceiling;
}
