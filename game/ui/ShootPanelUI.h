#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The aim and fire buttons of a ranged weapon.
class ShootPanelUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartAimPressed;
    static inline engine::Event<> OnFinishAimPressed;
};
