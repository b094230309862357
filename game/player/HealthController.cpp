/*
 * Turns game events into changes of one Health record and passes that record's change and death on
 * as static events for the rest of the game. Hits, falls and the minute drain of the needs meet in
 * DecreaseHealth, which applies the gates and coefficients, while refills, loads and the tutorial
 * blow act on the record directly and skip them. The sleeping, crafting, tutorial and mini-game
 * handlers only set state that the next damage or minute tick reads. The record is built on enable
 * before the events are bound, and the same record is unbound on disable.
 */
#include "game/player/HealthController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/ItemUsageController.h"
#include "game/inventory/Slot.h"
#include "game/minigames/MiniGame.h"
#include "game/player/CameraShakeController.h"
#include "game/player/NeedController.h"
#include "game/progression/SkillSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/save/DeathLoadRecoveryController.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/PlayerHealthSaveData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/HealthView.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/PlayerCombatActor.h"
#include "game/world/SleepHandler.h"

// _maxHealth is kept as well because the next OnEnable builds its new record from it. The current
// value is set along with the maximum, so a player at 40 of 100 given a maximum of 150 stands at
// 150 of 150.
void HealthController::SetMaxHealth(float maxHealth) {
    _maxHealth = maxHealth;
    // The same record takes the new values: its death and change listeners (ours among them, bound
    // while enabled) stay subscribed.
    _health->SetHealthMax(maxHealth, maxHealth);
}

// An entry may be null: both loops over the needs skip it.
void HealthController::SetNeeds(std::array<NeedController*, 4> needs) {
    for (std::size_t i = 0; i < needs.size(); ++i) _needs[i] = needs[i];
}

void HealthController::OnEnable() {
    // The record must exist before Bind, which subscribes to the events inside it. Bound the other
    // way round, the handlers would hang on the record that is being replaced here.
    _health = std::make_unique<::Health>(_maxHealth);
    _currentSleepRefillValue = _sleepRefillPerMinute;
    Bind(true);
}

void HealthController::OnDisable() { Bind(false); }

// One list serves both directions, so whatever is subscribed on enable is removed on disable. A
// new handler belongs here and not in OnEnable.
void HealthController::Bind(bool on) {
    BindEvent(on, _health->OnDie, this, ENGINE_METHOD(HealthController::OnDieEvent));
    BindEvent(on, _health->OnChange, this, ENGINE_METHOD(HealthController::OnChangeEvent));
    BindEvent(on, SleepHandler::OnStartSleep, this, ENGINE_METHOD(HealthController::OnStartSleep));
    BindEvent(on, SleepHandler::OnFinishSleep, this, ENGINE_METHOD(HealthController::OnFinishSleep));
    BindEvent(on, SleepHandler::OnFullRecovery, this, ENGINE_METHOD(HealthController::OnHealthRefill));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(HealthController::OnRevive));
    BindEvent(on, HealthView::OnRVRefillHealth, this, ENGINE_METHOD(HealthController::OnHealthRefillRV));
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(HealthController::OnNewMinute));
    BindEvent(on, ItemUsageController::OnConsume, this, ENGINE_METHOD(HealthController::OnConsumeEvent));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(HealthController::OnStartTutorial));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(HealthController::OnFinishTutorial));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(HealthController::OnTutorialState));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(HealthController::OnLoadSave));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(HealthController::OnMiniGameStarted));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(HealthController::OnMiniGameFinished));
    BindEvent(on, GameController::OnGameMinimized, this, ENGINE_METHOD(HealthController::OnGameMinimized));
    BindEvent(on, CraftWindow::OnStartCraftProcess, this, ENGINE_METHOD(HealthController::OnStartCraft));
    BindEvent(on, CraftWindow::OnFinishCraftProcess, this, ENGINE_METHOD(HealthController::OnFinishCraft));
}

// The record's death event carries no cause, so the type comes from the field that DecreaseHealth
// fills before it touches the record.
void HealthController::OnDieEvent() { OnDie.Invoke(_lastDamageType); }
void HealthController::OnChangeEvent(float value) { OnChange.Invoke(value); }

// Judges the damage after scaling and drops it whole instead of cutting it to fit. With the limit
// at 10 and health at 12, damage of 2 leaves exactly 10 and goes through, while damage of 3 would
// leave 9 and is ignored. At 10 or below nothing gets through during a craft.
bool HealthController::IsCraftDamageIgnored(float damage) const {
    const float current = _health->CurrentValue();
    return _isCrafting && (current <= _minHealthLimitOnCraft || current - damage < _minHealthLimitOnCraft);
}

