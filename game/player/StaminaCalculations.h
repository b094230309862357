#pragma once

// The numbers of the player's stamina. The ceiling is the base maximum times the need-effect
// factor, the disabling factor (0 or 1), the carried-weight factor and the running skill's factor.
// A sprint drains at the base rate (the base maximum over the loss time), so the factors shorten a
// sprint only by lowering the ceiling; resting refills the current ceiling over the regeneration
// time, and a lowered ceiling takes stored stamina down at once.
class StaminaCalculations {
public:
    StaminaCalculations() = default;
    StaminaCalculations(float maxStamina, float lossTime, float regenerationTime);

    float CurrentMaxStamina() const;
    bool IsRunDisabled() const { return CurrentMaxStamina() == 0.0f; }
    float CurrentStamina() const { return _currentStamina; }
    float StaminaKoefficient() const { return _staminaKoefficient; }
    float WeightStaminaKoefficient() const { return _weightStaminaKoefficient; }

    // One frame of sprinting or resting.
    void CalculateSprint(bool isRunActive, float deltaTime);
    // A jump costs as much as that many seconds of sprinting; never below 0.
    void DecreaseOnJump(float sprintSeconds);
    // From the load (carried weight over capacity) and the running skill's factor.
    void UpdateWeightKoefficient(float load, float skillRunCoef);
    // A need effect's change of its factor, held within 0..1.
    void ChangeStaminaCoefficient(float delta);
    void ChangeStaminaStatus(bool enabled) { _disableStaminaKoefficient = enabled ? 1.0f : 0.0f; }

    // The run bar's fill and the share of the bar taken away by need effects and overload.
    float RunFill() const;
    float LostShare() const;

private:
    float _maxStamina = 100.0f;
    float _staminaLossTime = 1.0f;
    float _staminaRegenerationTime = 1.0f;
    float _staminaKoefficient = 1.0f;
    float _disableStaminaKoefficient = 1.0f;
    float _weightStaminaKoefficient = 1.0f;
    float _currentStamina = 100.0f;
    float _skillRunCoef = 1.0f;
};
