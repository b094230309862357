/*
 * Decides whether a zone lets one template through, by an exact, case-sensitive name search; an
 * empty list permits nothing.
 */
#include "game/construction/BuildingBlockerZone.h"

#include <algorithm>

bool BuildingBlockerZone::IsBuildable(const std::string& objectToBuild) const {
    return std::any_of(_restrictions.begin(), _restrictions.end(), [&](const BlockedDummy& entry) {
        return entry.IsBuildable && entry.Template == objectToBuild;
    });
}
