/*
 * Casts a ray down through the scene for each child and moves the child to the nearest accepted
 * hit. AlignChildrenToSurface drives the run and does the moving, while FindSurface only chooses
 * the hit. Both read the same settings, and the counts of placed and skipped children go to the
 * log and the caller.
 */
#include "game/tools/ChildSurfacePlacementHelper.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/tools/LogExtensions.h"

// Returns false and leaves `surface` untouched when no hit qualifies. With the default settings
// the ray starts 5 above the child and is 20 long, so it reaches 15 below the child's position.
bool ChildSurfacePlacementHelper::FindSurface(engine::Transform* child, engine::RaycastHit& surface) const {
    std::vector<engine::RaycastHit> hits;
    const engine::Vector3 origin = child->position() + engine::Vector3::up() * _settings.rayStartHeight;
    engine::Physics::RaycastAll(origin, engine::Vector3::down(), hits, _settings.rayDistance,
                                _settings.surfaceLayerMask, engine::QueryTriggerInteraction::Ignore);
    bool found = false;
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        // The child's own colliders (and, by choice, anything under this tool) are what is being
        // placed, never the ground to place it on.
        const engine::Transform* owner = hit.collider->transform();
        if (owner->IsChildOf(child)) continue;
        // With this switch off, the colliders of sibling children count as ground too.
        if (_settings.ignoreContainerHierarchyColliders && owner->IsChildOf(transform())) continue;
        // Keeps the smallest distance seen so far, so the result does not depend on the order of
        // `hits`.
        if (!found || hit.distance < surface.distance) {
            surface = hit;
            found = true;
        }
    }
    return found;
}

ChildSurfacePlacementHelper::Result ChildSurfacePlacementHelper::AlignChildrenToSurface() {
    Result result;
    engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        engine::Transform* child = self->GetChild(i);
        engine::RaycastHit hit;
        if (!FindSurface(child, hit)) {
            ++result.skipped;
            if (_settings.logMissingSurfaceWarning)
                LogExtensions::LogWarning(this, "[ChildSurfacePlacementHelper] Не удалось найти поверхность для '" +
                                                    child->gameObject()->name + "'.");
            continue;
        }
        const engine::Vector3 normal = hit.normal.normalized();
        engine::Vector3 position = child->position();
        engine::Quaternion rotation = child->rotation();
        // The offset runs along the normal, not straight up: on flat ground at height 2 an offset
        // of 0.1 gives 2.1, while on a slope it also shifts the child sideways.
        if (_settings.alignPosition) position = hit.point + normal * _settings.surfaceOffset;
        // Multiplying on the left applies the tilt in world space on top of the child's present
        // rotation, so its up meets the normal without its heading being reset.
        if (_settings.alignToSurfaceNormal) rotation = engine::Quaternion::FromToRotation(child->up(), normal) * rotation;
        // Comes after the tilt: a spin about the normal leaves an up axis already on that normal
        // where it is.
        if (_settings.addRandomRotationAroundNormal)
            rotation = engine::Quaternion::AngleAxis(
                           engine::Random::Range(_settings.randomAngleMin, _settings.randomAngleMax), normal) *
                       rotation;
        // A child with a surface is counted as placed even when the switches above left its
        // position and rotation unchanged.
        child->SetPositionAndRotation(position, rotation);
        // 0 is level ground and 90 a vertical wall. An angle exactly at the limit gives no
        // warning.
        const float slope = engine::Vector3::Angle(normal, engine::Vector3::up());
        if (_settings.logSteepSlopeWarning && slope > _settings.steepSlopeWarningAngle) {
            char angle[32];
            std::snprintf(angle, sizeof angle, "%.1f", static_cast<double>(slope));
            LogExtensions::LogWarning(this, "[ChildSurfacePlacementHelper] '" + child->gameObject()->name +
                                                "' выровнен на крутой поверхности. Угол наклона: " + angle + "°.");
        }
        ++result.placed;
    }
    LogExtensions::LogSuccess(this, "[ChildSurfacePlacementHelper] Выравнивание завершено. Успешно: " +
                                        std::to_string(result.placed) + ", пропущено: " +
                                        std::to_string(result.skipped) + ".");
    return result;
}
