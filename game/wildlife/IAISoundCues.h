#pragma once
#include "game/wildlife/AITypes.h"

// Where an animal's decisions and bites send their sound cues; its sound controller answers, and
// its priority and loop rules decide whether a cue is heard.
class IAISoundCues {
public:
    virtual ~IAISoundCues() = default;
    virtual void PlaySound(AISoundEventType cue) = 0;
};
