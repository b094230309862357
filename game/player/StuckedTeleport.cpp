/*
 * Hands the stored points to the engine's nearest-transform search and keeps no result.
 */
#include "game/player/StuckedTeleport.h"

#include "engine/core/NearestTransform.h"

engine::Transform* StuckedTeleport::GetClosestPoint(engine::Vector3 position) const {
    return engine::NearestTransform(_teleportPoints, position);
}