DamageType HealthController::GetNeedDamageType(NeedTypes need) {
    switch (need) {
        case NeedTypes::Energy: return DamageType::Energy;
        case NeedTypes::Thirst: return DamageType::Thirst;
        case NeedTypes::Hunger: return DamageType::Hunger;
        // Any need other than the three above is reported as temperature.
        default: return DamageType::Temperature;
    }
}

void HealthController::DecreaseHealth(DamageType type, float value) {
    if (_isTutorial) return;
    // Looks at the health before the hit, as a fraction of the maximum: with the limit at 0.1 and
    // a maximum of 100, damage stops once health is under 10.
    if (_isSleeping && _health->Health01() < _minHealthLimitOnSleep) return;
    SaveSystem* saves = SaveSystem::Instance();
    const DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    const SkillSystem* skills = SkillSystem::Instance();
    // A missing save system, difficulty or skill system counts as a factor of 1. With those at 1,
    // a hit of 20 while fishing becomes 20 * 0.5 = 10.
    float damage = value * (difficulty ? difficulty->HealthCoef * difficulty->DamageCoef : 1.0f) *
                   (skills ? skills->DamageLossCoef() : 1.0f) * _miniGameCoefficient;
    // A hit that is no number would leave health no number for good.
    if (!std::isfinite(damage)) return;
    if (IsCraftDamageIgnored(damage)) return;
    // Recorded only for damage that passed the gates, and before the decrease, because a death
    // raised by the decrease reports this type.
    _lastDamageType = type;
    _health->DecreaseHealth(damage);
}

void HealthController::OnNewMinute(int) {
    if (_isSleeping) {
        const SkillSystem* skills = SkillSystem::Instance();
        // The skill coefficient divides the refill, so a smaller one heals more: 0.15 a minute
        // with a coefficient of 0.5 gives 0.30.
        _health->IncreaseHealth(_currentSleepRefillValue * (1.0f / (skills ? skills->SleepBonusCoef() : 1.0f)));
    }
    // Needs drain during sleep too, after the refill of the same minute.
    ApplyNeedDamage();
}

// Adds the drains into a single hit, so the gates and coefficients apply once and one type is
// reported. With drains of 0.2 for energy and then 0.3 for hunger, the hit is 0.5 of type Hunger,
// or 0.25 while asleep.
void HealthController::ApplyNeedDamage() {
    if (_isTutorial) return;
    float sum = 0.0f;
    bool any = false;
    DamageType type = DamageType::Temperature;
    for (const auto& ref : _needs) {
        NeedController* need = ref.Get();
        if (!need) continue;
        const float drain = need->GetHealthDrainPerMinute();
        // Written as a negation so that a drain that is not a number is skipped along with zero
        // and negative ones.
        if (!(drain > 0.0f)) continue;
        sum += drain;
        type = GetNeedDamageType(need->Type());
        any = true;
    }
    if (any) DecreaseHealth(type, _isSleeping ? sum * 0.5f : sum);
}

// Needs both the active protection and an attacker with an AIController, so a hit without an
// attacker is not held back.
bool HealthController::IsAnimalDamageProtected(const HitData& hitData) const {
    DeathLoadRecoveryController* recovery = DeathLoadRecoveryController::Instance();
    if (!recovery || !recovery->IsAnimalDamageProtectionActive()) return false;
    engine::GameObject* attacker = hitData.Attacker.Get();
    return attacker && attacker->GetComponentInParent<AIController>();
}

void HealthController::PlayAnimalDamageFeedback(const HitData& hitData) {
    engine::GameObject* attacker = hitData.Attacker.Get();
    AIController* animal = attacker ? attacker->GetComponentInParent<AIController>() : nullptr;
    if (!animal) return;
    if (animal->Type() == AITypes::Bear) {
        CameraShakeController::Shake(CameraShakeType::Medium);
        VibrateSystem::TryToTaptic(TapticTypes::Medium);
    } else if (animal->Type() == AITypes::Wolf) {
        CameraShakeController::Shake(CameraShakeType::Light);
        VibrateSystem::TryToTaptic(TapticTypes::Light);
    }
}

// A protected hit ends before any feedback or event. Past that point the feedback and events
// follow even when DecreaseHealth dropped the damage, for example in the tutorial.
void HealthController::Hit(HitData& hitData) {
    if (IsAnimalDamageProtected(hitData)) return;
    DecreaseHealth(DamageType::Animal, hitData.Damage);
    PlayAnimalDamageFeedback(hitData);
    OnGetAnimalDamage.Invoke();
    OnGettingOutsideDamage.Invoke();
    // Only a hit that is an AIHitData carries cloth damage; for other hits the cast gives null and
    // no event is raised.
    if (const auto* animalHit = dynamic_cast<const AIHitData*>(&hitData)) OnClothDamage.Invoke(animalHit->ClothDamage);
    Hittable::Hit(hitData);
}

