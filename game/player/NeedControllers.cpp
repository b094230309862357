/*
 * Works out how fast hunger, thirst, energy and warmth change, on top of the shared
 * NeedController. Hunger and thirst supply coefficients, while energy and warmth compute their own
 * change per minute from their settings, the skills, the difficulty and the player's load or felt
 * temperature. Settings, skills and save data may be absent, and the calculations then fall back
 * to neutral values. Warmth also needs its outside temperature source, which it looks up again on
 * a save load.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "game/inventory/InventoryManager.h"
#include "game/monetisation/InAppData.h"
#include "game/player/EnergyController.h"
#include "game/player/HungerController.h"
#include "game/player/PlayerTemperature.h"
#include "game/player/TemperatureController.h"
#include "game/player/ThirstController.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/BlizzardController.h"
#include "game/world/ExternalTemperatureManager.h"

namespace {

// May be null, so callers test it and use a coefficient of 1 instead.
SkillSystem* Skills() { return SkillSystem::Instance(); }

// The bought food-speed offer's factor on hunger and thirst, from the global save.
float FoodSpeedOffer() {
    SaveSystem* saves = SaveSystem::Instance();
    const SaveData* data = saves ? saves->Data() : nullptr;
    // Without a save system, save data or purchase data the factor is 1, which leaves the speed
    // unchanged.
    return data && data->IAP ? data->IAP->SpecialOffers.HungerSpeedKoef : 1.0f;
}

}  // namespace

void HungerController::Initialize() {
    NeedController::Initialize();
    // Set after the base setup, so the offer's factor is the one that remains. It is read here
    // once, not on each minute.
    _bonusCoefficient = FoodSpeedOffer();
}

float HungerController::GetSkillCoefficient() const { return Skills() ? Skills()->HungerLossCoef() : 1.0f; }

void ThirstController::Initialize() {
    NeedController::Initialize();
    _bonusCoefficient = FoodSpeedOffer();
}

float ThirstController::GetSkillCoefficient() const { return Skills() ? Skills()->ThirstLossCoef() : 1.0f; }

// ----- energy ------------------------------------------------------------------------------------

void EnergyController::Bind(bool on) {
    NeedController::Bind(on);
    BindEvent(on, InventoryManager::OnChangeWeight, this, ENGINE_METHOD(EnergyController::OnChangeWeight));
}

// The activity picks the coefficient: the sleep bonus while asleep, the loss coefficient
// otherwise. GetChangePerMinuteValue divides by either one.
float EnergyController::GetSkillCoefficient() const {
    if (!Skills()) return 1.0f;
    return _currentActivity == ActivityTypes::Sleep ? Skills()->SleepBonusCoef() : Skills()->EnergyLossCoef();
}

void EnergyController::OnChangeWeight(float load) {
    const float max = _energyConfig ? _energyConfig->MaxWeightRatio : 3.0f;
    // A NaN load counts as the heaviest one, because NaN fails the comparisons a clamp relies on
    // and could spread into the energy value.
    _normalizedWeightRatio = std::isnan(load) ? max : engine::Mathf::Clamp(load, 0.0f, max);
}

float EnergyController::GetWeightActivityModifier() const {
    return _energyConfig ? _energyConfig->GetWeightActivityModifier(_normalizedWeightRatio) : 1.0f;
}

float EnergyController::GetChangePerMinuteValue(int) {
    if (!_energyConfig) return 0.0f;
    const float speed = _energyConfig->GetChangeSpeed(_currentActivity);
    const float skill = GetSkillCoefficient();
    // Sleep returns before the load and the difficulty are applied. A smaller skill coefficient
    // means faster rest: a speed of 0.002 with a bed bonus of 1 and a coefficient of 0.8 gives
    // 0.0025 a minute.
    if (_currentActivity == ActivityTypes::Sleep) return speed * _bedBonus / skill;
    return ApplyNeedsSpendDifficulty(speed * GetWeightActivityModifier() / skill);
}

int EnergyController::GetTimeToRecovery(float bedBonus) {
    // Not a pure query: the bonus is kept, and GetChangePerMinuteValue uses it for the sleep that
    // follows.
    _bedBonus = bedBonus;
    const float sleepBonus = Skills() ? Skills()->SleepBonusCoef() : 1.0f;
    const float speed = _energyConfig ? _energyConfig->GetChangeSpeed(ActivityTypes::Sleep) : 0.0f;
    // Missing energy divided by the sleep rate. At 0.4 energy, a speed of 0.002, a bed bonus of
    // 1.5 and a sleep coefficient of 1, this is 0.6 / 0.003 = 200 minutes.
    const float minutes = (1.0f - _value) / (speed * _bedBonus / sleepBonus);
    // A zero rate gives infinity, or NaN when energy is also full; neither may be cast to int.
    if (!std::isfinite(minutes)) return 0;
    // Clamped as a float: a near-zero bed bonus gives more minutes than an int can hold.
    return static_cast<int>(std::clamp(minutes, 0.0f, 1440.0f));
}

// ----- warmth ------------------------------------------------------------------------------------

void TemperatureController::SetPlayerTemperature(PlayerTemperature* temperature) { _playerTemperature = temperature; }

float TemperatureController::OutsideTemperature() const {
    ExternalTemperatureManager* outside = _externalTemperatureManager.Get();
    return outside ? outside->CurrentTemperature() : 0.0f;
}

float TemperatureController::BlizzardTemperature() const {
    const BlizzardController* blizzard = BlizzardController::Instance();
    if (!blizzard || blizzard->IsDestroyed() || !blizzard->IsGameplayEffectActiveForPlayer()) return 0.0f;
    return blizzard->CurrentTemperaturePenalty();
}

bool TemperatureController::IsFreezing() const { return _value < (_settings ? _settings->ValueToShowMask : 0.33f); }

void TemperatureController::OnLoadSave(SaveData& data) {
    const auto managers = engine::FindObjectsOfType<ExternalTemperatureManager>();
    // Takes the first manager found. With none, OutsideTemperature reads 0.
    _externalTemperatureManager = managers.empty() ? nullptr : managers.front();
    NeedController::OnLoadSave(data);
}

// Neutral, because the warmth skill applies only in the cold and GetChangePerMinuteValue handles
// it there.
float TemperatureController::GetSkillCoefficient() const { return 1.0f; }

void TemperatureController::OnNewMinute(int minute) {
    NeedController::OnNewMinute(minute);
    // Sent after the base has handled the minute, and on each minute event, not just when the
    // state flips.
    OnChangeMaskStatus.Invoke(IsFreezing());
}

float TemperatureController::CalculateTemperature() {
    PlayerTemperature* own = _playerTemperature.Get();
    _temperature = EffectiveOutsideTemperature() + (own ? own->Temperature() : 0.0f);
    return _temperature;
}

float TemperatureController::GetChangePerMinuteValue(int minute) {
    const float felt = CalculateTemperature();
    float change = _settings ? _settings->GetChange(felt) : 0.0f;
    SaveSystem* saves = SaveSystem::Instance();
    DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    const float coef = difficulty ? difficulty->TemperatureCoef : 1.0f;
    // A coefficient above 1 works against the player both ways: at 2, a change of -0.01 becomes
    // -0.02 and +0.01 becomes +0.005. The lower bound keeps a zero coefficient from dividing by
    // zero.
    if (change < 0.0f)
        change *= coef;
    else if (change > 0.0f)
        change /= std::max(coef, 0.0001f);
    // The skill counts only while the felt temperature is below zero.
    const float cold = felt >= 0.0f ? 1.0f : (Skills() ? Skills()->TemperatureLossCoef() : 1.0f);
    // Scaled by the minutes since the last handled one, so PreviousHandledMinute must still hold
    // the old minute here.
    return ApplyNeedsSpendDifficulty(_activityCoefficient * change * cold * GetMiniGameCoefficient() *
                                     static_cast<float>(minute - PreviousHandledMinute));
}
