#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The skills window, where experience buys skills.
class SkillsUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnOpenSkillsWindow;
    static inline engine::Event<> OnCloseSkillsWindow;
    // Skills were raised, with the points they took.
    static inline engine::Event<int> OnUpgradeSkills;
};