void HealthController::FallDamage(float damage) {
    DecreaseHealth(DamageType::Fall, damage);
    CameraShakeController::Shake(CameraShakeType::Medium);
    VibrateSystem::TryToTaptic(TapticTypes::Medium);
    OnGettingOutsideDamage.Invoke();
}

// Sets the value directly, past the difficulty, the skills and the tutorial gate, and leaves the
// last damage type alone. The clamp to at least 1 means it cannot kill: a target of 0 at health 60
// gives 1. A target of 80 at health 60 changes nothing, as this never heals.
void HealthController::ReduceHealthTo(float target) {
    target = engine::Mathf::Clamp(target, 1.0f, _health->GetMaxHealth());
    if (_health->CurrentValue() <= target) return;
    _health->SetHealth(target);
    OnGettingOutsideDamage.Invoke();
}

// Only raises health: with a maximum of 100, a fraction of 0.3 lifts 12 to 30 and leaves 45 as it
// is.
void HealthController::EnsureMinimumHealthNormalized(float fraction) {
    const float floor = engine::Mathf::Clamp01(fraction) * _health->GetMaxHealth();
    if (_health->CurrentValue() < floor) _health->SetHealth(floor);
}

void HealthController::EnsureMinimumNeedsNormalized(float value) {
    for (const auto& ref : _needs)
        if (NeedController* need = ref.Get()) need->EnsureMinimumValue(value);
}

void HealthController::OnConsume(const Slot& slot, const std::function<void(ConsumeResult)>& reply) {
    // The absolute 100, not the maximum: food restores on a 100 scale.
    if (_health->CurrentValue() >= 100.0f) {
        reply(ConsumeResult::Full);
        return;
    }
    // The slot holds a fraction, so 0.25 restores 25 points. Each path through the method answers
    // the caller exactly once.
    const float restore = slot.GetRestoreHealthValue() * 100.0f;
    if (restore > 0.0f) {
        _health->IncreaseHealth(restore);
        reply(ConsumeResult::Apply);
    } else {
        reply(ConsumeResult::NotTarget);
    }
}

void HealthController::OnStartSleep(Bed*, int) {
    _isSleeping = true;
    // Taken afresh for each sleep, so a rate set after the component was enabled counts from the
    // next sleep on.
    _currentSleepRefillValue = _sleepRefillPerMinute;
}

void HealthController::OnFinishSleep() { _isSleeping = false; }
void HealthController::OnHealthRefill() { _health->Refill(); }

void HealthController::OnRevive() {
    // Health is restored before the combat actor is told of the revive.
    OnHealthRefill();
    if (auto* actor = gameObject()->GetComponent<PlayerCombatActor>()) actor->OnRevive();
}

void HealthController::OnHealthRefillRV() { _health->IncreaseHealth(50.0f); }

void HealthController::OnStartTutorial() { _isTutorial = true; }
void HealthController::OnFinishTutorial() { _isTutorial = false; }

void HealthController::OnTutorialState(const TutorialStateSetting& setting) {
    // Goes to the record directly, since DecreaseHealth drops damage during the tutorial. From
    // 100, three such steps leave 1.
    if (setting.IsHealthDecrease) _health->DecreaseHealth(33.0f);
}

void HealthController::OnLoadSave(SaveData&) {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot || !slot->Health) return;
    // A slot saved dead must not leave a player walking about at no health, but the load after a
    // death lifts health to its floor only once the player's state is applied: the death is
    // judged a frame later, when that recovery has had its turn (against the health before the
    // first of the loads of that frame, so a crossing to 0 is announced once).
    const bool pending = IsInvoking(LoadedDeathCheck);
    // With two loads in one frame that take 80 to 0 and then 0 again, the 80 of the first is kept
    // and a single check compares against it.
    if (!pending) _healthBeforeLoad = _health->CurrentValue();
    _health->SetHealth(slot->Health->Health);
    if (!pending) Invoke(LoadedDeathCheck, 0.0f, [this] { _health->CheckDie(_healthBeforeLoad); });
}

void HealthController::OnMiniGameStarted(MiniGameTypes type) {
    // Other mini-games leave the coefficient alone, both here and when they finish.
    if (type == MiniGameTypes::Fishing) _miniGameCoefficient = _fishingHealthLossCoef;
}

void HealthController::OnMiniGameFinished(MiniGameTypes type) {
    if (type == MiniGameTypes::Fishing) _miniGameCoefficient = 1.0f;
}

void HealthController::OnStartCraft(const Receipt*) { _isCrafting = true; }
void HealthController::OnFinishCraft(const Receipt*, int) { _isCrafting = false; }

void HealthController::OnGameMinimized(bool paused) {
    // The craft floor stops holding back damage from here until another craft starts; coming back
    // does not restore it.
    if (paused) _isCrafting = false;
}
