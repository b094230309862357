#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/wildlife/AITypes.h"
#include "game/wildlife/AIVision.h"

class CombatActor;
class ICombatActor;

// The objects worth an animal's look for one purpose (what it fears, what it may hunt): every
// registered actor whose threat stands in the chosen relation to the animal's own, rebuilt at
// every change of the registry and ordered by the objects' instance ids.
class AISensesTargetSupplier : public engine::Behaviour, public IVisionTargetSupplier {
public:
    // Empty before the first rebuild.
    std::vector<engine::GameObject*> GetTargets() const override;
    // The candidates as actors, in the same order.
    const std::vector<ICombatActor*>& Actors() const { return _targets; }
    void OnCombatListChange();

    void SetParentActor(CombatActor* actor);
    void SetComparator(Comparator comparator) { _threatComparator = comparator; }
    void SetExceptThisActor(bool except) { _exceptThisActor = except; }
    void SetReverseTargets(bool reverse) { _reverseTargets = reverse; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<CombatActor> _parentActor;
    Comparator _threatComparator = Comparator::Less;
    bool _exceptThisActor = true;
    bool _reverseTargets = false;
    std::vector<ICombatActor*> _targets;
    std::vector<engine::Ref<engine::GameObject>> _targetObjects;
};
