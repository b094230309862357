/*
 * Keeps one need as a value from 0 (empty) to 1 (full) and moves it with game time, food, rest and
 * refills. A new minute is turned into a loss by multiplying the base rate with the day, activity,
 * mini-game and other factors, then scaling it by difficulty. Gameplay changes go through Change,
 * which clamps the value, switches the effects and announces the result; loading a save sets the
 * value directly. Activity events only swap the factor that the next minute will use.
 */
#include "game/player/NeedController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/storage/Settings.h"
#include "engine/text/Format.h"
#include "game/inventory/Slot.h"
#include "game/minigames/MiniGame.h"
#include "game/inventory/ItemUsageController.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/RunController.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/PlayerHealthSaveData.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/NeedsView.h"
#include "game/world/BreakHandler.h"
#include "game/world/SleepHandler.h"

NeedSettings NeedSettings::Load(NeedTypes type) {
    NeedSettings settings;
    settings.NeedAsset.Type = type;
    engine::LoadSettings(settings, "Need" + std::string(engine::EnumName(type)));
    // The type picks the save entry and is sent with every change, so a wrong one in the file
    // would make this controller read and write another need's value.
    if (settings.NeedAsset.Type != type) {
        engine::Log::Warning("[NeedController] the settings of " + std::string(engine::EnumName(type)) +
                             " name another need; taken as " + std::string(engine::EnumName(type)));
        settings.NeedAsset.Type = type;
    }
    return settings;
}

void NeedController::SetSettings(NeedSettings settings) {
    _need = std::move(settings.NeedAsset);
    _effectsWithMoreCondition = std::move(settings.EffectsWithMoreCondition);
    _effectsWithLessCondition = std::move(settings.EffectsWithLessCondition);
}

void NeedController::OnEnable() { Bind(true); }
void NeedController::OnDisable() { Bind(false); }

// One list serves both directions, so whatever is subscribed on enable is also dropped on disable.
// A new subscription belongs here rather than in OnEnable.
void NeedController::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(NeedController::OnNewMinuteEvent));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(NeedController::Refill));
    BindEvent(on, NeedsView::OnRefill, this, ENGINE_METHOD(NeedController::RefillNeedByRV));
    BindEvent(on, ItemUsageController::OnConsume, this, ENGINE_METHOD(NeedController::OnConsumeEvent));
    BindEvent(on, SleepHandler::OnFullRecovery, this, ENGINE_METHOD(NeedController::OnFullRecovery));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(NeedController::OnPrepareSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(NeedController::OnLoadSaveEvent));
    BindEvent(on, RunController::OnMovementTypeChanged, this, ENGINE_METHOD(NeedController::OnMovementTypeChanged));
    BindEvent(on, FirstPersonCharacterInput::OnJump, this, ENGINE_METHOD(NeedController::OnJump));
    BindEvent(on, BreakHandler::OnBreak, this, ENGINE_METHOD(NeedController::OnBreak));
    BindEvent(on, SleepHandler::OnStartSleep, this, ENGINE_METHOD(NeedController::OnStartSleepEvent));
    BindEvent(on, SleepHandler::OnFinishSleep, this, ENGINE_METHOD(NeedController::OnFinishSleepEvent));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(NeedController::OnMiniGameStarted));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(NeedController::OnMiniGameFinished));
}

void NeedController::Change(float delta) {
    // A change that is no number would poison the value for good; it changes nothing.
    if (std::isnan(delta)) delta = 0.0f;
    // The clamp is also what lets the refills pass the largest float: the sum is cut to 1.
    _value = engine::Mathf::Clamp(_value + delta, 0.0f, 1.0f);
    // Both lists are evaluated against the new value before the event goes out, so listeners find
    // the effects already switched.
    ApplyEffects(_effectsWithMoreCondition, true);
    ApplyEffects(_effectsWithLessCondition, false);
    OnChangeNeed.Invoke(_need.Type, _value);
}

// IsApplied makes this act on crossings only: an effect is applied once when its condition starts
// to hold and reverted once when it stops, however many changes happen in between.
void NeedController::ApplyEffects(NeedEffectList& list, bool revert) {
    for (NeedEffectConfig& entry : list.Effects) {
        if (!entry.Effect) continue;
        const bool holds = Compare(entry.NormalizedValue, _value, revert);
        if (holds && !entry.IsApplied) {
            entry.Effect->Apply();
            entry.IsApplied = true;
        } else if (!holds && entry.IsApplied) {
            entry.Effect->Revert();
            entry.IsApplied = false;
        }
    }
}

// Only ever raises the need: at 0.3 a minimum of 0.5 adds 0.2, while at 0.6 nothing happens and no
// event is sent.
void NeedController::EnsureMinimumValue(float value) {
    value = engine::Mathf::Clamp01(value);
    if (_value < value) Change(value - _value);
}

void NeedController::ReduceNeedTo(float value) {
    value = engine::Mathf::Clamp01(value);
    if (_value > value) Change(value - _value);
}

void NeedController::Refill() { Change(std::numeric_limits<float>::max()); }
void NeedController::RefillNeedByRV() { Change(0.5f); }
void NeedController::OnFullRecovery() { Change(std::numeric_limits<float>::max()); }

// Health points lost per minute. Above a tenth of the need there is no drain, from there down to
// empty a tenth of the full rate, and at 0 all of it. With 2 hours to empty health that is 0,
// about 0.083 and about 0.83.
float NeedController::GetHealthDrainPerMinute() const {
    if (_value > 0.1f) return 0.0f;
    if (_value > 0.0f) return _need.HealthLossSpeedPerMinute * 0.1f;
    return _need.HealthLossSpeedPerMinute;
}

