#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The daily reward's window.
class DailyRewardWindow : public engine::Behaviour {
public:
    // Today's reward was claimed: the day's number.
    static inline engine::Event<int> OnClaimRewardClicked;
};
