#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The opening cutscene.
class CutsceneController : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartCutscene;
    static inline engine::Event<> OnFinishCutscene;
};
