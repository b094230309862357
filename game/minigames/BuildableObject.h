#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// A structure built from delivered items (the bridge). So far only its report of being built.
class BuildableObject : public engine::Behaviour {
public:
    static inline engine::Event<> OnBuildComplete;
};
