#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/inventory/ConsumeResult.h"
#include "game/player/Health.h"
#include "game/player/NeedTypes.h"
#include "game/shell/Hittable.h"
#include "game/wildlife/DamageType.h"
#include "game/wildlife/ICombatActor.h"

class Bed;
class NeedController;
class SaveData;
class Receipt;
class Slot;
enum class MiniGameTypes;
struct TutorialStateSetting;

// The player's health, absolute from 0 to its maximum (the game assumes 100). Everything that
// hurts or heals the player goes through it: the drain of empty needs every game minute, animal
// hits, falls, the sleep refill, food, revive and refills, the story blast and the recovery after
// a load that follows a death. Damage follows the slot's difficulty and the skills; it is dropped
// in the tutorial, below a floor while asleep, and whole while crafting near the craft floor.
// A new health starts full each time the component is enabled; the saved value is applied when a
// game is loaded, through the same death check as any other change.
class HealthController : public Hittable, public IHaveHealth {
public:
    static inline engine::Event<DamageType> OnDie;
    static inline engine::Event<float> OnChange;
    static inline engine::Event<> OnGettingOutsideDamage;
    static inline engine::Event<> OnGetAnimalDamage;
    static inline engine::Event<float> OnClothDamage;

    ::Health& GetHealth() { return *_health; }
    // The absolute current health, written to the slot before every gameplay save.
    float CurrentValue() const { return _health->CurrentValue(); }
    float GetNormalizedHealth() const override { return _health->Health01(); }
    float GetAbsoluteHealth() const override { return _health->CurrentValue(); }
    float GetMaxHealth() const override { return _health->GetMaxHealth(); }
    bool IsAlive() const override { return _health->IsAlive(); }
    DamageType LastDamageType() const { return _lastDamageType; }

    void Hit(HitData& hitData) override;
    void FallDamage(float damage);
    void ReduceHealthTo(float target);
    void EnsureMinimumHealthNormalized(float fraction);
    void EnsureMinimumNeedsNormalized(float value);
    virtual void OnConsume(const Slot& slot, const std::function<void(ConsumeResult)>& reply);
    bool IsCraftDamageIgnored(float damage) const;
    static DamageType GetNeedDamageType(NeedTypes need);

    // Settings of the player object.
    void SetMaxHealth(float maxHealth);
    void SetSleepRefillPerMinute(float value) { _sleepRefillPerMinute = value; }
    // In the order that decides the reported damage type: the last draining need wins.
    void SetNeeds(std::array<NeedController*, 4> needs);

    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr const char* LoadedDeathCheck = "CheckLoadedDeath";

    void Bind(bool on);
    void DecreaseHealth(DamageType type, float value);
    void ApplyNeedDamage();
    bool IsAnimalDamageProtected(const HitData& hitData) const;
    void PlayAnimalDamageFeedback(const HitData& hitData);

    void OnDieEvent();
    void OnChangeEvent(float value);
    void OnStartSleep(Bed*, int);
    void OnFinishSleep();
    void OnHealthRefill();
    void OnRevive();
    void OnHealthRefillRV();
    void OnNewMinute(int minute);
    void OnConsumeEvent(const Slot& slot, const std::function<void(ConsumeResult)>& reply) { OnConsume(slot, reply); }
    void OnStartTutorial();
    void OnFinishTutorial();
    void OnTutorialState(const TutorialStateSetting& setting);
    void OnLoadSave(SaveData& data);
    void OnMiniGameStarted(MiniGameTypes type);
    void OnMiniGameFinished(MiniGameTypes type);
    void OnStartCraft(const Receipt*);
    void OnFinishCraft(const Receipt*, int);
    void OnGameMinimized(bool paused);

    float _sleepRefillPerMinute = 0.15f;
    float _maxHealth = 100.0f;
    float _minHealthLimitOnSleep = 0.1f;
    float _minHealthLimitOnCraft = 10.0f;
    float _fishingHealthLossCoef = 0.5f;
    std::array<engine::Ref<NeedController>, 4> _needs;
    std::unique_ptr<::Health> _health = std::make_unique<::Health>(100.0f);
    DamageType _lastDamageType = DamageType::Animal;
    float _healthBeforeLoad = 0.0f;
    float _currentSleepRefillValue = 0.0f;
    float _miniGameCoefficient = 1.0f;
    bool _isSleeping = false;
    bool _isCrafting = false;
    bool _isTutorial = false;
};
