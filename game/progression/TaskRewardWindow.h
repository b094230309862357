#pragma once
#include "engine/core/Event.h"
#include "game/shell/windows/Window.h"

// The task reward screen. Its money, plain or tripled by an advert, is earned in play and goes to
// the slot's wallet.
class TaskRewardWindow : public Window {
public:
    static inline engine::Event<int> AddTaskRewardMoney;
    static inline engine::Event<int> AddTaskRewardRVMoney;
};
