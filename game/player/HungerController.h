#pragma once
#include "game/player/NeedController.h"

// The hunger need: its base rate by the day table, the bought food-speed offer and the hunger skill.
class HungerController : public NeedController {
public:
    void Initialize() override;

protected:
    float GetSkillCoefficient() const override;
};
