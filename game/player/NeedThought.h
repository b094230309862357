#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/NeedTypes.h"

class NeedController;

// Turns falling needs into the player's thoughts at half, a quarter and nearly empty, and asks for
// the low-need warning sound at a quarter. It only listens to the needs' change event and never
// changes a need.
//
// Each level speaks once per scene: the quarter and empty thoughts stay said until the component
// is enabled again (the next scene), only the half thought comes back after the need rose above
// half. A need's thoughts are at least 10 s of application time apart, and since the timers start
// at 0 nothing is said in the first 10 s of the run. A drop past several levels at once says only
// the lowest; the skipped flags stay clear, so a later rise through them speaks on the way up.
class NeedThought : public engine::Behaviour {
public:
    enum class LimitType { Start = 0, Middle = 1, Empty = 2 };

    static constexpr float StartLimitToShowNeedMessage = 0.5f;
    static constexpr float MiddleLimitToShowNeedMessage = 0.25f;
    static constexpr float EmptyLimitToShowNeedMessage = 0.05f;
    static constexpr float HighLimitValueToClearMessageFlag = 0.5f;
    static constexpr float MinimumTimeBetweenMessages = 10.0f;

    // The localised thought, for the HUD's thought line.
    static inline engine::Event<const std::string&> OnCallThought;
    // A need fell below a quarter: the warning sound.
    static inline engine::Event<NeedTypes> OnLowValue;

    // The thought key of a need at a level ("Thought_ImHungry25").
    static const char* ThoughtKey(NeedTypes type, LimitType limit);

    // The player's four needs (kept for the inspector's sake; the logic reads only the event).
    void SetNeeds(NeedController* temperature, NeedController* energy, NeedController* hunger, NeedController* thirst);

    void OnChangeNeed(NeedTypes type, float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int NeedCount = 4;

    void InitializeArrays();
    void CallThought(NeedTypes type, LimitType limit);
    // Shows the level's thought unless it was shown already or the need spoke less than 10 s ago.
    void TryLevel(int index, NeedTypes type, std::array<bool, NeedCount>& shown, LimitType limit);

    engine::Ref<NeedController> _temperature;
    engine::Ref<NeedController> _energy;
    engine::Ref<NeedController> _hunger;
    engine::Ref<NeedController> _thirst;

    std::array<double, NeedCount> _messageShowedTimers{};
    std::array<bool, NeedCount> _isMessageOnStartShowed{};
    std::array<bool, NeedCount> _isMessageOnMiddleShowed{};
    std::array<bool, NeedCount> _isMessageOnEmptyShowed{};
};
