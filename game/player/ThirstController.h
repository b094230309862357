#pragma once
#include "game/player/NeedController.h"

// The thirst need: as hunger, with the thirst skill.
class ThirstController : public NeedController {
public:
    void Initialize() override;

protected:
    float GetSkillCoefficient() const override;
};
