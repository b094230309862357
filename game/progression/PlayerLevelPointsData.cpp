/*
 * Passes the level held by the running level system to the one-argument reset.
 */
#include "game/progression/PlayerLevelPointsData.h"

#include "game/progression/PlayerLevelSystem.h"

void PlayerLevelPointsData::ResetPoints() {
    const PlayerLevelSystem* levels = PlayerLevelSystem::Instance();
    ResetPoints(levels ? levels->Level() : 0);
}
