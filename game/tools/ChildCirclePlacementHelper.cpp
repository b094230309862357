/*
 * Places children by turning one flat heading about the world's up axis in equal steps. Only
 * positions change: each child keeps its rotation and takes this object's height.
 */
#include "game/tools/ChildCirclePlacementHelper.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "game/tools/LogExtensions.h"

void ChildCirclePlacementHelper::AlignChildrenToCircle() {
    engine::Transform* self = transform();
    const int count = self->childCount();
    if (count == 0) {
        LogExtensions::LogWarning(this, "[ChildCirclePlacementHelper] Нет дочерних объектов для расстановки.");
        return;
    }
    // Facing straight up or down leaves no heading on the ground: start at the world's north.
    engine::Vector3 ahead = self->forward();
    ahead.y = 0.0f;
    // The threshold is on the squared length, so a ground heading shorter than 0.01 counts as none
    // and is not normalized.
    ahead = ahead.sqrMagnitude() < 0.0001f ? engine::Vector3::forward() : ahead.normalized();
    const engine::Vector3 centre = self->position();
    // Four children give 90 degrees: with radius 5 and a heading along +z the offsets are (0,0,5),
    // (5,0,0), (0,0,-5) and (-5,0,0).
    const float step = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(step * static_cast<float>(i), engine::Vector3::up());
        self->GetChild(i)->SetPosition(centre + (turn * ahead) * _radius);
    }
    LogExtensions::LogSuccess(this, "[ChildCirclePlacementHelper] Расстановка по окружности завершена. Объектов: " +
                                        std::to_string(count) + ".");
}
