#pragma once
#include "engine/core/Event.h"

// The sleep screen. So far only the announcement of its sleep button.
class SleepUI {
public:
    static inline engine::Event<> OnSleepButtonClicked;
};
