#pragma once
#include "engine/core/Event.h"

// The sleep screen. So far the announcements of its three buttons, which the sleep flow follows.
class SleepUI {
public:
    static inline engine::Event<> OnSleepButtonClicked;
    static inline engine::Event<> OnRVSleepButtonClicked;
    static inline engine::Event<> OnCancelSleepClicked;
};
