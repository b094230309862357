#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Marks each day the player has lived: at noon of every day from day 1 on, a thought with the
// day number and the lived-day event. Noon passed inside a time skip is owed until the first full
// hour with no skip running.
class NewDayInformer : public engine::Behaviour {
public:
    static constexpr int HourToShowMessage = 12;
    static constexpr int MinDayToShowMessage = 1;
    static constexpr const char* MessageKey = "Thought_ILiveHere";

    static inline engine::Event<int> OnDaysGone;
    static inline engine::Event<const std::string&> OnCallThought;

    bool IsMessageDelayed() const { return _isNewDayMessageDelayed; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNewHour(int hour);

    bool _isNewDayMessageDelayed = false;
};