int NeedController::GetDayNumber() const {
    TimeSystem* clock = TimeSystem::Instance();
    return clock ? clock->ActiveDay() : 0;
}

void NeedController::ChangeActivityType(ActivityTypes type) {
    // Sleep holds its factor until OnFinishSleep, so a movement event or a late jump timer cannot
    // replace it.
    if (_isSleep && type != ActivityTypes::Sleep) return;
    _currentActivity = type;
    _activityCoefficient = _activitySO ? _activitySO->GetCoefficient(type) : 1.0f;
}

void NeedController::OnMovementTypeChanged(ActivityTypes type) {
    // Relies on the order of ActivityTypes: values after Run are ignored here.
    if (static_cast<int>(type) <= static_cast<int>(ActivityTypes::Run)) ChangeActivityType(type);
}

void NeedController::OnJump(float recoveryTime) {
    ChangeActivityType(ActivityTypes::Jump);
    // The jump factor lasts twice the recovery time, so 0.5 gives 1.0, unless another activity
    // event replaces it sooner.
    StartRoutine(KVQLibrary::DelayedCall([this] { ChangeActivityType(ActivityTypes::Walk); }, recoveryTime * 2.0f));
}

void NeedController::OnBreak(Hittable*) { ChangeActivityType(ActivityTypes::Break); }

void NeedController::OnStartSleep(Bed*, int) {
    _isSleep = true;
    ChangeActivityType(ActivityTypes::Sleep);
}

void NeedController::OnFinishSleep() {
    // The flag must be cleared first, or ChangeActivityType would reject Idle and the sleep factor
    // would stay.
    _isSleep = false;
    ChangeActivityType(ActivityTypes::Idle);
}

void NeedController::OnMiniGameStarted(MiniGameTypes type) {
    // Other mini-games leave the factor alone. Without the activity asset fishing costs the normal
    // rate.
    if (type == MiniGameTypes::Fishing) _miniGameCoefficient = _activitySO ? _activitySO->MiniGameLossSpeed : 1.0f;
}

void NeedController::OnMiniGameFinished(MiniGameTypes type) {
    if (type == MiniGameTypes::Fishing) _miniGameCoefficient = 1.0f;
}

void NeedController::OnPrepareSave() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (slot && slot->Health) slot->Health->SetNeed(_need.Type, _value);
}

void NeedController::OnLoadSave(SaveData&) {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (slot && slot->Health) {
        const float saved = slot->Health->GetNeed(_need.Type);
        _value = std::isnan(saved) ? 0.0f : engine::Mathf::Clamp01(saved);
        // NaN is unequal to everything, so a value that was no number is reported here too, after
        // being read as 0. A saved 1.4 is held at 1 and reported.
        if (_value != saved) {
            const SaveRepairScope at("Health.Needs[" + std::to_string(static_cast<int>(_need.Type)) + "]");
            ReportSaveRepair("NeedController", std::string(engine::EnumName(_need.Type)) + " " +
                                                   engine::Format("{0}", saved) + " is outside 0..1, held at " +
                                                   engine::Format("{0}", _value));
        }
    }
    Initialize();
}

void NeedController::Initialize() {
    _effectsWithMoreCondition.Init();
    _effectsWithLessCondition.Init();
}

void NeedController::OnNewMinute(int minute) {
    // The lowest int means no minute has been handled yet: the first one then counts zero elapsed
    // minutes and costs nothing. Minute 0 restarts the count, and -1 before it makes it cost
    // exactly one minute.
    if (minute == 0 || PreviousHandledMinute == std::numeric_limits<int>::min())
        PreviousHandledMinute = minute == 0 ? -1 : minute;
    Change(GetChangePerMinuteValue(minute));
    // Must follow Change, because the loss is computed from the distance to the previous minute.
    PreviousHandledMinute = minute;
}

// Charges for all minutes since the last handled one. With 8 hours to empty, a day factor of 1 and
// a step from minute 10 to 13, the result is -3 / 480, or -0.00625.
float NeedController::GetNeedCoefficient(int minute) const {
    return _need.GetCoefficient(GetDayNumber()) * _need.NeedLossSpeedPerMinute *
           static_cast<float>(minute - PreviousHandledMinute);
}

float NeedController::GetChangePerMinuteValue(int minute) {
    return ApplyNeedsSpendDifficulty(GetNeedCoefficient(minute) * GetBonusCoefficient() * GetSkillCoefficient() *
                                     GetMiniGameCoefficient() * _activityCoefficient);
}

float NeedController::ApplyNeedsSpendDifficulty(float change) {
    // Difficulty scales losses only: with NeedsCoef at 1.5 a change of -0.002 becomes -0.003,
    // while a gain passes as it is. NaN also passes, and Change then turns it into zero.
    if (!(change < 0.0f)) return change;
    SaveSystem* saves = SaveSystem::Instance();
    DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return difficulty ? change * difficulty->NeedsCoef : change;
}

// Replies exactly once on each path. The limit is tested before the item is looked at, so a need
// at or above it answers Full even for an item that would not restore it.
void NeedController::OnConsume(const Slot& slot, const std::function<void(ConsumeResult)>& reply) {
    if (_value >= HighUsageLimit) {
        reply(ConsumeResult::Full);
        return;
    }
    const float restore = slot.GetRestoreValue(_need.Type);
    // A negative restore value counts as a hit as well and lowers the need.
    if (restore != 0.0f) {
        Change(restore);
        reply(ConsumeResult::Apply);
    } else {
        reply(ConsumeResult::NotTarget);
    }
}
