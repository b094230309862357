#pragma once
#include "game/wildlife/CombatActor.h"

namespace kvtest {

// A combat actor whose goal and target the test decides; the animal's controller and movement
// follow it as they follow an animal's own decisions.
class TestFighter : public CombatActor {
public:
    void Decide(CombatGoalTypes goal, ICombatActor* target = nullptr) {
        _goal = goal;
        _target = target;
        RaiseGoalChanged();
    }
};

}  // namespace kvtest
