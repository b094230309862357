#pragma once
#include "engine/core/Event.h"

// The need effect that takes jumping away while a need is low, and gives it back.
class JumpChanger {
public:
    static inline engine::Event<> OnEnableJump;
    static inline engine::Event<> OnDisableJump;
};
