#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/inventory/ConsumeResult.h"
#include "game/player/ActivityTypes.h"
#include "game/player/Effect.h"
#include "game/player/Need.h"
#include "game/player/NeedTypes.h"

class Bed;
class Hittable;
class SaveData;
class Slot;
enum class MiniGameTypes;

// The settings of one need controller: the need's asset and its two effect lists, from
// content/settings/Need<Type>.json ({"Need", "EffectsWithMoreCondition",
// "EffectsWithLessCondition"}).
struct NeedSettings {
    Need NeedAsset;
    NeedEffectList EffectsWithMoreCondition;
    NeedEffectList EffectsWithLessCondition;
    static NeedSettings Load(NeedTypes type);
    template <class A>
    void Serialize(A& a) {
        a("Need", NeedAsset);
        a("EffectsWithMoreCondition", EffectsWithMoreCondition);
        a("EffectsWithLessCondition", EffectsWithLessCondition);
    }
    void OnLoaded() { NeedAsset.OnLoaded(); }
};

// One of the player's four needs, 0 (empty) to 1 (full). Every game minute it changes by its
// rate; eating, sleep and refills raise it; every change applies or reverts the effects whose
// thresholds it crosses and is announced with the need's type. The first minute event after the
// component was created counts no elapsed minute (the clock re-raises the minute after a load).
// The effect lists are this player's own copies, so their applied flags are per player.
class NeedController : public engine::Behaviour {
public:
    static inline engine::Event<NeedTypes, float> OnChangeNeed;
    // At or above this a need counts as full for eating.
    static constexpr float HighUsageLimit = 0.99f;

    float Value() const { return _value; }
    NeedTypes Type() const { return _need.Type; }
    ActivityTypes CurrentActivity() const { return _currentActivity; }

    void Change(float delta);
    void EnsureMinimumValue(float value);
    void ReduceNeedTo(float value);
    void Refill();
    void RefillNeedByRV();
    void OnFullRecovery();
    virtual float GetHealthDrainPerMinute() const;
    int GetDayNumber() const;
    void ChangeActivityType(ActivityTypes type);
    void OnPrepareSave();
    virtual void OnLoadSave(SaveData& data);
    virtual void Initialize();
    virtual void OnConsume(const Slot& slot, const std::function<void(ConsumeResult)>& reply);
    // Whether (a >= b) differs from revert: the effect lists' condition.
    static bool Compare(float a, float b, bool revert) { return (a >= b) != revert; }
    void ApplyEffects(NeedEffectList& list, bool revert);

    // Settings of the player.
    void SetSettings(NeedSettings settings);
    void SetActivitySettings(std::shared_ptr<const ActivityCoefficientsSO> activity) { _activitySO = std::move(activity); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual float GetSkillCoefficient() const { return 1.0f; }
    virtual float GetBonusCoefficient() const { return _bonusCoefficient; }
    virtual float GetMiniGameCoefficient() const { return _miniGameCoefficient; }
    virtual void OnStartSleep(Bed* bed, int minutes);
    virtual void OnFinishSleep();
    virtual void OnNewMinute(int minute);
    virtual float GetChangePerMinuteValue(int minute);
    virtual float GetNeedCoefficient(int minute) const;
    virtual void Bind(bool on);
    // Losses follow the slot's difficulty; gains do not.
    static float ApplyNeedsSpendDifficulty(float change);

    Need _need;
    NeedEffectList _effectsWithMoreCondition;
    NeedEffectList _effectsWithLessCondition;
    std::shared_ptr<const ActivityCoefficientsSO> _activitySO;
    ActivityTypes _currentActivity = ActivityTypes::Idle;
    float _activityCoefficient = 1.0f;
    float _bonusCoefficient = 1.0f;
    float _miniGameCoefficient = 1.0f;
    int PreviousHandledMinute = std::numeric_limits<int>::min();
    float _value = 0.0f;
    bool _isSleep = false;

private:
    void OnMovementTypeChanged(ActivityTypes type);
    void OnJump(float recoveryTime);
    void OnBreak(Hittable* target);
    void OnMiniGameStarted(MiniGameTypes type);
    void OnMiniGameFinished(MiniGameTypes type);
    void OnConsumeEvent(const Slot& slot, const std::function<void(ConsumeResult)>& reply) { OnConsume(slot, reply); }
    void OnLoadSaveEvent(SaveData& data) { OnLoadSave(data); }
    void OnStartSleepEvent(Bed* bed, int minutes) { OnStartSleep(bed, minutes); }
    void OnFinishSleepEvent() { OnFinishSleep(); }
    void OnNewMinuteEvent(int minute) { OnNewMinute(minute); }
};
