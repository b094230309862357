#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

// One entry of a blocker zone: whether the thing made from this template may still go there.
struct BlockedDummy {
    std::string Template;
    bool IsBuildable = false;

    template <class A>
    void Serialize(A& a) {
        a("Template", Template);
        a("IsBuildable", IsBuildable);
    }
};

// A volume round a place that must stay clear (a hut's door, a story site): a placement ghost that
// touches it counts it as one obstacle unless an entry allows exactly its thing, and the
// construction mode's preview marks its piece as in a restricted area while the zone says so.
class BuildingBlockerZone : public engine::Behaviour {
public:
    // True when an entry with `IsBuildable` set names this template; other entries never match.
    bool IsBuildable(const std::string& objectToBuild) const;
    bool IsConstructionAvailable() const { return _isConstructionAvailable; }

    void SetRestrictions(std::vector<BlockedDummy> restrictions) { _restrictions = std::move(restrictions); }
    void SetConstructionAvailable(bool available) { _isConstructionAvailable = available; }
    const std::vector<BlockedDummy>& Restrictions() const { return _restrictions; }

private:
    std::vector<BlockedDummy> _restrictions;
    bool _isConstructionAvailable = false;
};
