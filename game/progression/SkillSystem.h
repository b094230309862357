#pragma once
#include <memory>

#include "game/progression/SkillsData.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

// The player's skills and the coefficients they give, for the whole run.
class SkillSystem : public SingletonBehaviourDontDestroy<SkillSystem> {
public:
    // Forgets the learnt skills (a new save).
    void Clear() { _data = std::make_shared<SkillsData>(); }

private:
    std::shared_ptr<SkillsData> _data = std::make_shared<SkillsData>();
};
