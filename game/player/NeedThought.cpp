/*
 * Turns need change events into at most one thought each. OnChangeNeed finds the level the value
 * lies in, TryLevel checks that level's flag and the need's timer, and CallThought restarts the
 * timer and raises the events. Flags and timers are indexed by NeedTypes, and one timer serves all
 * three levels of a need.
 */
#include "game/player/NeedThought.h"

#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "game/player/NeedController.h"

const char* NeedThought::ThoughtKey(NeedTypes type, LimitType limit) {
    // Rows follow the values of NeedTypes and columns those of LimitType, so Hunger (3) at Middle
    // (1) gives "Thought_ImHungry25". Reordering either enum means reordering this table.
    static constexpr const char* keys[NeedCount][3] = {
        {"Thought_ImFrozen50", "Thought_ImFrozen25", "Thought_ImFrozen5"},
        {"Thought_ImTired50", "Thought_ImTired25", "Thought_ImTired5"},
        {"Thought_ImDehydrated50", "Thought_ImDehydrated25", "Thought_ImDehydrated5"},
        {"Thought_ImHungry50", "Thought_ImHungry25", "Thought_ImHungry5"},
    };
    const int need = static_cast<int>(type);
    const int level = static_cast<int>(limit);
    if (need < 0 || need >= NeedCount || level < 0 || level >= 3) return "";
    return keys[need][level];
}

void NeedThought::SetNeeds(NeedController* temperature, NeedController* energy, NeedController* hunger,
                           NeedController* thirst) {
    _temperature = temperature;
    _energy = energy;
    _hunger = hunger;
    _thirst = thirst;
}

void NeedThought::OnEnable() {
    // Cleared before subscribing, so the first event already meets fresh flags.
    InitializeArrays();
    NeedController::OnChangeNeed.Subscribe(this, ENGINE_METHOD(NeedThought::OnChangeNeed));
}

void NeedThought::OnDisable() { NeedController::OnChangeNeed.Unsubscribe(this, ENGINE_METHOD(NeedThought::OnChangeNeed)); }

void NeedThought::InitializeArrays() {
    _messageShowedTimers.fill(0.0);
    _isMessageOnStartShowed.fill(false);
    _isMessageOnMiddleShowed.fill(false);
    _isMessageOnEmptyShowed.fill(false);
}

void NeedThought::OnChangeNeed(NeedTypes type, float value) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= NeedCount) return;
    // Tested from the lowest level up, so 0.2 counts as Middle and not as Start. Exactly 0.5 is
    // neither below the start limit nor above the clearing limit, and changes nothing.
    if (value < EmptyLimitToShowNeedMessage) {
        TryLevel(index, type, _isMessageOnEmptyShowed, LimitType::Empty);
    } else if (value < MiddleLimitToShowNeedMessage) {
        TryLevel(index, type, _isMessageOnMiddleShowed, LimitType::Middle);
    } else if (value < StartLimitToShowNeedMessage) {
        TryLevel(index, type, _isMessageOnStartShowed, LimitType::Start);
    } else if (value > HighLimitValueToClearMessageFlag) {
        _isMessageOnStartShowed[static_cast<size_t>(index)] = false;
    }
}

void NeedThought::TryLevel(int index, NeedTypes type, std::array<bool, NeedCount>& shown, LimitType limit) {
    const auto i = static_cast<size_t>(index);
    if (shown[i]) return;
    // Refused before the flag is set, so the level is delayed, not lost. If hunger spoke at 100 s
    // and drops to 0.24 at 104 s, nothing is said; a change event at 111 s that is still in that
    // level speaks.
    if (engine::Time::realtimeSinceStartup() - _messageShowedTimers[i] < MinimumTimeBetweenMessages) return;
    shown[i] = true;
    CallThought(type, limit);
}

void NeedThought::CallThought(NeedTypes type, LimitType limit) {
    // Indexed without a check, because OnChangeNeed has already rejected types out of range.
    _messageShowedTimers[static_cast<size_t>(type)] = engine::Time::realtimeSinceStartup();
    OnCallThought.Invoke(engine::Localization::Current().Get(ThoughtKey(type, limit)));
    // The warning sound comes with the quarter thought, whoever shows the thought.
    if (limit == LimitType::Middle) OnLowValue.Invoke(type);
}
